#include "sheet/editor/MultiRowDlg.h"

#include "framework/model/SharedHelpers.h"
#include "platform/com/Activation.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/Xml.h"
#include "platform/data/FieldBuilders.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/ulx/QuickCPU.h"
#include "sheet/model/MultiRowScript.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>

namespace tessara::sheet {
namespace {

const QString OptionsColumn = u"Опции"_s;
const QString NamesColumn = u"Имена"_s;
const QString NewRowPrefix = u"Строка_"_s;
const QString RenamedSuffix = u"_Изменено"_s;
/// The longest name that a clash still makes longer.
constexpr int NameLimit = 100;
constexpr int HintWidth = 100;

bool IsScript(const QString& text) {
    return !text.isEmpty() && text.front() == u'~';
}

} // namespace

bool EditRowScript(const Ref<IZorEditor>& columnEditor, const QString& title, QString& text) {
    QString script = !text.trimmed().isEmpty() && IsScript(text)
                         ? text.mid(1)
                         : u"Формула: Дробное;\r\n"_s + ulx::BuildUlxCode();
    if (!columnEditor->EnterScript(title, script, 2))
        return false;
    text = script;
    return true;
}

TMultiRowDlg::TMultiRowDlg(QWidget* parent)
    : QDialog(parent), cgRows(Make<TCoolGrid>(u"cgRows")),
      meScript(Make<QPlainTextEdit>(u"meScript")), lbAddress(Make<QLabel>(u"lbAddress")) {
    setObjectName(u"MultiRowDlg"_s);
    setWindowTitle(u"Многострочный шаблон"_s);
    resize(760, 480);
    ssRows.OnNewRecord = [this] { ssRowsNewRecord(); };
    ssRows.BeforePost = [this] { ssRowsBeforePost(); };
    ssRows.OnDataScrolled = [this] { SelectCell(); };
    cgRows->SetDataSet(&ssRows);
    cgRows->SetOptions(goEditing | goTitles | goIndicator | goColumnResize | goLines);
    cgRows->OnModifyQuery = [](TModifyKind kind, bool& allow) { allow = kind == mkEdit; };
    cgRows->OnNotify = [this](TGridNotification code) {
        if (code == gnColumnChanged)
            SelectCell();
    };
    // The whole script is edited in the script editor; Tab goes on from the memo.
    meScript->setTabChangesFocus(true);
    QObject::connect(meScript, &QPlainTextEdit::textChanged, this, [this] { MemoChanged(); });
    auto action = [this](const TActionInfo& info, std::function<void()> handler) {
        return MakeAction(this, info, std::move(handler));
    };
    tbAdd = action({u"tbAdd", u"Добавить строку", u"edit-table-insert-row-below"},
                   [this] { tbAddClick(); });
    tbDel =
        action({u"tbDel", u"Удалить строку", u"edit-table-delete-row"}, [this] { tbDelClick(); });
    tbScript = action({u"tbScript", u"Редактировать скрипт", u"document-edit"},
                      [this] { tbScriptClick(); });
    tbRefs = action({u"tbRefs", u"Показать ссылающиеся строки", u"edit-find"},
                    [this] { tbRefsClick(); });
    tbExport = action({u"tbExport", u"Экспорт данных в файл", u"document-export"},
                      [this] { tbExportClick(); });
    tbScript->setEnabled(false);
    lbAddress->setFrameShape(QFrame::StyledPanel);
    auto* splitter = Make<QSplitter>(u"spRows", Qt::Vertical);
    Column{MakeToolBar(u"tbRows", {tbAdd, tbDel, tbScript, tbRefs, tbExport}),
           LayoutItem(Split{splitter, {LayoutItem(cgRows).Grow(3), LayoutItem(meScript).Grow()}})
               .Grow(),
           Row{lbAddress, Stretch{}}}
        .AttachTo(this);
    (new TFormSaver(this, u"Software\\tovena\\Tessara\\F1Editor\\MultiRow"_s,
                    foPlacement | foSaveSplitters))
        ->Load();
}

TMultiRowDlg::~TMultiRowDlg() {
    // The grid lets go of the data set before the data set goes.
    cgRows->SetDataSet(nullptr);
}

void TMultiRowDlg::BuildColumns(bool withGrid) {
    cgRows->Columns().Clear();
    ssRows.Close();
    ssRows.DestroyFields();
    m_roles.clear();
    m_optionsIndex = m_namesIndex = -1;
    const auto items = Columns->Items();
    for (int i = 0; i < int(items.size()); ++i) {
        const QString name = items[i]->Name();
        // Every field holds whatever text a cell holds.
        if (SameText(name, OptionsColumn) && m_optionsIndex < 0) {
            m_optionsIndex = i;
            m_roles.push_back({TRole::Options, u"Options"_s});
        } else if (SameText(name, NamesColumn) && m_namesIndex < 0) {
            m_namesIndex = i;
            m_roles.push_back({TRole::Name, u"Name"_s});
        } else {
            m_roles.push_back({TRole::Stub, u"StubField%1"_s.arg(i)});
        }
        fields::Memo(ssRows, m_roles.back().fieldName, name);
    }
    ssRows.Open();
    if (withGrid)
        AddGridColumns();
}

void TMultiRowDlg::AddGridColumns() {
    // The names and the options stand in front of the cells.
    for (const int index : {m_namesIndex, m_optionsIndex})
        if (index >= 0)
            AddGridColumn(index);
    for (int i = 0; i < int(m_roles.size()); ++i)
        if (m_roles[i].role == TRole::Stub)
            AddGridColumn(i);
}

TGridColumn& TMultiRowDlg::AddGridColumn(int index) {
    const TColumnRole& role = m_roles[index];
    TField& field = ssRows[role.fieldName];
    const QString caption = Columns->Item(index)->Name();
    TGridColumn* column = nullptr;
    switch (role.role) {
    case TRole::Options:
        column = &cgRows->Columns().Add({.name = u"Options"_s,
                                         .fieldName = role.fieldName,
                                         .caption = caption,
                                         .width = 120,
                                         .style = ebsPickList | ebsCheckList,
                                         .pickList = MultiRowOptionWords(),
                                         .readOnly = true});
        column->OnGetListCheckState = [&field](const QStringList& items, int item) {
            return HasOption(field.AsString(), items.value(item));
        };
        column->OnSetListCheckState = [this, &field](const QStringList& items, int item,
                                                     bool checked) {
            QStringList words;
            for (const QString& word : MultiRowOptionWords())
                if (word == items.value(item) ? checked : HasOption(field.AsString(), word))
                    words << word;
            ssRows.Edit();
            field.SetAsString(OptionsText(words));
        };
        column->OnCloseUpList = [](const QStringList&, int) { return false; };
        column->ChangeTitle().textColor = Qt::blue;
        break;
    case TRole::Name:
        column = &cgRows->Columns().Add(
            {.name = u"_Name"_s, .fieldName = role.fieldName, .caption = caption, .width = 120});
        column->SetFixed(true);
        column->SetColor(palette().color(QPalette::Window));
        column->ChangeTitle().textColor = Qt::blue;
        break;
    case TRole::Stub:
        column = &cgRows->Columns().Add({.name = u"Column%1"_s.arg(index),
                                         .fieldName = role.fieldName,
                                         .caption = caption,
                                         .width = 120});
        column->OnGetText = [&field] { return ScriptOnOneLine(field.AsString()); };
        // The cell shows a script on one line; only a changed text replaces it.
        column->OnSetText = [this, &field](const QString& text) {
            if (text == ScriptOnOneLine(field.AsString()))
                return;
            ssRows.Edit();
            field.SetAsString(text);
        };
        if (Book->ColHidden(FirstCol + index))
            column->ChangeTitle().textColor = Qt::gray;
        break;
    }
    column->SetTag(index);
    column->OnGetHint = [&field] { return WrapText(field.AsString(), HintWidth); };
    return *column;
}

void TMultiRowDlg::LoadRows() {
    m_loading = true;
    struct TDone {
        bool& flag;
        ~TDone() { flag = false; }
    } done{m_loading};
    ssRows.Close();
    ssRows.Open();
    ssRows.Clear();
    for (int r = 0; r < RowCount; ++r) {
        ssRows.Append();
        for (int i = 0; i < int(m_roles.size()); ++i) {
            const int row = FirstRow + r;
            const int col = FirstCol + i;
            ssRows[m_roles[i].fieldName].SetAsString(Book->CellType(row, col) & F1CellType::Formula
                                                         ? Book->Formula(row, col)
                                                         : Book->Text(row, col));
        }
        ssRows.Post();
    }
    ssRows.First();
}

void TMultiRowDlg::SaveCell(int row, int col, const QString& text) {
    if (Book->CellType(row, col) & F1CellType::Formula) {
        if (Book->Formula(row, col) == text)
            return;
        try {
            Book->SetFormula(row, col, text);
        } catch (const Exception&) {
            Book->SetText(row, col, text);
        }
    } else if (!text.isEmpty()) {
        if (Book->Text(row, col) != text)
            Book->SetText(row, col, text);
    } else if (!Book->Text(row, col).isEmpty()) {
        Book->ClearRange(row, col, row, col, F1Clear::Contents);
    }
}

void TMultiRowDlg::SaveRows() {
    if (!ssRows.Active())
        return;
    const TBookmark current = ssRows.Bookmark();
    ssRows.DisableControls();
    struct TRestore {
        TStaticSet& rows;
        TBookmark current;
        ~TRestore() {
            rows.TryGotoBookmark(current);
            rows.EnableControls();
        }
    } restore{ssRows, current};
    int r = 0;
    for (ssRows.First(); !ssRows.Eof(); ssRows.Next(), ++r)
        for (int j = 0; j < int(m_roles.size()); ++j) {
            try {
                SaveCell(FirstRow + r, FirstCol + j, ssRows[m_roles[j].fieldName].AsString());
            } catch (const Exception&) {
                // the cell keeps what it had
            }
        }
}

void TMultiRowDlg::RefreshFormulaCells() {
    const TBookmark current = ssRows.Bookmark();
    ssRows.DisableControls();
    int r = 0;
    for (ssRows.First(); !ssRows.Eof(); ssRows.Next(), ++r)
        for (int j = 0; j < int(m_roles.size()); ++j) {
            const int row = FirstRow + r;
            const int col = FirstCol + j;
            if (m_roles[j].role != TRole::Stub || !(Book->CellType(row, col) & F1CellType::Formula))
                continue;
            ssRows.Edit();
            ssRows[m_roles[j].fieldName].SetAsString(Book->Formula(row, col));
            ssRows.Post();
        }
    ssRows.TryGotoBookmark(current);
    ssRows.EnableControls();
}

QString TMultiRowDlg::CurrentName() const {
    return m_namesIndex >= 0 ? ssRows[u"Name"_s].AsString() : QString();
}

QStringList TMultiRowDlg::ScriptRowNames() const {
    QStringList names;
    ssRows.ForEachRecord([&] { names << ScriptRowName(CurrentName(), int(names.size())); });
    return names;
}

void TMultiRowDlg::ssRowsNewRecord() {
    if (m_loading)
        return;
    ++m_newRows;
    if (m_namesIndex >= 0)
        ssRows[u"Name"_s].SetAsString(NewRowPrefix + QString::number(m_newRows));
}

void TMultiRowDlg::ssRowsBeforePost() {
    if (m_namesIndex < 0)
        return;
    try {
        TField& name = ssRows[u"Name"_s];
        while (!name.AsString().isEmpty() && name.AsString().size() < NameLimit &&
               !IsRecordUnique({&name}))
            name.SetAsString((name.AsString() + RenamedSuffix).left(NameLimit));
    } catch (const Exception&) {
        // the name stays as it is
    }
}

int TMultiRowDlg::SelectedIndex() const {
    TGridColumn* column = cgRows->SelectedColumn();
    return column && column->Field() ? column->Tag() : -1;
}

void TMultiRowDlg::SelectCell() {
    tbScript->setEnabled(false);
    if (!ssRows.Active())
        return;
    const int index = SelectedIndex();
    const bool script = index >= 0 && m_roles[index].role == TRole::Stub;
    m_showingMemo = true;
    meScript->setPlainText(script && !ssRows.IsEmpty() ? ssRows[m_roles[index].fieldName].AsString()
                                                       : QString());
    m_showingMemo = false;
    meScript->setEnabled(script && !ssRows.IsEmpty());
    if (index < 0 || ssRows.IsEmpty())
        return;
    try {
        const int row = FirstRow + ssRows.RecNo() - 1;
        Book->SetSelection(row, FirstCol + index, row, FirstCol + index);
        lbAddress->setText(Book->SelectionText().remove(u'$'));
        lbAddress->setFixedWidth(
            QFontMetrics(lbAddress->font()).horizontalAdvance(lbAddress->text()) + 4 +
            2 * lbAddress->frameWidth());
    } catch (const Exception&) {
        lbAddress->clear();
    }
    if (script) {
        const QString text = ssRows[m_roles[index].fieldName].AsString();
        tbScript->setEnabled(text.trimmed().isEmpty() || IsScript(text));
    }
}

void TMultiRowDlg::MemoChanged() {
    if (m_showingMemo)
        return;
    const int index = SelectedIndex();
    if (index < 0 || m_roles[index].role != TRole::Stub || ssRows.IsEmpty())
        return;
    TField& field = ssRows[m_roles[index].fieldName];
    const QString text = MemoText(meScript);
    if (field.AsString() == text)
        return;
    ssRows.Edit();
    field.SetAsString(text);
    tbScript->setEnabled(text.trimmed().isEmpty() || IsScript(text));
}

int TMultiRowDlg::LastUsedRow() const {
    return std::max(Book->LastUsedRow(), FirstRow + RowCount - 1);
}

int TMultiRowDlg::LastUsedCol() const {
    return std::max({Book->LastUsedCol(), FirstCol + int(m_roles.size()) - 1, 1});
}

std::vector<int> TMultiRowDlg::HeightsFrom(int from) const {
    std::vector<int> heights;
    for (int row = from; row <= LastUsedRow(); ++row)
        heights.push_back(Book->RowHeight(row));
    return heights;
}

void TMultiRowDlg::RestoreHeights(int from, const std::vector<int>& heights) {
    for (int k = 0; k < int(heights.size()); ++k)
        if (Book->RowHeight(from + k) != heights[k])
            Book->SetRowHeight(from + k, heights[k]);
}

void TMultiRowDlg::tbAddClick() {
    ssRows.CheckBrowseMode();
    SaveRows();
    ssRows.Next();
    if (ssRows.Eof())
        ssRows.Append();
    else
        ssRows.Insert();
    ssRows.Post();
    const int row = ssRows.RecNo() + FirstRow - 1;
    Columns->SetTableRowCount(Columns->TableRowCount() + 1);
    // A part of the sheet moves down, and its rows' heights go with it, to the last used row.
    const std::vector<int> heights = HeightsFrom(row);
    ++RowCount;
    Book->InsertRange(row, 1, row, LastUsedCol(), F1Shift::Vertical);
    RestoreHeights(row + 1, heights);
    RefreshFormulaCells();
    SelectCell();
}

void TMultiRowDlg::tbDelClick() {
    ssRows.CheckBrowseMode();
    SaveRows();
    if (ssRows.IsEmpty())
        return;
    const int row = ssRows.RecNo() + FirstRow - 1;
    ssRows.Delete();
    Columns->SetTableRowCount(Columns->TableRowCount() - 1);
    const std::vector<int> heights = HeightsFrom(row + 1);
    --RowCount;
    Book->DeleteRange(row, 1, row, LastUsedCol(), F1Shift::Vertical);
    RestoreHeights(row, heights);
    RefreshFormulaCells();
    SelectCell();
}

void TMultiRowDlg::tbScriptClick() {
    const int index = SelectedIndex();
    if (index < 0 || m_roles[index].role != TRole::Stub || ssRows.IsEmpty())
        return;
    const QString rowName = m_namesIndex >= 0 ? ssRows[u"Name"_s].AsString()
                                              : QString::number(ssRows.RecNo() + FirstRow);
    TField& field = ssRows[m_roles[index].fieldName];
    QString text = field.AsString();
    if (!text.trimmed().isEmpty() && !IsScript(text))
        return;
    if (!EditRowScript(ColumnEditor, u"Скрипт строки \"%1\""_s.arg(rowName), text))
        return;
    ssRows.Edit();
    field.SetAsString(u'~' + text);
    SelectCell();
}

void TMultiRowDlg::tbRefsClick() {
    ssRows.CheckBrowseMode();
    if (ssRows.IsEmpty())
        return;
    const int target = ssRows.RecNo() - 1;
    const QString targetName = ScriptRowName(CurrentName(), target);
    QStringList found;
    int record = 0;
    ssRows.ForEachRecord([&] {
        const QString name = CurrentName();
        for (const TColumnRole& role : m_roles) {
            const QString text = ssRows[role.fieldName].AsString();
            if (role.role == TRole::Stub && IsScript(text) &&
                ScriptRefersToRow(text.mid(1), targetName, target))
                found << (name.isEmpty() ? u"Строка %1"_s.arg(record) : name);
        }
        ++record;
    });
    if (found.isEmpty())
        RussMessageDlg(u"Ссылки не текущую строку не найдены."_s, MsgType::Information);
    else
        RussMessageDlg(
            u"Найдены ссылки на текущую строку:%1%2"_s.arg(u"\r\n"_s, found.join(u"\r\n"_s)),
            MsgType::Information);
}

void TMultiRowDlg::tbExportClick() {
    ssRows.CheckBrowseMode();
    TFileDialog dialog{.filter = u"Файлы промежуточной структуры (*.xml)|*.xml"_s,
                       .defaultExt = u"xml"_s};
    const QString name = dialog.Save();
    if (name.isEmpty())
        return;
    const Ref sheet = CreateObject<IZorSheet>(CLSID_ZorSheet, u"Не могу создать ZorSheet"_s);
    const Ref<IZorStratum> stratum = sheet->Add(u"S"_s);
    FillSheetObject(stratum);
    TXmlDocument document(u"Template");
    stratum->SaveToXML(document.Root());
    SaveFile(name, document.ToBytes());
}

void TMultiRowDlg::FillStaticSheet(const Ref<IZorStratum>& sheet) {
    BuildColumns(false);
    LoadRows();
    FillSheetObject(sheet);
}

void TMultiRowDlg::FillSheetObject(const Ref<IZorStratum>& sheet) {
    sheet->Resize(0, 0);
    TMultiRowTable table{.firstRow = FirstRow, .firstCol = FirstCol};
    for (const Ref<IColumnInfoX>& column : Columns->Items()) {
        table.columnNames << column->Name();
        table.valueTypes.push_back(column->ValueType());
    }
    const QStringList names = ScriptRowNames();
    table.rowName = [&names](int index) { return names.value(index, ScriptRowName({}, index)); };
    const TBookmark current = ssRows.Bookmark();
    ssRows.DisableControls();
    int i = 0;
    for (ssRows.First(); !ssRows.Eof(); ssRows.Next(), ++i)
        for (int j = 0; j < int(m_roles.size()); ++j) {
            QString value = ssRows[m_roles[j].fieldName].AsString();
            if (m_roles[j].role == TRole::Name && value.isEmpty())
                value = ScriptRowName({}, i);
            if (Book->CellType(FirstRow + i, FirstCol + j) & F1CellType::Formula)
                value = FormulaToScript(value, i, table);
            while (sheet->ColumnCount() < j + 1) {
                const int added = sheet->ColumnCount();
                sheet->Resize(sheet->RowCount(), added + 1);
                sheet->SetColumnName(added, table.columnNames.value(added));
            }
            if (sheet->RowCount() < i + 1)
                sheet->Resize(i + 1, sheet->ColumnCount());
            sheet->SetValue(i, j, value);
        }
    ssRows.TryGotoBookmark(current);
    ssRows.EnableControls();
}

void TMultiRowDlg::Execute() {
    const int activeRow = Book->ActiveRow();
    const int activeCol = Book->ActiveCol();
    BuildColumns(true);
    LoadRows();
    // However the dialog ends, the rows go back into the sheet.
    struct TWriteBack {
        TMultiRowDlg& dialog;
        ~TWriteBack() {
            try {
                try {
                    dialog.ssRows.CheckBrowseMode();
                } catch (const Exception&) {
                    dialog.ssRows.Cancel();
                }
                dialog.SaveRows();
            } catch (const std::exception&) {
                // what could be written has been
            }
        }
    } writeBack{*this};
    ssRows.MoveBy(activeRow - FirstRow);
    const int index = activeCol - FirstCol;
    if (index >= 0 && index < int(m_roles.size()))
        for (TGridColumn* column : cgRows->Columns())
            if (column->Tag() == index)
                cgRows->SetSelectedColumn(*column);
    SelectCell();
    exec();
}

} // namespace tessara::sheet
