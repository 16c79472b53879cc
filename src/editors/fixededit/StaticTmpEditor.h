#pragma once

#include "editors/fixededit/rows/RowTree.h"
#include "platform/api/ModalTranslation.h"
#include "templates/CustomPageEditor.h"

#include <memory>

namespace tessara {
class TGridColumn;
}

namespace tessara::fixededit {

class TStaticOptions;

/// The items of an options cell, which holds a comma list of them.
const QStringList& RowOptionItems();

/// The page window of a static-data template: the stub matrix with its row totals, their check
/// and structure, and the standard columns of a multi-row report.
class TStaticTmpEditor : public templates::TCustomPageEditor, public TRowOwner {
public:
    /// What the check found for a row.
    struct TRowMark {
        /// "*" for a row in no expression, empty for a sound one, else its errors.
        QString text = u"*"_s;
        /// -2 in no tree, -1 for a row that sums nothing, else its depth; top-level totals 1.
        int depth = -2;
        int parent = -1;
    };

    explicit TStaticTmpEditor(templates::TCustomContainer& container);
    ~TStaticTmpEditor() override;

    void FormCreate() override;
    void BuildOptions() override;
    void LoadOptions() override;
    void StoreOptions() override;
    QString StateKey() const override {
        return u"Software\\tovena\\Tessara\\FixedEdit\\Document"_s;
    }

    TStaticOptions& StaticOptions() const { return *m_staticOptions; }
    /// The page's columns in the column-settings dialog of the host: shown, hidden and ordered,
    /// with their sorting and grouping, the filters and the hide-data flag. The matrix values
    /// follow their columns by name.
    void EditColumnsInDialog();
    /// The multi-row switch changed: the standard-columns button and the script cells follow.
    void MultiRowChanged();

    /// The grid column of "Округление", or -1.
    int RoundingColumn() const;
    /// The grid column of "Опции", or -1.
    int OptionsColumn() const;
    /// The ellipsis of a script cell: the cell's script, stored after a "~".
    void EditCellScript(int column);
    /// Rewrites every row's total after a row was inserted at `shift`, or, for a negative one,
    /// after the row at -shift - 1 was deleted.
    void RenumberExpressions(int shift);
    void RebuildStub() override;
    void RefreshGridColumn(int index) override;
    /// The ellipsis of a rounding cell: the rows dialog on the current row.
    void EditRowExpression();
    /// "Добавить стандартные колонки многострочного отчета": the columns "Опции", "Имена" and
    /// "Округление" that the page lacks, hidden in the report.
    void AddStandardColumns();
    /// "Показать структуру шаблона".
    void ShowStructure();

    int RowCount() const override;
    QString RowExpression(int row) const override;
    /// "Проверить корректность задания зависимостей колонок": builds the tree of totals and marks
    /// every row; with `show` the grid shows the marks until a row is added or deleted.
    void CheckRows(bool show);
    const std::vector<TRowMark>& Marks() const { return m_marks; }
    bool MarksShown() const { return m_marksShown; }

private:
    void TakeRowButtons();

    void GetRowImage(QList<int>& images, QString& hint) const;
    void SetUpOptionsColumn(TGridColumn& column, int index);

    std::unique_ptr<TStaticOptions> m_staticOptions;
    Ref<IModalTranslation> m_columnsDialog;
    QAction* tbCheckRows = nullptr;
    QAction* tbShowStructure = nullptr;
    QAction* tbStandardColumns = nullptr;
    std::vector<TRowMark> m_marks;
    bool m_marksShown = false;
};

} // namespace tessara::fixededit
