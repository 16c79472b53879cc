#pragma once

#include "platform/core/Unknown.h"
#include "platform/data/StaticSet.h"

#include <QDialog>

#include <memory>

class QToolBar;
class QSplitter;

namespace tessara {
class TCoolGrid;
}

namespace tessara::viewer {

class TFileSelection;
class TSSCompare;
struct TTableData;

/// The data set behind a script's data set, or the packed table that an object gives.
TTableData ReadTableData(IUnknown* object);

/// The fields that the comparison window hides, as comma text.
inline constexpr QStringView HiddenCompareFields = u"ReserverIdField,DifferenceField";
/// The display line number of both sides of the comparison window.
inline constexpr QStringView LineNumberField = u"ReservIndexField";

/// Two compared data sets side by side: equal rows face each other, rows of one side face an empty
/// line, and changed rows are coloured.
class TfCompare : public QDialog {
public:
    explicit TfCompare(QWidget* parent = nullptr);
    ~TfCompare() override;

    /// Each shows the window modally the first time, and shows the new lines afterwards.
    void CompareRowByRow(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                         const QString& notCompared);
    void CompareSorted(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                       const QString& notCompared);
    void Recompare(const QString& notCompared);

    TCoolGrid& LeftGrid() const { return *cgLeft; }
    TCoolGrid& RightGrid() const { return *cgRight; }
    TStaticSet& LeftLines() { return ssLeft; }
    TStaticSet& RightLines() { return ssRight; }

private:
    TSSCompare& Comparer();
    void ShowMarked(TDataSet& left, TDataSet& right, const QString& markField,
                    const QStringList& compared, const QString& leftHidden,
                    const QString& rightHidden);
    void PrepareSide(TDataSet& copy, TStaticSet& lines, TCoolGrid& grid,
                     const QStringList& compared, const QString& hidden);
    void SetUpGrid(TCoolGrid& grid, TStaticSet& lines, TCoolGrid& other, TStaticSet& otherLines);
    void Follow(TCoolGrid& leader, TCoolGrid& follower);
    /// Column widths and the selected column go from one grid to the other.
    void GridNotified(int code, TCoolGrid& from, TCoolGrid& to);
    void GoToDifference(int step);
    void ShowAllColumns();
    void LoadFiles();

    std::unique_ptr<TSSCompare> m_comparer;
    TFileSelection* m_fileSelection = nullptr;
    Ref<IUnknown> m_leftObject;
    Ref<IUnknown> m_rightObject;
    QString m_markField;
    bool m_notShownYet = true;
    bool m_following = false;
    /// The marks of each display line; -1 for an empty line.
    std::vector<int> m_leftMarks;
    std::vector<int> m_rightMarks;

    TStaticSet ssLeft;
    TStaticSet ssRight;
    QToolBar* tbMain;
    QAction* tbLoadFile;
    QAction* tbPrev;
    QAction* tbNext;
    QAction* tbAllCols;
    TCoolGrid* cgLeft;
    TCoolGrid* cgRight;
    QSplitter* spGrids;
};

/// A comparison window that pairs the rows by content, shown modally and freed afterwards.
void ShowSortedDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                           const QString& notCompared);
/// The same, with the rows paired by position.
void ShowRowDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                        const QString& notCompared);

} // namespace tessara::viewer
