#pragma once

#include "platform/ulx/Scope.h"

#include <QStringList>

namespace tessara::ulx {

/// Predeclared names that are too many to declare for every compile, such as a report's columns.
/// The compiler asks about each name as it meets it.
struct TValueFamily {
    QString TypeName;
    std::function<bool(const QString& name)> Contains;
    std::function<QStringList()> Names;
    /// Needed only by scripts that are run.
    std::function<Variant(const QString& name)> Value;
};

/// What the host declares for a script. A later declaration of a name replaces the earlier one,
/// and a script may declare any of these names anew. Prompts are written as in the language:
///
///     library.AddType(u"Колонка"_s, {u"КакЦелое: Целое"_s, u"КакСтрока: Строка"_s});
///     library.AddValue(u"Значение: Колонка"_s);
///     library.AddFunction(u"Параметр(Имя: Строка): БезТипа"_s, u"Параметр отчета"_s);
class TLibrary {
public:
    /// A type of objects.
    void AddType(const QString& name, const QStringList& memberPrompts = {});
    void AddType(const QString& name, std::vector<TSignature> members);
    void AddConstant(const QString& name, const Variant& value);
    void AddFunction(const QString& prompt, const QString& help = {}, TNativeFunction body = {});
    void AddValue(const QString& prompt, const QString& help = {}, TNativeFunction value = {});
    void AddValues(TValueFamily family);

    const TScope& Types() const { return m_types; }
    /// The constants, functions and single values.
    const TScope& Names() const { return m_names; }
    const std::vector<TValueFamily>& Families() const { return m_families; }

    /// The symbol for a name of one of the families.
    std::optional<TSymbol> FamilySymbol(const QString& name) const;
    /// How values of a built-in or declared type are kept; nothing for any other name.
    std::optional<TValueType> ValueTypeOf(const QString& typeName) const;

private:
    TScope m_types;
    TScope m_names;
    std::vector<TValueFamily> m_families;
};

} // namespace tessara::ulx
