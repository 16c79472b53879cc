#include "sheet/editor/SheetTmpEditor.h"

#include "columnedit/model/ColumnList.h"
#include "framework/AxControlEx.h"
#include "framework/model/EditEvents.h"
#include "platform/api/ZorEditorTypes.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"
#include "platform/ui/Actions.h"
#include "platform/ui/DesktopSession.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "sheet/editor/MultiRowDlg.h"
#include "sheet/editor/SheetCommands.h"
#include "sheet/editor/SheetExternal.h"
#include "sheet/editor/SheetMainForm.h"
#include "sheet/editor/SheetOptions.h"
#include "sheet/editor/SheetPreview.h"
#include "sheet/editor/TableTools.h"
#include "sheet/editor/ToolGrid.h"
#include "sheet/model/F1Tools.h"
#include "sheet/model/RemapColumns.h"
#include "templates/ColumnsDialog.h"
#include "templates/FileQuestions.h"
#include "templates/HelpFiles.h"
#include "templates/TmplParamsDlg.h"
#include "templates/model/EditorTools.h"
#include "templates/model/StaticTemplate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessara::sheet {
namespace {

const QString EditorCaption = u"Редактор шаблонов"_s;
const QString WindowStateKey = u"Software\\tovena\\Tessara\\Editor\\Editor"_s;

bool IsClmName(const QString& name) {
    return name.endsWith(u".clm", Qt::CaseInsensitive);
}

/// Editor's plain notices carry a title of its own.
void ShowNotice(const QString& text) {
    MessageView(text, u"Сообщение (отчеты)"_s, MsgType::Plain);
}

/// Runs a handler of the book's events; its error is told with the event that raised it.
void HandleBookEvent(DispId event, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& error) {
        ShowNotice(u"Ошибка в обработчике (Формула Один):\r\n"_s + error.Message() +
                   u"\r\nКод события : "_s + QString::number(event));
    }
}

} // namespace

TSheetTmpEditor::TSheetTmpEditor(TSheetMainForm& main)
    : m_main(main),
      m_list(std::make_unique<templates::TCustomTemplateList>(TXLSTemplate::PageClass())),
      m_clm(templates::TClmPage{
          .control = [this] { return m_control; },
          .source = [this] { return Page() ? Page()->FileName : QString(); },
          .setSource = [this](const QString& source) { Page()->FileName = source; },
          .templateFileName = [this] { return m_fileName; },
          .project = [this] { return Page() ? Page()->Project : QString(); },
          .warningEnabled = [this](int warning) { return m_main.WarningEnabled(warning); },
          .refreshed = [this] { SetModified(true); },
          .showMessage = ShowNotice,
      }) {
    setObjectName(u"SheetTmpEditor"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(EditorCaption);
    auto* pCenter = new QWidget;
    pCenter->setObjectName(u"pCenter"_s);
    pCenter->setMinimumHeight(150);
    auto* centerLayout = new QVBoxLayout(pCenter);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    m_books = new QStackedWidget;
    m_books->setObjectName(u"PnlF1"_s);
    m_books->setMinimumHeight(100);
    CreateBooks();
    m_commands = std::make_unique<TSheetCommands>(*this);
    m_tools = std::make_unique<TTableTools>(*this, *m_commands->ToolBar());
    auto* pnlF1 = new QWidget;
    // Two buttons to a row, so that the sheet's tools fit beside it.
    Row{new TToolGrid(*m_commands->ToolBar(), 2), LayoutItem(m_books).Grow()}.Tight().AttachTo(
        pnlF1);
    auto* pnlEditor = new QWidget;
    pnlEditor->setObjectName(u"pnlEditor"_s);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(u"Splitter"_s);
    Split(splitter, {LayoutItem(pCenter).Grow(1), LayoutItem(pnlF1).Grow(2)}).AttachTo(pnlEditor);
    const templates::TParamsPanel params = templates::MakeParamsPanel(266, [] {});
    m_paramsPanel = params.panel;
    params.inspector->setEnabled(false);
    auto* paramsSplitter = m_paramsSplitter = new QSplitter(Qt::Horizontal);
    paramsSplitter->setObjectName(u"paramsSplitter"_s);
    auto* pnlWP = new QWidget;
    pnlWP->setObjectName(u"pnlWP"_s);
    Split(paramsSplitter, {params.panel, LayoutItem(pnlEditor).Grow()}).AttachTo(pnlWP);
    auto* cover = new QStackedWidget;
    cover->setObjectName(u"pnlCover"_s);
    cover->addWidget(pnlWP);
    m_preview = std::make_unique<TSheetPreview>(*this, *cover, *pnlWP);
    m_external = std::make_unique<TSheetExternal>(*this, *cover, *pnlWP, m_preview->Panel());
    Column{cover}.Tight().AttachTo(this);
    resize(1000, 640);
    splitter->setSizes({232, 408});
    m_options = std::make_unique<TSheetOptions>(*this, *params.inspector);
    // The option names are long: the inspector shows them whole, and the values beside them.
    TObjectInspector& inspector = *params.inspector;
    const int names = std::max(inspector.SplitPosition(), inspector.NamesWidth());
    inspector.SetSplitPosition(names);
    constexpr int ValuesWidth = 120;
    paramsSplitter->setSizes({names + ValuesWidth, std::max(width() - names - ValuesWidth, 100)});
    CreateColumnControl();
    if (TProperty* project = m_options->Item(u"Project"_s))
        project->SetPickList(FromCommaText(m_control->EnabledProjects()));
    centerLayout->addWidget(m_controlHost);
    m_controlHost->CreateWnd();
    ConnectColumnEvents();
    ConnectBooks();
    DisableControls();
    // Templates are written in Russian.
    LockXkbLayout(u"ru");
    m_inspector = &inspector;
    // Ctrl+F4 closes the page, as the closing question allows.
    MakeAction(this, {u"acCloseWindow", u"Закрыть", {}, u"Ctrl+F4"},
               [this] { CloseFromKeyboard(); });
    m_saver = new TFormSaver(this, WindowStateKey, foSaveSplitters);
    m_saver->OnSave = [this](TStream& stream) { FormSaverSaveForm(stream); };
    m_saver->OnLoad = [this](TStream& stream) { FormSaverLoadForm(stream); };
    m_saver->Load();
}

void TSheetTmpEditor::FormSaverSaveForm(TStream& stream) {
    stream.Write<qint32>(m_inspector->SplitPosition());
    stream.Write<qint32>(m_paramsPanel ? m_paramsPanel->width() : 0);
}

void TSheetTmpEditor::FormSaverLoadForm(TStream& stream) {
    const qint32 split = stream.Read<qint32>();
    const qint32 panel = stream.Read<qint32>();
    if (split > 0)
        m_inspector->SetSplitPosition(split);
    if (panel >= m_paramsPanel->minimumWidth() && panel < width()) {
        m_paramsPanel->resize(panel, m_paramsPanel->height());
        m_paramsSplitter->setSizes({panel, width() - panel});
    }
}

void TSheetTmpEditor::TakeCloseKey() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->systemMenu())
        return;
    const QKeySequence key(u"Ctrl+F4"_s);
    for (QAction* item : sub->systemMenu()->actions()) {
        QList<QKeySequence> keys = item->shortcuts();
        if (keys.removeAll(key) > 0)
            item->setShortcuts(keys);
    }
}

void TSheetTmpEditor::CloseFromKeyboard() {
    if (m_closing)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

TSheetTmpEditor::~TSheetTmpEditor() {
    // A panel shown in the parameters window goes with its page.
    if (m_paramsPanel && !isAncestorOf(m_paramsPanel))
        delete m_paramsPanel.data();
    m_bookConnections.clear();
    m_columnConnection.reset();
}

TXLSTemplate* TSheetTmpEditor::Page() const {
    return m_list->Count() > 0 ? static_cast<TXLSTemplate*>(m_list->GetTemplate(0)) : nullptr;
}

void TSheetTmpEditor::CreateBooks() {
    for (Ref<IF1Book>* book : {&m_shown, &m_spare}) {
        *book = CreateF1Book();
        (*book)->SetModified(false);
        (*book)->SetDefaultFontSize(8);
    }
    m_shownHost = CreateAxControl(m_books, m_shown);
    m_spareHost = CreateAxControl(m_books, m_spare);
    if (!m_shownHost || !m_spareHost)
        throw Exception(u"Не могу создать F1Book.\r\nЗарегистрируйте TTF16.ocx"_s);
    m_shownHost->setObjectName(u"ShownBook"_s);
    m_spareHost->setObjectName(u"SpareBook"_s);
    m_books->addWidget(m_shownHost);
    m_books->addWidget(m_spareHost);
    m_books->setCurrentWidget(m_shownHost);
    m_shownHost->CreateWnd();
    m_spareHost->CreateWnd();
}

void TSheetTmpEditor::CreateColumnControl() {
    m_control = templates::CreateZorEditor();
    m_controlHost = CreateAxControl(this, m_control);
    if (!m_controlHost)
        throw Exception(u"Не могу создать ZorEditor.\r\nЗарегистрируйте ZorEdit.ocx"_s);
    m_controlHost->setObjectName(u"ColumnHost"_s);
    m_control->InitProperties(enmXLC);
    m_control->SetEnabledMainTabs(Variant::Array({0, 1, 2, 3, 4, 5, 6}));
    m_control->SetEnableCheckCols(true);
    m_control->SetEnableFormulaParsing(true);
}

void TSheetTmpEditor::ConnectColumnEvents() {
    m_columnSink = MakeRef<TEditEvents>();
    TSheetCommands& commands = *m_commands;
    m_columnSink->OnChangeCol = [&commands](int col) { commands.ColumnChanged(col); };
    m_columnSink->OnInsertCol = [&commands](int col, bool& accept) {
        commands.InsertColumn(col, accept);
    };
    m_columnSink->OnDeleteCol = [&commands](int col) { commands.DeleteColumn(col); };
    m_columnSink->OnMoveCol = [&commands](int from, int to) { commands.MoveColumn(from, to); };
    m_columnSink->OnHideColumn = [&commands](int col, bool hidden) {
        commands.HideColumn(col, hidden);
    };
    m_columnSink->AfterChangeCol = [this](int) { RebuildDisplay(); };
    m_columnSink->OnGetProperty = [&commands](TxProperty prop, int col, Variant& value) {
        const Variant answer = commands.GetColumnProperty(prop, col);
        if (!answer.IsEmpty())
            value = answer;
    };
    m_columnSink->OnSetProperty = [&commands](TxProperty prop, const Variant& value, int col) {
        commands.SetColumnProperty(prop, value, col);
    };
    m_columnSink->OnParsingFormula = [&commands](int col, const Ref<IDispatch>& values) {
        commands.ParseFormula(col, values);
    };
    m_columnSink->BeforeReadCLMTemplate = [this] {
        // A page being made from a column-settings file reads that file itself.
        if (m_loadingClm.isEmpty())
            m_clm.BeforeReadCLMTemplate();
    };
    m_columnSink->OnModify = [this] { SetModified(true); };
    m_columnConnection =
        std::make_unique<TEventConnection>(m_control, IZorEditorEvents::Iid, m_columnSink);
}

void TSheetTmpEditor::ConnectBooks() {
    m_bookSink = MakeRef<TEventSink>();
    m_bookSink->On(F1BookEvent::SelChange, [this](std::span<Variant>) {
        HandleBookEvent(F1BookEvent::SelChange, [this] { m_commands->SelChange(); });
        return Variant();
    });
    for (const DispId event : {F1BookEvent::Change, F1BookEvent::FormatChange})
        m_bookSink->On(event, [this, event](std::span<Variant>) {
            HandleBookEvent(event, [this] { BookChanged(); });
            return Variant();
        });
    m_bookConnections.clear();
    for (const Ref<IF1Book>& book : {m_shown, m_spare})
        m_bookConnections.emplace_back(Ref<IUnknown>(book), IF1BookEvents::Iid, m_bookSink);
}

void TSheetTmpEditor::DisconnectBooks() {
    m_bookConnections.clear();
}

void TSheetTmpEditor::BookChanged() {
    if (m_busy)
        return;
    m_busy = true;
    m_shown->SetModified(false);
    m_spare->SetModified(false);
    SetModified(true);
    m_busy = false;
    // A drag or a paste changes many cells; the column editor reads the widths back once.
    if (!m_refreshPending) {
        m_refreshPending = true;
        QTimer::singleShot(0, this, [this] {
            m_refreshPending = false;
            Guard([this] {
                if (ColumnsActive())
                    m_control->RefreshCurrentColProps();
            });
        });
    }
}

void TSheetTmpEditor::ShowPageValues() {
    if (m_options)
        m_options->ShowValues();
}

void TSheetTmpEditor::SetFileName(const QString& name) {
    m_fileName = IsClmName(name) ? QString() : name;
    // File dialogs start beside the template.
    setWindowFilePath(QDir::isAbsolutePath(NativePath(m_fileName)) ? NativePath(m_fileName)
                                                                   : QString());
    setWindowTitle(m_fileName.isEmpty() ? EditorCaption : m_fileName);
    UpdateCaption();
}

void TSheetTmpEditor::UpdateCaption() {
    QString caption = windowTitle();
    if (caption.endsWith(u'*'))
        caption.chop(1);
    // The main window's own caption is the package's name; the maximised page adds its own.
    m_main.setWindowTitle(m_main.PackageFileName().isEmpty() ? EditorCaption
                                                             : m_main.PackageFileName());
    setWindowTitle(m_modified ? caption + u"*"_s : caption);
    m_main.UpdateToolButtons();
    m_main.ShowNote(ColumnsActive() ? m_control->CurrentNote() : QString());
}

void TSheetTmpEditor::SetModified(bool value) {
    if (m_main.ModuleReadOnly())
        value = false;
    m_modified = value;
    QString caption = windowTitle();
    if (const qsizetype star = caption.indexOf(u'*'); star >= 0)
        caption.remove(star, 1);
    setWindowTitle(value ? caption + u"*"_s : caption);
    if (value && m_main.Module())
        m_main.SetModuleModified(true);
    m_main.UpdateToolButtons();
}

bool TSheetTmpEditor::BookHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_shownHost || m_shownHost->isAncestorOf(focus));
}

bool TSheetTmpEditor::IsModified() const {
    return ColumnsActive() && m_modified;
}

void TSheetTmpEditor::Help() {
    try {
        if (!ColumnsActive())
            return templates::ShowHelp();
        const QWidget* focus = QApplication::focusWidget();
        const auto within = [focus](const QWidget* area) {
            return focus && area && (focus == area || area->isAncestorOf(focus));
        };
        if (within(m_books))
            return templates::ShowHelp(u"F1Sheet.htm"_s);
        if (m_paramsPanel && m_paramsPanel->isVisible() && within(m_inspector)) {
            const TProperty* current = m_inspector->Current();
            return templates::ShowHelp(current ? u"TemplateProperties.htm#"_s + current->Tab()
                                               : u"TemplateProperties.htm"_s);
        }
        templates::ShowHelp(m_control->GetHelpPath());
    } catch (const std::exception&) {
        templates::ShowHelp();
    }
}

bool TSheetTmpEditor::ColumnsActive() const {
    return m_control && Page() && m_control->ColumnsActive();
}

void TSheetTmpEditor::LoadTemplate(TXLSTemplate& page) {
    TXLSTemplate* own = Page();
    if (!own)
        own = static_cast<TXLSTemplate*>(m_list->FirstTemplate());
    if (&page != own)
        page.AssignTo(*own);
    DisconnectBooks();
    m_spareTable = nullptr;
    m_clm.ForgetClmRead();
    DisableControls();
    try {
        m_shown->ClearBook();
        m_control->SetInformation(own->Info);
        if (own->Project.isEmpty())
            own->Project = FromCommaText(m_control->EnabledProjects()).value(0);
        m_control->SetIniFileName(templates::ProgramIniFileName());
        m_control->SetProject(own->Project);
        own->Book()->SetTemplateMode(true);
        CopySheet(own->Book(), *m_shown, 1, {}, 1);
        m_readTable = own->Table()->Clone();
        const Ref<IZorTemplate> base = own->Page()->BaseTemplate();
        m_control->SetBaseTemplate(base);
        m_control->SetUseDerive(bool(base));
        m_control->SetZorTemplate(own->Page());
        m_control->LoadAuditInfo();
        m_commands->PageLoaded();
        m_options->ShowPage();
        RebuildDisplay();
        EnableControls();
    } catch (...) {
        DisableControls();
        ConnectBooks();
        throw;
    }
    m_shown->SetRepaintEnabled(true);
    ConnectBooks();
    m_shown->SetModified(false);
    m_spare->SetModified(false);
    SetModified(false);
}

void TSheetTmpEditor::SetUpNewPage(const QString& clmName) {
    TXLSTemplate& page = *static_cast<TXLSTemplate*>(m_list->FirstTemplate());
    const Ref<IF1Book>& book = page.Book();
    book->SetSheetName(1, u"Новый"_s);
    page.UseBox = page.UseBorder = page.BoldTotal = page.NeedStyle = true;
    page.AutoScale = page.LoadCaptionStyles = true;
    page.OneCrossCaption = page.StdRound = true;
    try {
        const Ref<IF1PageSetup> setup = book->PageSetup();
        setup->SetPaperSize(9);
        book->SetPageSetup(setup);
    } catch (const Exception&) {
        // a book without that paper keeps its own
    }
    book->SetPrintHeader(u"Страница &P из &N"_s);
    book->SetPrintFooter({});
    book->SetDefaultFontSize(8);
    page.FileName = clmName == templates::DefaultClm ? clmName : ExtractFileName(clmName);
}

void TSheetTmpEditor::LoadFile(const QString& fileName, bool asNew) {
    const QString name = fileName.trimmed();
    if (name != templates::DefaultClm && !FileExists(name))
        throw Exception(u"Файл \"%1\"не найден"_s.arg(name));
    const bool clm = IsClmName(name);
    // The settings named by a new page are looked for beside the file it was made from.
    m_loadingClm = clm ? name : QString();
    struct TLoaded {
        QString& name;
        ~TLoaded() { name.clear(); }
    } loaded{m_loadingClm};
    try {
        if (clm) {
            m_list->Clear();
            m_clmFolder = ExtractFilePath(name);
            SetUpNewPage(name);
            EnsurePageIdent();
        } else if (asNew) {
            m_list->LoadFromFiles(name);
        } else {
            auto list = std::make_unique<templates::TCustomTemplateList>(TXLSTemplate::PageClass());
            list->LoadFromFile(name);
            if (list->Count() == 0)
                list->FirstTemplate();
            m_list = std::move(list);
        }
        LoadTemplate(*static_cast<TXLSTemplate*>(m_list->FirstTemplate()));
        if (name != templates::DefaultClm)
            m_clmFolder = ExtractFilePath(name);
        if (clm && name != templates::DefaultClm) {
            m_control->LoadClmTemplate(name, {}, true, m_main.WarningEnabled(wrnxClmNotFound),
                                       false);
            Page()->Project = m_control->Project();
            m_options->Item(u"Project"_s)->SetValue(Page()->Project);
            if (const Ref clmTable = m_control->ClmTemplate();
                clmTable && Page()->Table()->Count() == 0) {
                Page()->Table()->Assign(clmTable);
                m_control->SetZorTemplate(Page()->Page());
                RebuildDisplay();
            }
        }
        if (!clm && !asNew)
            SetFileName(name);
    } catch (...) {
        DisableControls();
        throw;
    }
    SetModified(false);
}

int TSheetTmpEditor::StoreToTemplate(TXLSTemplate* target) {
    // An edit outside comes back first; one in the user's program goes on.
    m_external->EndExternalEditing(true);
    TXLSTemplate& page = *Page();
    EnsurePageIdent();
    DisconnectBooks();
    struct TReconnect {
        TSheetTmpEditor* window;
        ~TReconnect() { window->ConnectBooks(); }
    } reconnect{this};
    m_shown->EndEdit();
    m_commands->ShowAllTableColumns();
    m_control->ApplyUpdates();
    m_control->SaveAuditInfo();
    page.Info = m_control->Information();
    page.Project = m_control->Project();
    m_options->StoreToPage();
    CheckStyles();
    m_control->AutoHideColumns(m_main.WarningEnabled(wrnxAutoHide));
    const int flags = m_control->CheckColumnsEx();
    columnedit::KeepUneditedColumns(m_readTable, page.Table(), enmXLC);
    CopySheet(m_shown, *page.Book(), 1, {}, 1);
    page.Book()->SetTemplateMode(false);
    if (target && target != &page)
        page.AssignTo(*target);
    RebuildDisplay();
    // The rebuild wrote the columns back with the editor's defaults once more.
    columnedit::KeepUneditedColumns(m_readTable, page.Table(), enmXLC);
    return flags;
}

void TSheetTmpEditor::EnsurePageIdent() {
    // A derived template joins its parents' pages by these identifiers.
    if (TXLSTemplate* page = Page(); page && page->Page()->Ident().isEmpty())
        page->Page()->SetIdent(m_list->Templates()->UnusedPageIdent());
}

void TSheetTmpEditor::CheckStyles() {
    if (!m_main.WarningEnabled(wrnxStyles))
        return;
    TXLSTemplate& page = *Page();
    const Ref<IZorStorage> storage = CreateObject<IZorStorage>(CLSID_StylesStorage);
    QString report;
    const auto columns = page.Table()->Items();
    for (int i = 0; i < int(columns.size()); ++i) {
        try {
            const QString styleName = columns[i]->Style();
            const Ref<IZorStyle> style = styleName.isEmpty() ? nullptr : storage->Style(styleName);
            if (!style)
                continue;
            m_shown->SetSelection(page.Row, page.LeftCol + i, page.Row, page.LeftCol + i);
            const Ref<IF1CellFormat> format = m_shown->CellFormat();
            const QString mask = storage->NumberFormat(styleName);
            if (mask.isEmpty() || format->NumberFormat() == mask)
                continue;
            report += u"Формат колонки \"%1\" перекрывается форматом \"%2\"\r\n"_s.arg(
                columns[i]->Caption(), styleName);
            ApplyStyleToCellFormat(style, *format, *m_shown);
            format->SetNumberFormat(mask);
            m_shown->SetCellFormat(format);
        } catch (const Exception&) {
            // a style the book cannot take leaves that column as it is
        }
    }
    if (!report.isEmpty())
        ShowWarning(report);
}

bool TSheetTmpEditor::SaveToFile(const QString& name) {
    m_clmFolder = ExtractFilePath(name);
    if (name.endsWith(u".xlp", Qt::CaseInsensitive)) {
        m_main.SetPackageFileName(name);
        return m_main.miSavePackageClick();
    }
    if (name.endsWith(u".sts", Qt::CaseInsensitive)) {
        const std::unique_ptr<templates::TStaticList> list = NewStaticList();
        ExportToStatic(static_cast<templates::TStaticTemplate&>(*list->Add()));
        list->StoreAll();
        list->SaveToFile(name);
        return true;
    }
    const int flags = StoreToTemplate(Page());
    if (flags != 0 && m_main.WarningEnabled(wrnxCheckCols)) {
        m_main.Activate(*this);
        const QString question =
            u"%1%2Возможно в шаблоне(%3) присутствуют ошибки.%2Сохранить шаблон?"_s.arg(
                windowTitle(), u"\r\n"_s, templates::ScriptErrorPlacesText(flags));
        if (RussMessageDlg(question, MsgType::Warning, Button::Yes | Button::No) != Button::Yes)
            return false;
    }
    if (FileExists(name) &&
        !templates::AllowWritingReadOnly(name, m_main.WarningEnabled(wrnxReadOnly)))
        return false;
    m_list->StoreAll();
    m_list->SaveToFile(name);
    m_shown->SetModified(false);
    SetModified(false);
    SetFileName(name);
    return true;
}

bool TSheetTmpEditor::SaveAs() {
    TFileDialog dialog;
    dialog.filter = u"Шаблоны (*.xlc)|*.xlc|Шаблоны для статических данных (*.sts)|*.sts|"
                    u"Пакетные шаблоны (*.xlp)|*.xlp|Все файлы (*.*)|*.*"_s;
    dialog.defaultExt = u"*.xlc"_s;
    dialog.initialDir = m_clmFolder;
    const QString proposed = m_fileName.isEmpty() ? windowTitle().remove(u'*') : m_fileName;
    dialog.fileName = ChangeFileExt(proposed, u".xlc"_s);
    dialog.confirmOverwrite = false;
    dialog.extensionOfFilter = [](int index) {
        return index == 2 ? u".sts"_s : index == 3 ? u".xlp"_s : u".xlc"_s;
    };
    QString chosen = dialog.Save();
    if (chosen.isEmpty())
        return false;
    if (dialog.filterIndex == 2)
        chosen = ChangeFileExt(chosen, u".sts"_s);
    if (FileExists(chosen) && !templates::ConfirmReplace(chosen))
        return false;
    return SaveToFile(chosen);
}

bool TSheetTmpEditor::CanClose() {
    // What was changed outside comes back first, so that the question knows of it.
    m_external->EndExternalEditing(false);
    if (!IsModified())
        return true;
    m_main.Activate(*this);
    m_closing = true;
    const Button answer = AskYesNoCancel(templates::SaveChangesQuestion);
    m_closing = false;
    if (answer == Button::No)
        return true;
    if (answer != Button::Yes)
        return false;
    // Only a save that wrote the file lets the window go.
    return m_main.miSaveClick() && !IsModified();
}

void TSheetTmpEditor::CloseQuietly() {
    m_modified = false;
    // The settings window showed this page's panel: it goes with the page.
    const bool paramsShown = m_paramsPanel->parentWidget() != m_paramsSplitter;
    TakeBackParams();
    if (paramsShown)
        m_main.CloseParams();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWidget(nullptr);
        setParent(nullptr);
        sub->deleteLater();
    }
    deleteLater();
}

void TSheetTmpEditor::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_closing)
        return;
    // A close while the preview is shown ends only the preview.
    if (m_preview->IsShown()) {
        m_preview->ClosePreview();
        return;
    }
    // A close while the sheet is edited outside takes it back; the window stays.
    if (m_external->IsEditing()) {
        m_external->EndExternalEditing(false);
        return;
    }
    Guard([&] {
        if (CanClose()) {
            CloseQuietly();
            QTimer::singleShot(0, &m_main, [main = &m_main] { main->UpdateToolButtons(); });
        }
    });
}

void TSheetTmpEditor::TakeBackParams() {
    if (m_paramsPanel->parentWidget() != m_paramsSplitter)
        m_paramsSplitter->insertWidget(0, m_paramsPanel);
    m_paramsPanel->hide();
}

void TSheetTmpEditor::EnableControls() {
    m_commands->EnableButtons(true);
    m_tools->EnableButtons(true);
    UpdateCaption();
}

void TSheetTmpEditor::DisableControls() {
    m_commands->EnableButtons(false);
    m_tools->EnableButtons(false);
    UpdateCaption();
}

void TSheetTmpEditor::FormActivate() {
    if (ColumnsActive())
        EnableControls();
    else
        DisableControls();
}

void TSheetTmpEditor::Refresh() {
    SetModified(true);
    DisconnectBooks();
    struct TReconnect {
        TSheetTmpEditor* window;
        ~TReconnect() { window->ConnectBooks(); }
    } reconnect{this};
    m_clm.Refresh();
}

void TSheetTmpEditor::CheckTemplate() {
    if (const int flags = m_control->CheckColumns(); flags != 0)
        RussMessageDlg(u"%1%2Возможно в шаблоне(%3) присутствуют ошибки."_s.arg(
                           windowTitle(), u"\r\n"_s, templates::ScriptErrorPlacesText(flags)),
                       MsgType::Warning, Button::Yes);
    else
        RussMessageDlg(u"%1%2Ошибок в шаблоне не найдено."_s.arg(windowTitle(), u"\r\n"_s),
                       MsgType::Information);
}

void TSheetTmpEditor::RebuildColumns() {
    m_control->ApplyUpdates();
    TXLSTemplate& page = *Page();
    TProperty* hideData = m_options->Item(u"HideData"_s);
    TProperty* filter = m_options->Item(u"Filter"_s);
    TProperty* preFilter = m_options->Item(u"PreFilter"_s);
    TProperty* stdCaption = m_options->Item(u"StdCaption"_s);
    const Ref<ITableInfoX> table = page.Table();
    int options = table->Options();
    options = stdCaption->Checked() ? options | (1 << templates::OptionBit::StdCaption)
                                    : options & ~(1 << templates::OptionBit::StdCaption);
    table->SetOptions(options);
    const Ref<ITableInfoX> columns =
        templates::RunColumnsDialog(m_columnsDialog, table, m_control->Mapper(),
                                    {.hideData = hideData->Checked(),
                                     .filter = filter->Value(),
                                     .preFilter = preFilter->Value()});
    if (!columns)
        return;
    SetModified(true);
    // Each sheet column goes where its column went; one that the dialog dropped goes.
    TColumnMap map;
    for (const Ref<IColumnInfoX>& column : table->Items())
        map.push_back(columns->IndexOf(column->Name()));
    DisconnectBooks();
    struct TReconnect {
        TSheetTmpEditor* window;
        ~TReconnect() { window->ConnectBooks(); }
    } reconnect{this};
    m_spare->ClearBook();
    RemapTableColumns(map, {page.LeftCol, page.FirstCopyRow(), page.RightCol(), page.LastCopyRow()},
                      *m_spare, m_shown);
    SwapBooks();
    hideData->SetChecked(columns->Options() & HideDataOption);
    filter->SetValue(columns->Filter());
    preFilter->SetValue(columns->PreFilter());
    stdCaption->SetChecked(columns->Options() & (1 << templates::OptionBit::StdCaption));
    table->Assign(columns);
    m_control->SetZorTemplate(page.Page());
    RebuildDisplay();
}

void TSheetTmpEditor::RebuildDisplay() {
    const bool modified = m_modified;
    m_commands->Construct();
    m_modified = modified;
}

void TSheetTmpEditor::SwapBooks() {
    std::swap(m_shown, m_spare);
    std::swap(m_shownHost, m_spareHost);
    m_books->setCurrentWidget(m_shownHost);
    m_shown->SetRepaintEnabled(true);
    CopyPageSetup(*m_spare, *m_shown);
    m_shown->SetTemplateMode(m_spare->TemplateMode());
    m_shown->SetCopiedOption(m_spare->CopiedOption());
    if (m_shown->SheetName(1) != m_spare->SheetName(1)) {
        const QString name = m_spare->SheetName(1);
        m_spare->SetSheetName(1, MakeUniqueSheetName(*m_spare, name + u"~"_s));
        m_shown->SetSheetName(1, name);
    }
    m_spareTable = nullptr;
    if (const TXLSTemplate* page = Page()) {
        m_spareTable = CreateObject<ITableInfoX>(CLSID_TableInfo);
        m_spareTable->Assign(page->Table());
    }
}

void TSheetTmpEditor::UndoRearrangement() {
    const Ref<ITableInfoX> back = m_spareTable;
    SwapBooks();
    TXLSTemplate* page = Page();
    if (!back || !page)
        return;
    page->Table()->Assign(back);
    m_control->SetZorTemplate(page->Page());
    RebuildDisplay();
}

} // namespace tessara::sheet

namespace tessara::sheet {

std::unique_ptr<templates::TStaticList> NewStaticList() {
    return std::make_unique<templates::TStaticList>([](const Ref<IZorTemplate>& page) {
        return std::make_unique<templates::TStaticTemplate>(page, templates::TModelLevel::Belts);
    });
}

void TSheetTmpEditor::ExportToStatic(templates::TStaticTemplate& page) {
    StoreToTemplate(nullptr);
    page.Page()->Assign(Page()->Page());
    page.Page()->ClearContent();
    page.Page()->TableInfo()->Assign(m_control->Template());
    // Formulas of the sheet arrive in the stub as scripts.
    for (const Ref<IColumnInfoX>& column : page.Page()->TableInfo()->Items())
        if (column->Kind() == ColumnKind::Formula)
            column->SetKind(ColumnKind::Script);
    page.Load();
    TMultiRowDlg rows(this);
    rows.FirstCol = Page()->LeftCol;
    rows.RowCount = Page()->TableRowCount;
    rows.FirstRow = Page()->Row;
    rows.Book = m_shown;
    rows.ColumnEditor = m_control;
    rows.Columns = m_control->Template();
    const Ref<IZorStratum> stub = page.GetStubStratum();
    rows.FillStaticSheet(stub);
    page.SetTableRowCount(stub->RowCount());
    page.PageName = ExtractFileName(
        ChangeFileExt(m_fileName.isEmpty() ? windowTitle().remove(u'*') : m_fileName, {}));
    page.PageHidden = false;
}

} // namespace tessara::sheet
