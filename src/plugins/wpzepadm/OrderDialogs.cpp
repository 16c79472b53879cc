#include "plugins/wpzepadm/OrderDialogs.h"

#include "platform/data/FieldBuilders.h"
#include "platform/data/HostFields.h"
#include "platform/data/NumericFields.h"
#include "platform/data/RecordPeek.h"
#include "platform/data/TextFields.h"
#include "platform/grid/ColumnKinds.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/wpzepadm/AdminSections.h"
#include "plugins/wpzepadm/LayoutData.h"

#include <QCheckBox>
#include <QToolButton>

namespace tessara::wpzepadm {
namespace {

/// The tree dialog's `Data` digits.
enum TTreeDigit { NodeDigit = 0, LevelDigit = 1, ShownDigit = 2 };
constexpr int TreeWidth = 3;
constexpr int Collapsed = 1, Expanded = 2, NoChildren = 3;

using fields::Add;

/// A class code of the field kind `T` in the mask; values below 1 are shown by `other`.
template <typename T>
TField& AddCode(TStaticSet& set, const QString& name, const QString& label, const QString& mask,
                std::function<QString(int)> other) {
    TField& code = Add<T>(set, name, label);
    code.SetEditMask(mask);
    code.OnGetText = [&code, other = std::move(other)](QString& text, bool) {
        if (!code.IsNull() && code.AsInteger() <= 0)
            text = other(code.AsInteger());
    };
    return code;
}

QToolButton* MakeButton(QStringView name, const QString& icon, const QString& hint) {
    auto* button = Make<QToolButton>(name);
    button->setIcon(Icon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TOrderDialog::TOrderDialog(QWidget* parent)
    : QDialog(parent), cgTree(Make<TCoolGrid>(u"cgTree")),
      tbUp(MakeButton(u"tbUp", u"go-up"_s, u"Переместить вверх"_s)),
      tbDown(MakeButton(u"tbDown", u"go-down"_s, u"Переместить вниз"_s)) {
    ssReports.setObjectName(u"ssReports"_s);
    cgTree->SetDataSet(&ssReports);
    cgTree->SetReadOnly(true);
    cgTree->SetOptions((DefaultGridOptions | goStretchLast) &
                       ~TCoolGridOptions(goEditing | goInsert | goDelete));
    cgTree->OnDrawRecord = [this](TDrawInfo& info) {
        const TField* code = ssReports.FindField(u"DOC_REF"_s);
        if (!code)
            code = ssReports.FindField(u"REPORTS_REF"_s);
        if (code && !code->IsNull() && code->AsInteger() < 0) {
            info.color = DividerColor;
            info.textColor = Qt::black;
        }
    };
    cgTree->Watch(*this, [this] { UpdateButtons(); });
    Connect(tbUp, &QToolButton::clicked, this, [this] { MoveRecords(true); });
    Connect(tbDown, &QToolButton::clicked, this, [this] { MoveRecords(false); });
}

void TOrderDialog::Build(QWidget* below) {
    // The grid takes all the height that the dialog gains.
    if (below)
        Column{Row{tbUp, tbDown, Stretch{}}.Tight(), LayoutItem(cgTree).Grow(), below, OkCancel{}}
            .AttachTo(this);
    else
        Column{Row{tbUp, tbDown, Stretch{}}.Tight(), LayoutItem(cgTree).Grow(), OkCancel{}}
            .AttachTo(this);
    resize(560, 420);
    // The rows are chosen before they are moved.
    cgTree->setFocus();
}

void TOrderDialog::SortOrder() {
    ssReports.SetIndexFieldNames(u"ORDERBY"_s);
    ssReports.Refresh();
    std::vector<TBookmark> rows;
    ssReports.ForEachRecord([&] { rows.push_back(ssReports.Bookmark()); });
    {
        const TUpdateScope update(ssReports);
        ssReports.SetKeepSorted(false);
        int number = 0;
        for (const TBookmark row : rows) {
            ssReports.GotoBookmark(row);
            ssReports.Edit();
            ssReports[u"ORDERBY"_s].SetValue(++number);
            ssReports.Post();
        }
        ssReports.SetKeepSorted(true);
        ssReports.Refresh();
    }
    ssReports.First();
    UpdateButtons();
}

bool TOrderDialog::LastRowSelected() const {
    const TBookmark last = ssReports.BookmarkAt(ssReports.RowCount() - 1);
    return last != NoBookmark && cgTree->Selection().Contains(last);
}

bool TOrderDialog::DownAllowed() const {
    return ssReports.RowIndex() < ssReports.RowCount() - 1 && !LastRowSelected();
}

void TOrderDialog::UpdateButtons() {
    if (!ssReports.Active())
        return;
    const TBookmark first = ssReports.BookmarkAt(0);
    tbUp->setEnabled(!ssReports.IsEmpty() && ssReports[u"ORDERBY"_s].AsInteger() != 1 &&
                     !(first != NoBookmark && cgTree->Selection().Contains(first)));
    tbDown->setEnabled(DownAllowed());
}

void TOrderDialog::MoveRecords(bool up) {
    if (ssReports.IsEmpty())
        return;
    const int line = ssReports.RowIndex() - cgTree->TopRow();
    TOrderMove move{.OrderField = u"ORDERBY"_s, .Selected = cgTree->Selection().Items(), .Up = up};
    move.Target = [this, up](int) { return GroupTarget(up); };
    BeforeMove();
    try {
        wpzepadm::MoveRecords(ssReports, move);
    } catch (...) {
        AfterMove();
        throw;
    }
    AfterMove();
    cgTree->SetTopRow(std::max(0, ssReports.RowIndex() - line));
    UpdateButtons();
}

TfDocsOrder::TfDocsOrder(QWidget* parent) : TOrderDialog(parent) {
    setObjectName(u"fDocsOrder"_s);
    setWindowTitle(u"Порядок печатных документов"_s);
    Add<TIntegerField>(ssReports, u"ID"_s).SetReadOnly(true);
    Add<TStringField>(ssReports, u"DocName"_s, u"Отчет"_s, 255);
    Add<TStringField>(ssReports, u"NOTE"_s, u"Заголовок"_s, 255);
    Add<TIntegerField>(ssReports, u"ORDERBY"_s, u"Порядок"_s);
    AddCode<TReportIdField>(ssReports, u"DOC_REF"_s, u"Класс"_s, u"99.99.99.99"_s,
                            [](int code) { return code == -1 ? u"Разделитель"_s : QString(); });
    ShowCodes({});
    ssReports.SetIndexFieldNames(u"ORDERBY"_s);
    cgTree->Columns().Add({.fieldName = u"DOC_REF"_s, .width = 100});
    cgTree->Columns().Add({.fieldName = u"DocName"_s, .width = 200});
    cgTree->Columns().Add({.fieldName = u"NOTE"_s, .width = 200});
    Build(nullptr);
}

void TfDocsOrder::ShowCodes(const QString& codeMask) {
    auto& code = static_cast<TReportIdField&>(ssReports[u"DOC_REF"_s]);
    code.HoldsIds = !codeMask.isEmpty();
    code.SetEditMask(code.HoldsIds ? codeMask : u"99.99.99.99"_s);
}

TfTreeNewReportsOrder::TfTreeNewReportsOrder(QWidget* parent)
    : TOrderDialog(parent), cbShift(Make<QCheckBox>(u"cbShift", u"Перемещать как отчёт"_s)) {
    setObjectName(u"fTreeNewReportsOrder"_s);
    setWindowTitle(u"Порядок новых отчётов"_s);
    Add<TIntegerField>(ssReports, u"ID"_s).SetReadOnly(true);
    Add<TStringField>(ssReports, u"ReportName"_s, u"Отчет"_s, 255);
    Add<TStringField>(ssReports, u"NOTE"_s, u"Заголовок"_s, 255);
    Add<TIntegerField>(ssReports, u"ORDERBY"_s, u"Порядок"_s);
    Add<TSmallintField>(ssReports, u"Data"_s);
    // Reports show their codes as the report administrator does.
    AddCode<TReportIdField>(ssReports, u"REPORTS_REF"_s, u"Класс отчета"_s, ReportsSetup().Mask,
                            [](int) { return u"Группа"_s; });
    ssReports.SetIndexFieldNames(u"ORDERBY"_s);
    ssReports.OnFilterRecord = [this](bool& accept) {
        accept = Digit(ssReports[u"Data"_s].AsInteger(), ShownDigit, TreeWidth) != 0;
    };

    auto& tree = cgTree->Columns().Add<TNodeColumn>(
        {.name = u"clTree"_s, .fieldName = u"ReportName"_s, .width = 220});
    tree.OnGetLevel = [this] {
        return Digit(ssReports[u"Data"_s].AsInteger(), LevelDigit, TreeWidth);
    };
    tree.OnGetNodeState = [this]() -> TNodeState {
        // A report is a leaf, so that it stands indented under its group's name.
        if (!IsGroup())
            return nsLeaf;
        const int state = Digit(ssReports[u"Data"_s].AsInteger(), NodeDigit, TreeWidth);
        return state == Collapsed ? nsClosed : state == Expanded ? nsOpen : nsLeaf;
    };
    tree.OnSetNodeState = [this](TNodeState state) {
        if (state == nsClosed || state == nsOpen)
            SetNodeState(state == nsClosed ? Collapsed : Expanded);
    };
    cgTree->Columns().Add({.fieldName = u"NOTE"_s, .width = 170});
    cgTree->Columns().Add({.fieldName = u"REPORTS_REF"_s, .width = 110});
    Connect(cbShift, &QCheckBox::toggled, this, [this](bool ticked) {
        cbShift->setText(ticked ? u"Менять местами с ближайшей группой"_s
                                : u"Перемещать как отчёт"_s);
        if (cgTree->Editor().IsOpen())
            cgTree->Editor().Commit();
        UpdateButtons();
    });
    Build(cbShift);
}

bool TfTreeNewReportsOrder::IsGroup() const {
    const TField& code = ssReports[u"REPORTS_REF"_s];
    return !code.IsNull() && code.AsInteger() < 0;
}

void TfTreeNewReportsOrder::SortOrder() {
    TOrderDialog::SortOrder();
    ssReports.SetFiltered(false);
    std::vector<TBookmark> rows;
    std::vector<bool> groups;
    ssReports.ForEachRecord([&] {
        rows.push_back(ssReports.Bookmark());
        groups.push_back(IsGroup());
    });
    {
        const TUpdateScope update(ssReports);
        bool grouped = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            ssReports.GotoBookmark(rows[i]);
            ssReports.Edit();
            if (groups[i]) {
                ssReports[u"ReportName"_s].SetValue(ssReports[u"NOTE"_s].Value());
                ssReports[u"NOTE"_s].SetValue(QString());
                const bool empty = i + 1 == rows.size() || groups[i + 1];
                ssReports[u"Data"_s].SetValue((empty ? NoChildren : Expanded) * 100 + 1);
                grouped = true;
            } else {
                ssReports[u"Data"_s].SetValue(300 + (grouped ? 10 : 0) + 1);
            }
            ssReports.Post();
        }
    }
    ssReports.SetFiltered(true);
    ssReports.First();
    UpdateButtons();
}

void TfTreeNewReportsOrder::SetNodeState(int state) {
    if (!IsGroup())
        return;
    const TBookmark group = ssReports.Bookmark();
    ssReports.SetFiltered(false);
    {
        const TUpdateScope update(ssReports);
        TField& data = ssReports[u"Data"_s];
        ssReports.Edit();
        data.SetValue(WithDigit(data.AsInteger(), NodeDigit, TreeWidth, state));
        ssReports.Post();
        const int level = Digit(data.AsInteger(), LevelDigit, TreeWidth);
        for (ssReports.Next(); !ssReports.Eof(); ssReports.Next()) {
            if (Digit(data.AsInteger(), LevelDigit, TreeWidth) <= level)
                break;
            ssReports.Edit();
            data.SetValue(
                WithDigit(data.AsInteger(), ShownDigit, TreeWidth, state == Expanded ? 1 : 0));
            ssReports.Post();
        }
    }
    ssReports.SetFiltered(true);
    ssReports.TryGotoBookmark(group);
    UpdateButtons();
}

std::vector<TfTreeNewReportsOrder::TTreeRow> TfTreeNewReportsOrder::AllRows() const {
    std::vector<TTreeRow> rows;
    const TField& code = ssReports[u"REPORTS_REF"_s];
    const TField& order = ssReports[u"ORDERBY"_s];
    const TField& data = ssReports[u"Data"_s];
    for (int i = 0; i < ssReports.IndexedRows().Count(); ++i) {
        const TBookmark row = ssReports.IndexedBookmark(i);
        const TRecordPeek peek = TRecordPeek::AtBookmark(ssReports, row);
        rows.push_back(
            {row, !code.IsNull() && code.AsInteger() < 0, order.AsInteger(), data.AsInteger()});
    }
    return rows;
}

std::optional<int> TfTreeNewReportsOrder::NearestGroup(bool up) const {
    const std::vector<TTreeRow> rows = AllRows();
    const TBookmark current = ssReports.Bookmark();
    const auto at = std::ranges::find(rows, current, &TTreeRow::row);
    if (at == rows.end())
        return std::nullopt;
    if (up) {
        for (auto row = std::make_reverse_iterator(at); row != rows.rend(); ++row)
            if (row->group)
                return row->order;
    } else {
        for (auto row = at + 1; row != rows.end(); ++row)
            if (row->group)
                return row->order;
    }
    return std::nullopt;
}

bool TfTreeNewReportsOrder::DownAllowed() const {
    if (ssReports.IsEmpty() || !TOrderDialog::DownAllowed())
        return false;
    // A group that no other group follows has nothing to pass but its own reports.
    return !IsGroup() || NearestGroup(false).has_value();
}

std::optional<int> TfTreeNewReportsOrder::GroupTarget(bool up) {
    if (!cbShift->isChecked() || !IsGroup())
        return std::nullopt;
    return NearestGroup(up);
}

void TfTreeNewReportsOrder::BeforeMove() {
    ssReports.SetFiltered(false);
}

void TfTreeNewReportsOrder::AfterMove() {
    const TBookmark current = ssReports.Bookmark();
    ssReports.SetFiltered(false);
    RecomputeFlags();
    ssReports.SetFiltered(true);
    ssReports.TryGotoBookmark(current);
}

void TfTreeNewReportsOrder::RecomputeFlags() {
    const std::vector<TTreeRow> rows = AllRows();
    std::vector<int> flags(rows.size());
    std::optional<size_t> group;
    for (size_t i = 0; i < rows.size(); ++i) {
        int data = rows[i].data;
        if (rows[i].group) {
            const bool empty = i + 1 == rows.size() || rows[i + 1].group;
            const int state = Digit(data, NodeDigit, TreeWidth);
            if (empty)
                data = WithDigit(data, NodeDigit, TreeWidth, NoChildren);
            else if (state == NoChildren)
                data = WithDigit(data, NodeDigit, TreeWidth, Expanded);
            data = WithDigit(WithDigit(data, LevelDigit, TreeWidth, 0), ShownDigit, TreeWidth, 1);
            group = i;
        } else {
            const bool folded = group && Digit(flags[*group], NodeDigit, TreeWidth) == Collapsed;
            data = WithDigit(data, LevelDigit, TreeWidth, group ? 1 : 0);
            data = WithDigit(data, ShownDigit, TreeWidth, folded ? 0 : 1);
        }
        flags[i] = data;
    }
    const TUpdateScope update(ssReports);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (flags[i] == rows[i].data)
            continue;
        ssReports.GotoBookmark(rows[i].row);
        ssReports.Edit();
        ssReports[u"Data"_s].SetValue(flags[i]);
        ssReports.Post();
    }
}

TSelectDialog::TSelectDialog(QWidget* parent)
    : QDialog(parent), cgInterfaces(Make<TCoolGrid>(u"cgInterfaces")) {
    setObjectName(u"SelectDialog"_s);
    setWindowTitle(u"Выбор интерфейса"_s);
    cgInterfaces->SetReadOnly(true);
    cgInterfaces->SetOptions((DefaultGridOptions | goStretchLast) &
                             ~TCoolGridOptions(goEditing | goInsert | goDelete | goMultiSelect));
    cgInterfaces->OnDblClick = [this] {
        accept();
        return true;
    };
    Column{LayoutItem(cgInterfaces).Grow(), OkCancel{}}.AttachTo(this);
    resize(520, 400);
}

bool SelectRecords(TDataSet& set, const QString& caption, bool multiSelect, QStringList* codes) {
    TModal<TSelectDialog> dialog;
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    TCoolGrid& grid = dialog->Grid();
    grid.SetOption(goMultiSelect, multiSelect);
    grid.Columns().Clear();
    grid.SetDataSet(&set);
    for (const TField* field : set.Fields())
        if (field->Visible())
            grid.Columns().Add({.fieldName = field->FieldName(), .sortable = true});
    if (set.FieldCount() > 0) {
        set.SetIndexFieldNames(set.Fields()[0].FieldName());
        if (grid.Columns().Count() > 0)
            grid.Order().SortBy(grid.Columns()[0], sdAscending);
    }
    grid.OnSortByColumns = [&set](const QString& fields) {
        if (!fields.isEmpty())
            set.SetIndexFieldNames(fields);
    };
    set.First();
    const bool accepted = dialog.Execute();
    if (accepted && multiSelect && codes) {
        codes->clear();
        QList<TBookmark> rows = grid.Selection().Items();
        std::ranges::sort(rows, {}, [&](TBookmark row) { return set.RowOfBookmark(row); });
        if (rows.isEmpty() && !set.IsEmpty())
            rows = {set.Bookmark()};
        const TBookmark current = set.Bookmark();
        for (const TBookmark row : rows) {
            set.GotoBookmark(row);
            *codes << set[u"CLS"_s].AsString();
        }
        set.TryGotoBookmark(current);
    }
    grid.SetDataSet(nullptr);
    return accepted;
}

} // namespace tessara::wpzepadm
