#pragma once

#include <QString>
#include <QStringList>

/// Names of the region formats' registry nodes and the rules they are compared by.
namespace tessara::areaeditor {

/// Equality that ignores the case of the Latin letters only: "Вариант00" equals "ВАРИАНТ00" only
/// where the letters are Latin, so "вариант00" is another name.
bool SameLatinText(QStringView a, QStringView b);
/// Order that ignores the case of the Latin letters only; other characters by their Windows-1251
/// code.
int CompareLatinText(QStringView a, QStringView b);

inline constexpr QStringView DefaultVariant = u"Вариант00";
/// The first name not in `taken` (letter case ignored) among "Вариант00", "Вариант01" to
/// "Вариант09" and "Вариант10" on.
QString FreeVariantName(const QStringList& taken);
/// The number of a variant node's name. Raises for a name that does not start with "Вариант" or
/// whose rest is no number.
int VariantNumber(const QString& name);
/// The first of `stem` (unless `bare` is false), stem + first, stem + (first + 1), ... not in
/// `taken` (case ignored).
QString FreeName(const QString& stem, const QStringList& taken, int first, bool bare = true);

} // namespace tessara::areaeditor
