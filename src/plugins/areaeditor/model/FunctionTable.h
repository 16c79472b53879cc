#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// The format functions that region format strings call, with their help texts. The host
/// evaluates them; this table only describes them to the editors.
namespace tessara::areaeditor {

struct TDescription {
    QString Name;
    QString Description;
};
using TParamDescription = TDescription;

struct TFunctionDescription : TDescription {
    bool BuiltIn = true;
    /// The call may take further parameters of the kind of the last one.
    bool Variable = false;
    std::vector<TParamDescription> Params;
};

class TFunctionsDescriptions {
public:
    /// The built-in functions, built-in ones first, then by name (see CompareLatinText).
    TFunctionsDescriptions();

    const std::vector<TFunctionDescription>& Items() const { return m_items; }
    /// The first entry of that name, the Latin letters compared without case; null when none.
    const TFunctionDescription* Find(QStringView name) const;
    /// The names of the wanted entries in list order, each followed by a line break.
    QString Names(bool builtIn, bool others) const;
    QStringList NameList(bool builtIn, bool others) const;

private:
    std::vector<TFunctionDescription> m_items;
};

} // namespace tessara::areaeditor
