#include "viewer/Compare.h"

#include "framework/adapters/FieldAdapter.h"
#include "framework/adapters/ObjectAdapter.h"
#include "framework/adapters/StaticSetAdapter.h"
#include "platform/core/Files.h"
#include "platform/data/FieldClasses.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RecordPeek.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "viewer/FileSelection.h"
#include "viewer/model/SSCompare.h"

#include <QSet>
#include <QSplitter>
#include <QToolBar>

namespace tessara::viewer {
namespace {

// Colours of the titles and of the marked lines.
const QColor HiddenTitleColor{0x00, 0x80, 0x80};      // teal
const QColor NotComparedTitleColor{0x3A, 0x6E, 0xA5}; // the classic desktop background
const QColor RightOnlyColor{0x00, 0x80, 0x00};        // green
const QColor LeftOnlyColor{0x00, 0x00, 0xFF};         // blue
const QColor ChangedColor{0xFF, 0x00, 0x00};          // red

constexpr int NoMark = -1;

QSet<QString> FoldedNames(const QStringList& names) {
    QSet<QString> folded;
    for (const QString& name : names)
        folded.insert(FoldCase(name));
    return folded;
}

/// The marks of the copy's rows in its own order.
std::vector<int> MarksOf(const TDataSet& copy, const QString& markField) {
    const TField* field = copy.FindField(markField);
    if (!field)
        throw Exception(u"Не могу показать разницу между данными - нет поля признака"_s);
    std::vector<int> marks(copy.RowCount());
    for (int row = 0; row < copy.RowCount(); ++row) {
        const TRecordPeek peek(copy, row);
        marks[row] = field->IsNull() ? NoMark : field->AsInteger();
    }
    return marks;
}

/// A display line: the rows of both copies that it shows, -1 for an empty side.
using TLines = std::vector<std::pair<int, int>>;

TLines PairLines(const std::vector<int>& left, const std::vector<int>& right) {
    TLines lines;
    const int leftCount = int(left.size());
    const int rightCount = int(right.size());
    int i = 0;
    int j = 0;
    const auto bothAre = [&](int mark) {
        return i < leftCount && j < rightCount && left[i] == mark && right[j] == mark;
    };
    while (i < leftCount && j < rightCount) {
        const int l = left[i];
        const int r = right[j];
        if (l == dmEqual && r == dmEqual) {
            while (bothAre(dmEqual))
                lines.emplace_back(i++, j++);
        } else if (l == dmEqual) {
            lines.emplace_back(-1, j++);
        } else if (l != dmChanged || r != dmChanged) {
            lines.emplace_back(i++, -1);
        } else {
            while (bothAre(dmChanged))
                lines.emplace_back(i++, j++);
            while (i < leftCount && left[i] == dmChanged)
                lines.emplace_back(i++, -1);
            while (j < rightCount && right[j] == dmChanged)
                lines.emplace_back(-1, j++);
        }
    }
    while (i < leftCount)
        lines.emplace_back(i++, -1);
    while (j < rightCount)
        lines.emplace_back(-1, j++);
    return lines;
}

/// Appends one display line for each entry; `rowOf` gives the copy's row, or -1 for an empty line.
void FillLines(TStaticSet& lines, const TDataSet& copy, const TLines& pairs, bool left) {
    std::vector<std::pair<TField*, const TField*>> fields;
    for (const TField* field : copy.Fields())
        fields.emplace_back(&lines.FieldByName(field->FieldName()), field);
    TField& number = lines.FieldByName(LineNumberField.toString());
    int line = -1;
    lines.LoadRecords([&] {
        if (++line >= int(pairs.size()))
            return false;
        number.SetCell(qint64(line));
        const int row = left ? pairs[line].first : pairs[line].second;
        if (row >= 0) {
            const TRecordPeek peek(copy, row);
            for (const auto& [to, from] : fields)
                to->SetCell(from->Cell());
        }
        return true;
    });
}

} // namespace

TTableData ReadTableData(IUnknown* object) {
    bool owned = false;
    TDataSet* data = GetDataSetOrTransporter(object, owned);
    return {data, std::unique_ptr<TDataSet>(owned ? data : nullptr)};
}

TfCompare::TfCompare(QWidget* parent)
    : QDialog(parent), tbMain(MakeToolBar(u"tbMain")), cgLeft(Make<TCoolGrid>(u"cgLeft")),
      cgRight(Make<TCoolGrid>(u"cgRight")), spGrids(Make<QSplitter>(u"spGrids")) {
    setObjectName(u"fCompare"_s);
    setWindowTitle(u"Сравнение данных"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ssLeft.setObjectName(u"ssLeft"_s);
    ssRight.setObjectName(u"ssRight"_s);
    tbLoadFile = MakeAction(this, {.name = u"tbLoadFile", .text = u"", .icon = u"document-open"},
                            [this] { LoadFiles(); });
    tbPrev = MakeAction(this, {.name = u"tbPrev", .text = u"Предыдущее отличие", .icon = u"go-up"},
                        [this] { GoToDifference(-1); });
    tbNext = MakeAction(this, {.name = u"tbNext", .text = u"Следующее отличие", .icon = u"go-down"},
                        [this] { GoToDifference(1); });
    tbAllCols = MakeAction(
        this, {.name = u"tbAllCols", .text = u"Показать все колонки", .icon = u"view-visible"},
        [this] { ShowAllColumns(); });
    AddActions(tbMain, {tbLoadFile, tbPrev, tbNext, tbAllCols});

    SetUpGrid(*cgLeft, ssLeft, *cgRight, ssRight);
    SetUpGrid(*cgRight, ssRight, *cgLeft, ssLeft);
    spGrids->addWidget(cgLeft);
    spGrids->addWidget(cgRight);
    Column{tbMain, LayoutItem(spGrids).Grow(), CloseButton{}}.AttachTo(this);
    resize(980, 560);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\DataDifferences"_s))->Load();
}

TfCompare::~TfCompare() {
    // The grids go before the display sets that they show, and closing these follows nothing.
    ssLeft.OnDataScrolled = nullptr;
    ssRight.OnDataScrolled = nullptr;
    cgLeft->SetDataSet(nullptr);
    cgRight->SetDataSet(nullptr);
}

void TfCompare::SetUpGrid(TCoolGrid& grid, TStaticSet& lines, TCoolGrid& other,
                          TStaticSet& otherLines) {
    grid.SetDataSet(&lines);
    grid.SetReadOnly(true);
    grid.OnModifyQuery = [](TModifyKind, bool& allow) { allow = false; };
    grid.OnDrawRecord = [this, &lines](TDrawInfo& info) {
        info.color = palette().color(QPalette::Button);
        int mark = NoMark;
        if (lines.Active())
            if (const TField* field = lines.FindField(m_markField); field && !field->IsNull())
                mark = field->AsInteger();
        switch (mark) {
        case dmRightOnly:
            info.textColor = RightOnlyColor;
            break;
        case dmLeftOnly:
            info.textColor = LeftOnlyColor;
            break;
        case dmChanged:
            info.textColor = ChangedColor;
            break;
        default:
            info.color = palette().color(QPalette::Base);
        }
    };
    grid.OnNotify = [this, &grid, &other](TGridNotification code) {
        if (code == gnViewScrolled || code == gnRecordChanged)
            Follow(grid, other);
        else
            GridNotified(code, grid, other);
    };
    lines.OnDataScrolled = [this, &grid, &other, &otherLines] {
        if (otherLines.Active())
            Follow(grid, other);
    };
}

TSSCompare& TfCompare::Comparer() {
    if (!m_comparer)
        m_comparer = std::make_unique<TSSCompare>(ReadTableData);
    return *m_comparer;
}

void TfCompare::CompareRowByRow(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                                const QString& notCompared) {
    m_leftObject = first;
    m_rightObject = second;
    TSSCompare& comparer = Comparer();
    comparer.MarkRowByRow(first.Get(), second.Get(), notCompared);
    ShowMarked(comparer.LeftData(), comparer.RightData(), MarkField.toString(),
               comparer.ComparedFields(), HiddenCompareFields.toString(),
               HiddenCompareFields.toString());
}

void TfCompare::CompareSorted(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                              const QString& notCompared) {
    m_leftObject = first;
    m_rightObject = second;
    Recompare(notCompared);
}

void TfCompare::Recompare(const QString& notCompared) {
    TSSCompare& comparer = Comparer();
    comparer.MarkSorted(m_leftObject.Get(), m_rightObject.Get(), notCompared);
    ShowMarked(comparer.LeftData(), comparer.RightData(), MarkField.toString(),
               comparer.ComparedFields(), HiddenCompareFields.toString(),
               HiddenCompareFields.toString());
}

void TfCompare::PrepareSide(TDataSet& copy, TStaticSet& lines, TCoolGrid& grid,
                            const QStringList& compared, const QString& hidden) {
    grid.BeginUpdate();
    lines.SetIndexFieldNames({});
    lines.DestroyFields();
    for (const TField* field : copy.Fields())
        lines.AddField(TFieldDef::Of(*field).Create(), field->FieldName());
    lines.AddField(LineNumberField.toString(), TFieldType::Integer);
    grid.Columns().Clear();
    grid.Columns().AddAllFields();
    const QSet<QString> hiddenNames = FoldedNames(FromCommaText(hidden));
    const QSet<QString> comparedNames = FoldedNames(compared);
    for (TGridColumn* column : grid.Columns()) {
        const QString name = FoldCase(column->FieldName());
        if (hiddenNames.contains(name) || SameText(name, LineNumberField)) {
            column->SetOption(coHidden, true);
            column->ChangeTitle().color = HiddenTitleColor;
        } else if (!comparedNames.contains(name)) {
            column->ChangeTitle().color = NotComparedTitleColor;
        }
    }
    lines.Open();
    grid.EndUpdate();
}

void TfCompare::ShowMarked(TDataSet& left, TDataSet& right, const QString& markField,
                           const QStringList& compared, const QString& leftHidden,
                           const QString& rightHidden) {
    m_markField = markField;
    const std::vector<int> leftMarks = MarksOf(left, markField);
    const std::vector<int> rightMarks = MarksOf(right, markField);
    const TLines lines = PairLines(leftMarks, rightMarks);
    const bool following = std::exchange(m_following, true);
    {
        const TUpdateScope leftUpdate(ssLeft);
        const TUpdateScope rightUpdate(ssRight);
        PrepareSide(left, ssLeft, *cgLeft, compared, leftHidden);
        PrepareSide(right, ssRight, *cgRight, compared, rightHidden);
        FillLines(ssLeft, left, lines, true);
        FillLines(ssRight, right, lines, false);
        ssLeft.SetIndexFieldNames(LineNumberField.toString());
        ssRight.SetIndexFieldNames(LineNumberField.toString());
        m_leftMarks.clear();
        m_rightMarks.clear();
        for (const auto& [l, r] : lines) {
            m_leftMarks.push_back(l >= 0 ? leftMarks[l] : NoMark);
            m_rightMarks.push_back(r >= 0 ? rightMarks[r] : NoMark);
        }
        ssLeft.First();
        ssRight.First();
    }
    m_following = following;
    if (m_notShownYet) {
        m_notShownYet = false;
        exec();
        m_notShownYet = true;
    }
}

void TfCompare::Follow(TCoolGrid& leader, TCoolGrid& follower) {
    if (m_following)
        return;
    m_following = true;
    try {
        TDataSet* from = leader.DataSet();
        TDataSet* to = follower.DataSet();
        if (from && to && from->Active() && to->Active()) {
            if (to->RecNo() != from->RecNo())
                to->SetRecNo(from->RecNo());
            follower.SetTopRow(leader.TopRow());
        }
    } catch (...) {
        m_following = false;
        throw;
    }
    m_following = false;
}

void TfCompare::GridNotified(int code, TCoolGrid& from, TCoolGrid& to) {
    if (m_following)
        return;
    const bool following = std::exchange(m_following, true);
    if (code == gnColumnsSized) {
        // Either grid's notice gives the right grid the left grid's widths.
        const int count = std::min(cgLeft->Columns().Count(), cgRight->Columns().Count());
        for (int i = 0; i < count; ++i)
            cgRight->Columns()[i].SetWidth(cgLeft->Columns()[i].Width());
    } else if (code == gnColumnChanged) {
        if (const TGridColumn* selected = from.SelectedColumn()) {
            const int index = int(from.Columns().Items().indexOf(selected));
            if (index >= 0 && index < to.Columns().Count())
                to.SetSelectedColumn(to.Columns()[index]);
        }
    }
    m_following = following;
}

void TfCompare::GoToDifference(int step) {
    const int count = int(m_leftMarks.size());
    if (count == 0 || !ssLeft.Active())
        return;
    const int start = std::clamp(ssLeft.RecNo() - 1, 0, count - 1);
    const auto differs = [&](int line) {
        return m_leftMarks[line] != dmEqual || m_rightMarks[line] != dmEqual;
    };
    int line = start;
    bool moved = true;
    const auto move = [&] {
        if (line + step < 0 || line + step >= count)
            return false;
        line += step;
        return true;
    };
    while (differs(line) && (moved = move())) {
    }
    if (moved)
        while (!differs(line) && (moved = move())) {
        }
    if (!moved && !differs(line))
        line = start;
    const bool following = std::exchange(m_following, true);
    ssLeft.SetRecNo(line + 1);
    ssRight.SetRecNo(line + 1);
    m_following = following;
    Follow(*cgLeft, *cgRight);
}

void TfCompare::ShowAllColumns() {
    for (TCoolGrid* grid : {cgLeft, cgRight}) {
        grid->BeginUpdate();
        for (TGridColumn* column : grid->Columns()) {
            column->SetOption(coHidden, false);
            column->SetVisible(true);
        }
        grid->EndUpdate();
    }
}

void TfCompare::LoadFiles() {
    if (!m_fileSelection)
        m_fileSelection = new TFileSelection(this);
    const std::optional<TFileSelection::TChoice> choice = m_fileSelection->Execute();
    if (!choice)
        return;
    // Every named file is read before either side changes, so that a file that does not read
    // leaves both sides as they were.
    const auto read = [](const QString& fileName) {
        return fileName.isEmpty() ? Ref<IUnknown>() : Ref<IUnknown>(StaticSetFromFile(fileName));
    };
    const Ref<IUnknown> first = read(choice->firstFile);
    const Ref<IUnknown> second = read(choice->secondFile);
    if (!first && !second)
        return;
    if (first)
        m_leftObject = first;
    if (second)
        m_rightObject = second;
    Recompare(choice->names);
}

void ShowSortedDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                           const QString& notCompared) {
    TfCompare window;
    window.CompareSorted(first, second, notCompared);
}

void ShowRowDifferences(const Ref<IUnknown>& first, const Ref<IUnknown>& second,
                        const QString& notCompared) {
    TfCompare window;
    window.CompareRowByRow(first, second, notCompared);
}

} // namespace tessara::viewer
