#pragma once

#include "columnedit/model/ReferenceTree.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

#include <memory>

class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

/// The explanation of a column formula and the view of the columns' calculation order.
namespace tessara {
class TCoolGrid;
}

namespace tessara::columnedit {

/// "Разбор формулы": every part of a column formula with the column that a reference points to.
class TDecipher : public QDialog {
public:
    explicit TDecipher(QWidget* parent = nullptr);

    /// `names` and `notes` are those of the columns from the left column on; `tableRow` is the
    /// sheet row of the table. Shows the dialog modally.
    void ShowFormula(int leftColumn, int tableRow, const QStringList& names,
                     const QStringList& notes, const QString& formula, const QString& columnName);
    /// Fills the dialog without showing it.
    void Fill(int leftColumn, int tableRow, const QStringList& names, const QStringList& notes,
              const QString& formula, const QString& columnName);
    TStaticSet& Parts() { return ssFormula; }
    QString StatusText() const;

private:
    TStaticSet ssFormula;
    TCoolGrid* cgFormula;
    QStatusBar* sbFormula;
};

/// "Порядок вычисления колонок": the columns in the order they are computed, each with the
/// columns it needs, and beside it the columns that need each one.
class TColReferencesDlg : public QDialog {
public:
    explicit TColReferencesDlg(QWidget* parent = nullptr);

    /// `references` and `inverse` are "name=stage,name..." lines (see BuildReferenceTree);
    /// `columns` holds the columns' Name, CalcOrder and ID. Shows the dialog modally.
    void ShowReferences(const QStringList& references, const QStringList& inverse,
                        const TDataSet& columns);
    /// Fills the trees without showing the dialog.
    void Fill(const QStringList& references, const QStringList& inverse, const TDataSet& columns);
    QTreeWidget& CalcOrderTree() const { return *stvCalcOrder; }
    QTreeWidget& DependencyTree() const { return *stvInRefers; }

private:
    /// The nodes under `parent`, or at the top of `tree` when it is null.
    static void AddNodes(QTreeWidgetItem* parent, QTreeWidget& tree,
                         const std::vector<TReferenceNode>& nodes);
    /// Fills a node the first time it is opened.
    void Expanded(QTreeWidgetItem& item);

    TStaticSet ssStubCols;
    std::unique_ptr<TReferenceTree> m_calcOrder;
    std::unique_ptr<TReferenceTree> m_inRefers;
    QTreeWidget* stvCalcOrder;
    QTreeWidget* stvInRefers;
};

/// The pictures of the reference trees, by ReferenceImage.
QIcon ReferenceIcon(int image);
/// What a picture of the reference trees stands for.
QString ReferenceHint(int image);

} // namespace tessara::columnedit
