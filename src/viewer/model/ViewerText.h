#pragma once

#include "platform/core/Variant.h"

#include <QStringList>

#include <optional>

/// Texts that the viewers show for values.
namespace tessara::viewer {

/// False, with an empty text, for an empty or null value, an object, an array and a value that
/// does not convert; otherwise true with the value's text.
bool VariantToText(const Variant& value, QString& text);
/// The value's text, or `fallback` when VariantToText fails.
QString VariantToTextDef(const Variant& value, const QString& fallback);
inline bool InRange(int value, int low, int high) {
    return low <= value && value <= high;
}
/// Whether the text is among the texts, ignoring letter case.
bool IsInTexts(const QString& text, const QStringList& texts);

/// A plain value as the collection viewer writes it: nothing for empty and null, the elements of
/// an array between "[" and "]", fractions in fixed notation with 2 decimals.
QString PlainValueText(const Variant& value);

/// The records of a hypertext link list: 8 bytes each (algorithm, section, flag, identifier);
/// a short last piece is left out.
QString HyperTextLines(const QByteArray& bytes);

} // namespace tessara::viewer
