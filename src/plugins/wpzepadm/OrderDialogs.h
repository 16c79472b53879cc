#pragma once

#include "platform/data/StaticSet.h"

#include <QDialog>

class QCheckBox;
class QToolButton;

namespace tessara {
class TCoolGrid;
class TNodeColumn;
} // namespace tessara

/// The modal dialogs of the two layout sections: the order of a list of rows, the order of a
/// page's reports and groups as a tree, and the choice of catalog rows.
namespace tessara::wpzepadm {

/// The colour of divider and group rows.
inline const QColor DividerColor = QColor(0xC0, 0xC0, 0xC0);

/// The common part of the order dialogs: a read-only grid over `ssReports` indexed by `ORDERBY`,
/// whose selected rows move up and down as a block.
class TOrderDialog : public QDialog {
public:
    TStaticSet ssReports;

    /// Numbers `ORDERBY` 1, 2, 3 ... in the present order and updates the buttons.
    virtual void SortOrder();
    /// Moves the selected rows, or the current one, by one place.
    void MoveRecords(bool up);
    void UpdateButtons();

    TCoolGrid& Grid() { return *cgTree; }

protected:
    explicit TOrderDialog(QWidget* parent);
    void Build(QWidget* below);
    virtual bool DownAllowed() const;
    virtual std::optional<int> GroupTarget(bool /*up*/) { return std::nullopt; }
    virtual void AfterMove() {}
    virtual void BeforeMove() {}
    bool LastRowSelected() const;

    TCoolGrid* cgTree;
    QToolButton* tbUp;
    QToolButton* tbDown;
};

/// "Порядок печатных документов": the rows of one kind of an interface in the documents layout.
class TfDocsOrder : public TOrderDialog {
public:
    explicit TfDocsOrder(QWidget* parent = nullptr);

    /// Shows the codes as the report administrator of the kind does, with its code mask; an
    /// empty mask keeps the class codes as they are.
    void ShowCodes(const QString& codeMask);
};

/// "Порядок новых отчётов": the reports and groups of a page, a group folding its reports.
/// `Data` holds three digits: the node state, the level and whether the row is shown.
class TfTreeNewReportsOrder : public TOrderDialog {
public:
    explicit TfTreeNewReportsOrder(QWidget* parent = nullptr);

    void SortOrder() override;
    /// Opens (2) or folds (1) the group of the current row.
    void SetNodeState(int state);

protected:
    bool DownAllowed() const override;
    std::optional<int> GroupTarget(bool up) override;
    void BeforeMove() override;
    void AfterMove() override;

private:
    struct TTreeRow {
        TBookmark row;
        bool group;
        int order;
        int data;
    };
    /// Every row in order, folded ones included.
    std::vector<TTreeRow> AllRows() const;
    bool IsGroup() const;
    /// The order of the group nearest to the current row above or below it.
    std::optional<int> NearestGroup(bool up) const;
    /// Levels and visibility from the groups that precede the rows; groups without reports
    /// become leaves and those that gained some open.
    void RecomputeFlags();

    QCheckBox* cbShift;
};

/// The choice of rows of `set` in a grid with a sortable column for each field. Answers true for
/// OK. With `multiSelect` and `codes`, the codes receive the `CLS` of each selected row in grid
/// order, or of the current row when none is selected.
bool SelectRecords(TDataSet& set, const QString& caption, bool multiSelect,
                   QStringList* codes = nullptr);

/// "Выбор интерфейса" unless its caller says otherwise.
class TSelectDialog : public QDialog {
public:
    explicit TSelectDialog(QWidget* parent = nullptr);
    TCoolGrid& Grid() { return *cgInterfaces; }

private:
    TCoolGrid* cgInterfaces;
};

} // namespace tessara::wpzepadm
