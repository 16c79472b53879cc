#include "host/zorhost/HostWindow.h"

#include "platform/api/TemplateStorage.h"
#include "platform/com/Activation.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QScreen>
#include <QToolBar>

namespace tessara::host {
namespace {

const QString Filter = u"Шаблоны (*.xlm *.xlc *.sts)|*.xlm;*.xlc;*.sts|Все файлы (*.*)|*.*"_s;

QString PropertyName(TxProperty property) {
    return QString::number(int(property));
}

} // namespace

THostWindow::THostWindow() : lbEvents(Make<QListWidget>(u"lbEvents")) {
    setObjectName(u"HostWindow"_s);
    m_host = new TAxControl(this, CLASS_ZorEditor);
    setCentralWidget(m_host);
    m_editor = As<IZorEditor>(m_host->GetOleObjectVariant().ToObject());
    m_editor->SetProject(QString());
    m_editor->InitProperties(enmXLC);
    m_editor->SetEnableHideCols(true);
    m_editor->SetEnableCheckCols(true);
    ConnectEvents();

    // Both open commands share one dialog, so that the second starts where the first ended.
    m_openDialog =
        std::make_shared<TFileDialog>(TFileDialog{.title = u"Открыть шаблон"_s, .filter = Filter});
    const auto open = m_openDialog;
    QToolBar* bar = MakeToolBar(
        u"tbHost",
        {MakeAction(this,
                    {.name = u"acOpen",
                     .text = u"&Открыть...",
                     .icon = u"document-open",
                     .shortcut = u"Ctrl+O"},
                    [this, open] {
                        const QString path = open->Open();
                        if (!path.isEmpty())
                            OpenFile(path);
                    }),
         MakeAction(this,
                    {.name = u"acBase", .text = u"&Базовый шаблон...", .icon = u"document-import"},
                    [this, open] {
                        const QString path = open->Open();
                        if (path.isEmpty())
                            return;
                        m_baseTemplates = CreateObject<IZorTemplates>(CLSID_Templates);
                        m_baseTemplates->LoadFromFile(path);
                        m_editor->SetUseDerive(true);
                        m_editor->SetBaseTemplate(m_baseTemplates->Item(0));
                        Log(u"базовый шаблон: "_s + path);
                    }),
         MakeAction(
             this,
             {.name = u"acClm", .text = u"&Настройки колонок...", .icon = u"view-list-details"},
             [this] {
                 // The chosen names are looked for in the editor's clm folder, then beside the
                 // page: without the first, the dialog opens in the second.
                 QString folder = m_editor->RealClmTemplatePath();
                 if (!QFileInfo(NativePath(folder)).isDir() && !m_path.isEmpty())
                     folder = ExtractFilePath(m_path);
                 const QString sources = As<ITemplateStorage>(CreateObject(CLASS_TemplateStorage))
                                             ->SelectSourceIn(txsFile, QString(), folder);
                 if (sources.trimmed().isEmpty())
                     return;
                 Log(u"настройки колонок: "_s +
                     m_editor->LoadClmTemplate(sources, m_path, false, true, false));
             }),
         MakeAction(this,
                    {.name = u"acApply",
                     .text = u"&Применить",
                     .icon = u"dialog-ok-apply",
                     .shortcut = u"Ctrl+Return"},
                    [this] {
                        m_editor->ApplyUpdates();
                        Log(u"изменения применены"_s);
                    }),
         MakeAction(this,
                    {.name = u"acCheck", .text = u"Про&верка", .icon = u"tools-check-spelling"},
                    [this] {
                        const QString report = m_editor->CheckColumnsText();
                        ShowText(u"Проверка колонок"_s,
                                 report.isEmpty() ? u"Ошибок не найдено."_s : report);
                    }),
         MakeAction(this,
                    {.name = u"acSave",
                     .text = u"&Сохранить",
                     .icon = u"document-save",
                     .shortcut = u"Ctrl+S"},
                    [this] { Save(); })});
    addToolBar(bar);
    auto* dock = new QDockWidget(u"События редактора"_s, this);
    dock->setObjectName(u"dkEvents"_s);
    dock->setWidget(lbEvents);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    // A small or scaled screen gets a window that fits it.
    if (const QScreen* shown = screen())
        resize(QSize(1100, 800).boundedTo(shown->availableGeometry().size() * 9 / 10));
    else
        resize(1100, 800);
    // The events are a few lines under the control, which keeps the room.
    resizeDocks({dock}, {height() / 6}, Qt::Vertical);
    UpdateTitle();
}

THostWindow::~THostWindow() {
    m_connection.reset();
}

void THostWindow::ConnectEvents() {
    m_sink->OnInsertCol = [this](int col, bool&) { Log(u"OnInsertCol(%1)"_s.arg(col)); };
    m_sink->OnDeleteCol = [this](int col) { Log(u"OnDeleteCol(%1)"_s.arg(col)); };
    m_sink->OnMoveCol = [this](int col, int to) { Log(u"OnMoveCol(%1, %2)"_s.arg(col).arg(to)); };
    m_sink->OnHideColumn = [this](int col, bool hidden) {
        Log(u"OnHideColumn(%1, %2)"_s.arg(col).arg(hidden ? u"да"_s : u"нет"_s));
    };
    m_sink->AfterChangeCol = [this](int col) { Log(u"AfterChangeCol(%1)"_s.arg(col)); };
    m_sink->OnChangeCol = [this](int col) { statusBar()->showMessage(u"Колонка %1"_s.arg(col)); };
    m_sink->OnSetProperty = [this](TxProperty property, const Variant& value, int col) {
        Log(u"OnSetProperty(%1, \"%2\", %3)"_s.arg(PropertyName(property), value.ToString())
                .arg(col));
    };
    m_sink->BeforeReadCLMTemplate = [this] { Log(u"BeforeReadCLMTemplate"_s); };
    m_sink->OnModify = [this] {
        if (!m_modified) {
            m_modified = true;
            UpdateTitle();
        }
    };
    m_connection = std::make_unique<TEventConnection>(m_editor, IZorEditorEvents::Iid, m_sink);
}

void THostWindow::Log(const QString& line) {
    lbEvents->addItem(line);
    lbEvents->scrollToBottom();
}

void THostWindow::UpdateTitle() {
    setWindowTitle((m_path.isEmpty() ? u"Новая страница"_s : ExtractFileName(m_path)) +
                   (m_modified ? u" *"_s : QString()) + u" - Страница отчета"_s);
}

void THostWindow::OpenFile(const QString& path) {
    const Ref<IZorTemplates> templates = CreateObject<IZorTemplates>(CLSID_Templates);
    if (FileExists(path))
        templates->LoadFromFile(path);
    if (templates->Count() == 0)
        templates->Add();
    m_templates = templates;
    m_path = path;
    // A page opened from the command line is the first place to look for its neighbours.
    if (m_openDialog->fileName.isEmpty() && !path.isEmpty())
        m_openDialog->initialDir = ExtractFilePath(QFileInfo(path).absoluteFilePath());
    m_editor->SetZorTemplate(templates->Item(0));
    m_editor->LoadAuditInfo();
    m_modified = false;
    UpdateTitle();
    Log(u"открыт "_s + path);
}

void THostWindow::Save() {
    if (!m_templates)
        return;
    if (m_path.isEmpty()) {
        TFileDialog dialog{
            .title = u"Сохранить шаблон"_s, .filter = Filter, .defaultExt = u"xlm"_s};
        m_path = dialog.Save();
        if (m_path.isEmpty())
            return;
    }
    m_editor->ApplyUpdates();
    m_editor->SaveAuditInfo();
    m_templates->SaveToFile(m_path);
    m_modified = false;
    UpdateTitle();
    Log(u"сохранен "_s + m_path);
}

void THostWindow::closeEvent(QCloseEvent* event) {
    if (m_modified) {
        const Button answer = AskYesNoCancel(u"Сохранить изменения?"_s);
        if (answer == Button::Cancel) {
            event->ignore();
            return;
        }
        if (answer == Button::Yes && !Guard([this] { Save(); })) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace tessara::host
