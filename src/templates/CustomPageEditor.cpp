#include "templates/CustomPageEditor.h"

#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/com/Events.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/data/StaticSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "templates/CustomContainer.h"
#include "templates/ExcelView.h"
#include "templates/HelpFiles.h"
#include "templates/MatrixBook.h"
#include "templates/PageOptions.h"
#include "templates/SheetRoundTrip.h"
#include "templates/StubMatrix.h"
#include "templates/TmplParamsDlg.h"
#include "templates/model/EditorTools.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessara::templates {
namespace {

constexpr int WordWrapBit = 2;
/// Room for the values beside the option names when the panel first opens.
constexpr int SmallestValueWidth = 200;

} // namespace

TCustomPageEditor::TCustomPageEditor(TCustomContainer& container)
    : m_container(container),
      m_clm(TClmPage{
          .control = [this] { return m_control; },
          .source = [this] { return m_page ? m_page->FileName : QString(); },
          .setSource =
              [this](const QString& source) {
                  if (m_page)
                      m_page->FileName = source;
              },
          .templateFileName = [this] { return m_container.FileName(); },
          .project =
              [this] {
                  TProperty* item = m_options->Item(u"Project"_s);
                  return item ? item->Value() : QString();
              },
          .warningEnabled = [this](int flag) { return m_container.WarningEnabled(flag); },
      }) {
    setObjectName(u"PageEditor"_s);
    setWindowTitle(u"Редактор шаблонов"_s);
    const TParamsPanel params = MakeParamsPanel(250, [this] { tbDockingClick(); });
    pnlParams = params.panel;
    TObjectInspector* ioOptions = params.inspector;
    ioOptions->setEnabled(false);
    m_options = std::make_unique<TPageOptions>(*this, *ioOptions);

    pnlEditor = new QWidget;
    pnlEditor->setObjectName(u"pnlEditor"_s);
    pCenter = new QWidget;
    pCenter->setObjectName(u"pCenter"_s);
    pCenter->setMinimumHeight(120);
    new QVBoxLayout(pCenter);
    pCenter->layout()->setContentsMargins(0, 0, 0, 0);
    m_stub = std::make_unique<TStubMatrix>(*this, pnlEditor);
    m_editorSplitter = new QSplitter(Qt::Vertical);
    m_editorSplitter->setObjectName(u"spEditor"_s);
    Split(m_editorSplitter, {LayoutItem(pCenter).Grow(3), LayoutItem(m_stub->Widget()).Grow(1)})
        .AttachTo(pnlEditor);
    QObject::connect(m_editorSplitter, &QSplitter::splitterMoved, this,
                     [this] { m_stubSized = true; });
    m_stub->Widget()->installEventFilter(this);
    splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(u"spParams"_s);
    Split(splitter, {pnlParams, LayoutItem(pnlEditor).Grow()}).AttachTo(this);
    resize(1000, 600);
    splitter->setSizes({m_paramsWidth, 1000 - m_paramsWidth});
    m_view = std::make_unique<TExcelView>(*this);
    m_view->SetDeleteAction(m_stub->DeleteExcelView());
    m_sheet = new TSheetRoundTrip(
        *this,
        [this](const Ref<IXLSContainer>& book) {
            if (m_editingView)
                m_view->Replace(book);
            else
                ReadMatrixBook(*this, book);
        },
        true);
}

TCustomPageEditor::~TCustomPageEditor() {
    m_connection.reset();
    m_page = nullptr;
}

TObjectInspector& TCustomPageEditor::Options() const {
    return *pnlParams->findChild<TObjectInspector*>(u"ioOptions"_s);
}

TCoolGrid& TCustomPageEditor::StubGrid() const {
    return m_stub->Grid();
}

Qt::WindowFlags TCustomPageEditor::WindowButtons() const {
    return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

void TCustomPageEditor::BuildOptions() {
    m_options->AddBaseItems();
}

void TCustomPageEditor::LoadOptions() {
    m_options->ShowPage();
}

void TCustomPageEditor::StoreOptions() {
    m_options->StoreToPage();
}

void TCustomPageEditor::FormCreate() {
    BuildOptions();
    FitOptionNames();
    CreateColumnControl();
    OrderTabs();
    if (TProperty* project = m_options->Item(u"Project"_s))
        project->SetPickList(FromCommaText(m_control->EnabledProjects()));
    m_control->InitProperties(enmSTS);
    m_control->SetEnabledMainTabs(Variant::Array({0, 1, 2, 3, 4, 5, 6}));
    m_control->SetEnableCheckCols(true);
    ConnectColumnEvents();
    ConnectGridEvents();
    m_saver = new TFormSaver(this, StateKey(), foSaveSplitters);
    m_saver->OnSave = [this](TStream& stream) { stream.Write<qint32>(Options().width()); };
    m_saver->Load();
}

void TCustomPageEditor::FitOptionNames() {
    TObjectInspector& options = Options();
    const int names = std::max(options.SplitPosition(), options.NamesWidth());
    options.SetSplitPosition(names);
    m_paramsWidth = std::max(m_paramsWidth, names + SmallestValueWidth);
    splitter->setSizes({m_paramsWidth, std::max(width() - m_paramsWidth, 100)});
}

void TCustomPageEditor::OrderTabs() {
    // The column control is made after the stub matrix, so its widgets come last in the chain.
    const auto chain = [](QWidget* outer) {
        QList<QWidget*> focusable;
        for (QWidget* next = outer; (next == outer || outer->isAncestorOf(next));
             next = next->nextInFocusChain()) {
            if (next->focusPolicy() != Qt::NoFocus)
                focusable.append(next);
            if (next->nextInFocusChain() == outer)
                break;
        }
        return focusable;
    };
    const QList<QWidget*> columns = chain(m_host);
    if (columns.isEmpty())
        return;
    QWidget* last = columns.last();
    for (QWidget* widget : chain(&m_stub->Grid())) {
        QWidget::setTabOrder(last, widget);
        last = widget;
    }
}

void TCustomPageEditor::CreateColumnControl() {
    m_control = CreateZorEditor();
    m_host = CreateAxControl(pCenter, m_control);
    if (!m_host)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_host->setObjectName(u"ColumnHost"_s);
    pCenter->layout()->addWidget(m_host);
    m_host->CreateWnd();
}

void TCustomPageEditor::ConnectGridEvents() {
    TCoolGrid& grid = m_stub->Grid();
    grid.OnNotify = [this, &grid](TGridNotification kind) {
        if (kind == gnColumnChanged && m_control->ColumnsActive() && grid.hasFocus()) {
            // The column control follows the column chosen in the grid.
            if (TGridColumn* column = grid.SelectedColumn()) {
                const int index = m_stub->IndexOfColumn(column);
                if (index >= 0)
                    m_control->ScrollColsBy(index - m_control->ColumnIndex());
            }
        } else if (kind == gnColumnsSized) {
            if (m_stub->TitleSize() != TitleHeight && grid.hasFocus())
                TitleHeight = m_stub->TitleSize();
            SetModified(true);
            m_control->RefreshCurrentColProps();
        }
    };
    // Every change of an option marks the page modified.
    Options().OnSetProperty = [this](TProperty&) { SetModified(true); };
    Options().OnCheckChange = [this](TProperty&) { SetModified(true); };
    Options().OnHint = [this](TProperty& item, QString& hint) {
        if (const QString full = ItemHint(item); !full.isEmpty())
            hint = full;
    };
}

QString TCustomPageEditor::ItemHint(const TProperty& item) const {
    if (!m_page)
        return {};
    if (item.Tab() == u"Script")
        return m_page->Script;
    if (item.Tab() == u"ResultScript")
        return m_page->ResultScript;
    return {};
}

void TCustomPageEditor::ConnectColumnEvents() {
    m_sink = MakeRef<TEditEvents>();
    m_sink->OnChangeCol = [this](int col) { OnChangeCol(col); };
    m_sink->OnInsertCol = [this](int col, bool& accept) { OnInsertCol(col, accept); };
    m_sink->OnDeleteCol = [this](int col) { OnDeleteCol(col); };
    m_sink->AfterChangeCol = [this](int col) { AfterChangeCol(col); };
    m_sink->OnMoveCol = [this](int col, int to) { OnMoveCol(col, to); };
    m_sink->OnHideColumn = [this](int col, bool hidden) { OnHideColumn(col, hidden); };
    m_sink->OnSetProperty = [this](TxProperty prop, const Variant& value, int col) {
        OnSetProperty(prop, value, col);
    };
    m_sink->OnGetProperty = [this](TxProperty prop, int col, Variant& value) {
        const Variant answer = OnGetProperty(prop, col);
        if (!answer.IsEmpty())
            value = answer;
    };
    m_sink->BeforeReadCLMTemplate = [this] { BeforeReadCLMTemplate(); };
    m_sink->OnModify = [this] { SetModified(true); };
    m_connection = std::make_unique<TEventConnection>(m_control, IZorEditorEvents::Iid, m_sink);
}

void TCustomPageEditor::SetModified(bool value) {
    if (m_container.ModuleReadOnly())
        value = false;
    if (value)
        m_container.SetModified(true);
    const TProperty* name = m_options->Item(u"Name"_s);
    const QString caption = name ? name->Value() : m_page ? m_page->PageName : windowTitle();
    setWindowTitle(value ? caption + u"*"_s : caption);
    m_modified = value;
}

Variant TCustomPageEditor::GetCellByName(int row, const QString& columnName) {
    const int index = m_page->Table()->IndexOf(columnName);
    return index < 0 ? Variant(QString()) : GetStubValue(row, index);
}

Variant TCustomPageEditor::GetStubValue(int row, int col) {
    if (row < 0 || col < 0)
        return {};
    return m_stub->GetStubValue(row, col);
}

void TCustomPageEditor::SetStubValue(int row, int col, const Variant& value) {
    m_stub->SetStubValue(row, col, value);
}

QString TCustomPageEditor::StubCellGetEditText(int column) {
    return GetStubValue(m_stub->CurrentRow() - 1, column).ToString();
}

QString TCustomPageEditor::StubCellGetText(int column) {
    try {
        const QString text = GetStubValue(m_stub->CurrentRow() - 1, column).ToString();
        return text.contains(u'~') ? SplitLines(text).join(u"\\n"_s) : text;
    } catch (const std::exception&) {
        return {};
    }
}

void TCustomPageEditor::StubCellSetText(int column, const QString& text) {
    SetStubValue(m_stub->CurrentRow() - 1, column, text);
}

bool TCustomPageEditor::RefreshGrid() {
    m_stub->Grid().update();
    m_stub->Grid().Invalidate();
    return true;
}

bool TCustomPageEditor::StubCellCheckReadOnly(int column) {
    return SplitLines(StubCellGetEditText(column)).size() > 1;
}

void TCustomPageEditor::OnChangeCol(int col) {
    if (TGridColumn* column = m_stub->GetColumn(col))
        m_stub->Grid().SetSelectedColumn(*column);
    m_container.ShowNote(m_control->CurrentNote());
}

void TCustomPageEditor::OnInsertCol(int col, bool& accept) {
    m_stub->InsertColumn(col);
    accept = true;
}

void TCustomPageEditor::OnDeleteCol(int col) {
    m_stub->DeleteColumn(col);
}

void TCustomPageEditor::AfterChangeCol(int) {
    RebuildStub();
    ShowHiddenColumns();
    m_stub->SyncStubStratum(false);
}

void TCustomPageEditor::OnMoveCol(int col, int newIndex) {
    m_stub->MoveColumn(col, newIndex);
    m_control->ApplyUpdates();
    SetModified(true);
}

void TCustomPageEditor::OnHideColumn(int col, bool isHidden) {
    m_control->ApplyUpdates();
    if (m_stub->Construct()->isChecked()) {
        if (TGridColumn* column = m_stub->GetColumn(col))
            column->SetVisible(!isHidden);
    }
}

void TCustomPageEditor::OnSetProperty(TxProperty prop, const Variant& value, int col) {
    TGridColumn* column = m_stub->GetColumn(col);
    if (!column)
        return;
    switch (prop) {
    case prColTitle:
        column->SetCaption(value.ToString());
        break;
    case prColWidth:
        column->SetWidth(VarToIntDef(value, column->Width()));
        break;
    case prAutoSize:
        column->SetWordWrap(value.ToString() == u"2");
        break;
    case prTitleColor: {
        const int color = VarToIntDef(value, 0);
        column->ChangeTitle().textColor =
            QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
        break;
    }
    case prStyle:
    case prMask:
    case prNote:
        m_container.ShowNote(m_control->CurrentNote());
        break;
    default:
        break;
    }
    RefreshGrid();
}

Variant TCustomPageEditor::OnGetProperty(TxProperty prop, int col) {
    if (prop == prColWidth) {
        if (const TGridColumn* column = m_stub->GetColumn(col))
            return column->Width();
    }
    return {};
}

void TCustomPageEditor::BeforeReadCLMTemplate() {
    m_clm.BeforeReadCLMTemplate();
}

void TCustomPageEditor::RebuildStub() {
    m_stub->RebuildStub();
}

void TCustomPageEditor::RefreshGridColumn(int index) {
    m_stub->RefreshGridColumn(index);
}

const QList<int>& TCustomPageEditor::GetRowIds() const {
    return m_stub->RowIds();
}

void TCustomPageEditor::AssignNewIdent() {
    if (m_page->Page()->Ident().isEmpty())
        m_page->Page()->SetIdent(m_container.Templates().Templates()->UnusedPageIdent());
}

void TCustomPageEditor::SetupGridColumns() {
    const Ref table = m_page->Table();
    m_stub->ClearColumns();
    for (int i = 0; i < table->Count(); ++i) {
        const Ref column = table->Item(i);
        m_stub->SetupGridColumn(i, column->Caption(), !column->Hidden());
        if (column->Width() > 0)
            m_stub->GetColumn(i)->SetWidth(column->Width());
        m_stub->GetColumn(i)->SetWordWrap(column->AutoSize() & WordWrapBit);
    }
}

void TCustomPageEditor::LoadFromTemplate(TStaticTemplate* page, const QString& name, bool isNew) {
    Options().setEnabled(true);
    m_page = page;
    m_stub->SyncStubStratum(true);
    if (m_page->TableRowCount < 1)
        m_page->SetTableRowCount(1);
    m_page->PageName = name;
    const Ref table = m_page->Table();
    m_stub->ResetIds(table->Count(), m_page->TableRowCount);
    QString clmName;
    if (isNew) {
        clmName = m_page->FileName;
        if (clmName != DefaultClm)
            m_page->FileName = ExtractFileName(clmName);
        AssignNewIdent();
    }
    if (m_page->Project.isEmpty())
        m_page->Project = m_control->DefaultProject();
    m_control->SetIniFileName(m_container.GetIniFileName());
    if (TProperty* project = m_options->Item(u"Project"_s))
        project->SetValue(m_page->Project);
    m_control->SetProject(m_page->Project);
    if (isNew && clmName != DefaultClm) {
        m_control->LoadClmTemplate(clmName, {}, true, m_container.WarningEnabled(wrnxClmNotFound),
                                   false);
        m_page->Project = m_control->Project();
        // A page made from column settings starts with their columns.
        if (const Ref clm = m_control->ClmTemplate(); clm && table->Count() == 0) {
            table->Assign(clm);
            m_stub->ResetIds(table->Count(), m_page->TableRowCount);
        }
    }
    SetupGridColumns();
    const Ref base = m_page->Page()->BaseTemplate();
    m_control->SetBaseTemplate(base);
    if (base)
        m_control->SetUseDerive(true);
    // The columns as they were read: a page saved without edits gives them back unchanged.
    m_readTable = isNew ? nullptr : table->Clone();
    m_control->SetZorTemplate(m_page->Page());
    m_control->SetIsAdmin(true);
    m_control->LoadAuditInfo();
    m_control->SetIsAdmin(false);
    m_control->SetInformation(m_page->Info);
    LoadOptions();
    m_stub->SetTitleSize(m_page->TitleHeight);
    TitleHeight = m_page->TitleHeight;
    UpdateExcelViewState();
    RebuildStub();
    SetModified(false);
    if (m_container.Module()) {
        const bool readOnly = m_container.ModuleReadOnly();
        Options().setEnabled(!readOnly);
        m_stub->SetReadOnly(readOnly);
        m_control->SetEnabledEditing(!readOnly);
    }
}

void TCustomPageEditor::StoreToTemplate(bool keep) {
    m_stub->SyncStubStratum(false);
    AcceptExcelEdit(true);
    if (!m_modified) {
        // The column control wrote the columns back with its defaults; nothing was edited.
        if (m_readTable)
            m_page->Table()->Assign(m_readTable);
        return;
    }
    m_control->ApplyUpdates();
    m_page->Reset();
    m_page->Store();
    m_page->Info = m_control->Information();
    StoreOptions();
    StoreExcelView();
    if (TitleHeight != 0)
        m_page->TitleHeight = TitleHeight;
    m_control->AutoHideColumns(m_container.WarningEnabled(wrnxAutoHide));
    CheckScripts(false);
    const Ref table = m_page->Table();
    for (int i = 0; i < table->Count() && i < m_stub->ColumnCount(); ++i)
        table->Item(i)->SetWidth(m_stub->GetColumn(i)->Width());
    if (!keep)
        SetModified(false);
}

void TCustomPageEditor::CheckScripts(bool withCompile) {
    const int mask = withCompile ? m_control->CheckColumns() : m_control->CheckColumnsEx();
    if (mask == 0)
        return;
    m_container.ErrorReport += u"  %1:%2    в %3 присутствуют ошибки%4"_s.arg(
        m_page ? m_page->PageName : QString(), LineBreak, ScriptErrorPlacesText(mask), LineBreak);
    m_container.NoErrors = false;
}

void TCustomPageEditor::ShowHiddenColumns() {
    tbConstructClick();
}

void TCustomPageEditor::tbConstructClick() {
    const bool modified = m_modified;
    m_stub->ShowHiddenColumns();
    m_modified = modified;
}

void TCustomPageEditor::tbDockingClick() {
    TTmplParamsDlg& window = m_container.ParamsWindow();
    if (window.Tag() == TTmplParamsDlg::Floating) {
        window.SetTag(TTmplParamsDlg::Docked);
        window.close();
    } else {
        m_paramsWidth = pnlParams->width();
        window.SetTag(TTmplParamsDlg::Floating);
        window.ShowPanel(pnlParams);
    }
}

void TCustomPageEditor::DockParamsPanel() {
    QAction* params = m_container.Action(u"tbParams");
    if (m_container.ParamsWindow().Tag() == TTmplParamsDlg::Floating && params)
        params->setChecked(false);
    if (pnlParams->parent() != splitter) {
        splitter->insertWidget(0, pnlParams);
        splitter->setSizes({m_paramsWidth, std::max(width() - m_paramsWidth, 100)});
    }
    pnlParams->setVisible(params && params->isChecked());
}

void TCustomPageEditor::FormActivate() {
    if (TitleHeight > 0)
        m_stub->SetTitleSize(TitleHeight);
    m_control->LoadFromResources();
    QAction* params = m_container.Action(u"tbParams");
    if (params && params->isChecked() && !m_container.ParamsWindow().isVisible())
        m_container.ParamsWindow().ShowPanel(pnlParams);
    m_container.ShowNote(m_control->CurrentNote());
}

void TCustomPageEditor::FormDeactivate() {
    if (!m_container.ParamsWindow().isActiveWindow())
        m_container.ParamsWindow().hide();
}

void TCustomPageEditor::ShowPageHelp() {
    try {
        if (!m_control->ColumnsActive())
            return ShowHelp();
        if (StubGrid().hasFocus())
            return ShowHelp(u"F1Sheet.htm"_s);
        if (pnlParams->isVisible() && Options().hasFocus()) {
            const TProperty* current = Options().Current();
            return ShowHelp(current ? u"TemplateProperties.htm#"_s + current->Tab()
                                    : u"TemplateProperties.htm"_s);
        }
        ShowHelp(m_control->GetHelpPath());
    } catch (const std::exception&) {
        ShowHelp();
    }
}

void TCustomPageEditor::CloseByMain() {
    m_closingByMain = true;
    AcceptExcelEdit(false);
}

bool TCustomPageEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_stub->Widget() && event->type() == QEvent::Resize && !m_stubSized)
        FitStubToToolBar();
    return QWidget::eventFilter(watched, event);
}

void TCustomPageEditor::FitStubToToolBar() {
    QList<int> sizes = m_editorSplitter->sizes();
    const int wanted = m_stub->ToolBar().sizeHint().height();
    if (sizes.size() != 2 || sizes[1] >= wanted)
        return;
    const int total = sizes[0] + sizes[1];
    sizes[1] = std::min(wanted, total - pCenter->minimumHeight());
    sizes[0] = total - sizes[1];
    if (sizes[1] > m_stub->Widget()->height())
        m_editorSplitter->setSizes(sizes);
}

void TCustomPageEditor::UpdateExcelViewState() {
    m_view->UpdateState();
}

void TCustomPageEditor::StoreExcelView() {
    m_view->Store();
}

void TCustomPageEditor::AcceptExcelEdit(bool ask) {
    m_sheet->Finish(ask);
}

void TCustomPageEditor::tbEditInExcelClick() {
    if (m_sheet->Running())
        return;
    m_editingView = false;
    m_sheet->Start(BuildMatrixBook(*this),
                   u"Матрица страницы открыта в %1. Измените ее там, "
                   u"сохраните книгу в формате Excel и нажмите «Завершить»."_s,
                   u"Матрица страницы открыта в %1. Измените ее там и нажмите "
                   u"«Завершить»: сохранять книгу в %1 не нужно."_s);
}

void TCustomPageEditor::tbEditViewClick() {
    if (m_sheet->Running())
        return;
    m_control->ApplyUpdates();
    // The spreadsheet program edits a copy: the view itself changes only when the edit is taken.
    const Ref copy = CreateXLSContainer();
    copy->Clear();
    const Ref stream = MakeStream();
    m_view->GetExcelView()->SaveToStream(stream);
    stream->Data().Seek(0);
    copy->LoadFromStream(stream);
    m_view->FillViewStubCells(copy);
    m_sheet->Start(copy,
                   u"Excel-представление страницы открыто в %1. "
                   u"Измените его там, сохраните книгу в формате Excel и нажмите «Завершить»."_s,
                   u"Excel-представление страницы открыто в %1. Измените его там и "
                   u"нажмите «Завершить»: сохранять книгу в %1 не нужно."_s);
    m_editingView = true;
}

void TCustomPageEditor::tbDeleteExcelViewClick() {
    m_view->Delete();
}

void TCustomPageEditor::tbCopyClick() {
    SetClipboardText(MatrixCopyText(*this));
}

void TCustomPageEditor::tbPasteClick() {
    PasteMatrixText(*this, ClipboardText());
}

void TCustomPageEditor::closeEvent(QCloseEvent* event) {
    if (m_sheet->Running()) {
        // Closing during an edit ends the edit; the page stays.
        event->ignore();
        Guard([&] { m_sheet->Finish(true); });
        return;
    }
    if (m_container.ModuleReadOnly()) {
        event->ignore();
        return;
    }
    if (m_closingByMain) {
        event->accept();
        return;
    }
    if (!AskYesNo(u"Удалить страницу из шаблона?"_s)) {
        event->ignore();
        return;
    }
    event->accept();
    m_closingByMain = true;
    m_container.DeletePage();
    m_container.ShowNote({});
}

} // namespace tessara::templates
