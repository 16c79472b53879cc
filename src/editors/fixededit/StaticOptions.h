#pragma once

#include "platform/api/SheetCarrier.h"

#include <QStringList>

namespace tessara {
class TObjectInspector;
class TProperty;
} // namespace tessara

namespace tessara::fixededit {

class TStaticTmpEditor;

/// The flags of a page parameter: where in the report it stands.
namespace ParamPlace {
enum : int { Title = 7, Footer = 11, Extra = 31 };
/// Only the extra parameters have it: the others are found in the sheet view at every store.
inline constexpr int ExtraBit = 0x10;
} // namespace ParamPlace

/// The parameters that a sheet view prints: every "<name>" in the rows above the table and below
/// it, flagged as title parameters down to the row under the heading and as footer parameters
/// further down; each name once, in the order of the sheet. `tableRow` is the heading row.
std::vector<std::pair<QString, int>> ViewParameters(const Ref<IXLSContainer>& view, int tableRow,
                                                    int tableRowCount);

/// The options that a static-data page has besides the framework's: the page identifier, the
/// multi-row switch, hiding and dropping of data and rows, the tree level, the totals, the empty
/// belt and the extra output parameters.
class TStaticOptions {
public:
    explicit TStaticOptions(TStaticTmpEditor& editor);

    /// Every item of the page's inspector, the framework's among them, in the order shown.
    void Build();
    /// The page's values into the items that keep their own.
    void Load();
    /// The items' values into the page, and the page's parameters collected anew.
    void Store();
    /// The names of "Дополнительные параметры вывода".
    QStringList ExtraParams() const;
    /// Fills the page's parameter list from its sheet view and the extra parameters.
    void CollectParams();

private:
    TProperty& AddCheck(const QString& caption, const QString& tab, const QString& on,
                        const QString& off);
    /// An item of this page kind; false for one of the framework's.
    bool AddOwnItem(const QString& tab);
    void EditExtraParams();
    void ChooseHideResults(int index);
    TProperty* Item(const QString& tab) const;

    TStaticTmpEditor& m_editor;
    TObjectInspector& m_inspector;
};

} // namespace tessara::fixededit
