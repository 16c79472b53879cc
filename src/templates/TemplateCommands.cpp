#include "templates/TemplateCommands.h"

#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/grid/CoolGrid.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Guard.h"
#include "templates/CustomContainer.h"
#include "templates/CustomPageEditor.h"
#include "templates/EventsProcsDlg.h"
#include "templates/MacroButtonsDlg.h"
#include "templates/Preview.h"
#include "templates/ProcsButtonsDlg.h"
#include "templates/TemplateFiles.h"
#include "templates/model/EditorTools.h"

#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QToolBar>

namespace tessara::templates {

TTemplateCommands::TTemplateCommands(TCustomContainer& main)
    : QObject(&main), m_main(main), m_pageOrder(new QMenu(&main)),
      m_macroBar(MakeToolBar(u"tbCustom")) {
    setObjectName(u"TemplateCommands"_s);
    m_pageOrder->setObjectName(u"PageOrderMenu"_s);
    m_pageOrder->installEventFilter(this);
    OpnTmpl = {.filter = u"Шаблоны (*.sts)|*.sts"_s};
    QAction* tbJoinTemplates = MakeAction(
        &main, {u"tbJoinTemplates", u"Добавить страницы к текущему шаблону", u"list-add"},
        [this] { tbJoinTemplatesClick(); });
    QAction* tbButtons = MakeAction(&main, {u"tbButtons", u"Кнопки в отчете", u"run-build"},
                                    [this] { miButtonsClick(); });
    QAction* tbEvents =
        MakeAction(&main, {u"tbEvents", u"Общие события шаблона", u"view-calendar-tasks"},
                   [this] { tbEventsClick(); });
    QAction* tbSortPages =
        MakeAction(&main, {u"tbSortPages", u"Настройка порядка страниц", u"view-sort-ascending"},
                   [this] { tbSortPagesClick(); });
    tbSortPages->setEnabled(main.ActiveEditor() != nullptr);
    QToolBar* bar = main.MainToolBar();
    bar->insertAction(main.Action(u"miSaveAs"), tbJoinTemplates);
    QAction* separator = bar->addSeparator();
    bar->addActions({tbButtons, tbEvents, tbSortPages});
    // A program that hides all three loses their separator too.
    for (QAction* command : {tbButtons, tbEvents, tbSortPages}) {
        QObject::connect(command, &QAction::visibleChanged, separator,
                         [separator, tbButtons, tbEvents, tbSortPages] {
                             separator->setVisible(tbButtons->isVisible() ||
                                                   tbEvents->isVisible() ||
                                                   tbSortPages->isVisible());
                         });
    }
    QAction* miButtons = MakeAction(&main, {u"miButtons", u"Кнопки в отчете", u"run-build"},
                                    [this] { miButtonsClick(); });
    if (auto* miSettings = main.findChild<QMenu*>(u"miSettings"_s))
        miSettings->addAction(miButtons);
    // The commands live as long as the window, so the hook never outlives them.
    main.OnCheckTemplateScripts = [this] { CheckTemplateScripts(); };
    auto* folder = new QAction(&main);
    folder->setObjectName(u"MacrosFolderMenuItem"_s);
    folder->setEnabled(false);
    QAction* miMacros =
        MakeAction(&main, {u"MacrosMenuItem", u"&Кнопки..."}, [this] { MacrosMenuItemClick(); });
    QMenu* miMacro = MakeMenu(&main, u"miMacro", u"Макросы"_s, {miMacros, folder});
    QObject::connect(miMacro, &QMenu::aboutToShow, this, [folder] {
        folder->setText(u"Путь к файлам макросов | %1/%2"_s.arg(ProgramFolder(), MacroFolder()));
    });
    const QList<QAction*> menus = main.menuBar()->actions();
    main.menuBar()->insertMenu(menus.value(3), miMacro);
    main.addToolBar(m_macroBar);
    RebuildMacroButtons();
}

TTemplateCommands::~TTemplateCommands() {
    m_pageOrder->removeEventFilter(this);
}

void TTemplateCommands::tbJoinTemplatesClick() {
    const QStringList files = OpnTmpl.OpenSeveral();
    if (!files.isEmpty())
        JoinTemplates(files);
}

void TTemplateCommands::JoinTemplates(const QStringList& files) {
    TStaticList joined([](const Ref<IZorTemplate>& page) {
        return std::make_unique<TStaticTemplate>(page, TModelLevel::Basic);
    });
    joined.Templates()->SetReading(-1);
    // Pages joined from the files before one that cannot be read stay, and are to be saved.
    const int before = m_main.Templates().Count();
    auto mark = qScopeGuard([&] {
        if (m_main.Templates().Count() > before)
            m_main.SetModified(true);
    });
    for (const QString& file : files) {
        joined.Clear();
        joined.LoadFromFile(file);
        for (int j = 0; j < joined.Count(); ++j) {
            TCustomTemplate* page = m_main.Templates().Add();
            joined[j]->AssignTo(*page);
            m_main.AddPage(page, page->PageName);
        }
    }
    mark.dismiss();
    m_main.SetModified(true);
}

void TTemplateCommands::tbSortPagesClick() {
    m_pageOrder->clear();
    for (int i = 0; i < m_main.Templates().Count(); ++i) {
        QAction* item = m_pageOrder->addAction(m_main.Templates()[i]->PageName);
        item->setData(i);
        QObject::connect(item, &QAction::triggered, this, [this, i] {
            Guard([&] {
                if (TCustomPageEditor* page = m_main.FindPageWindow(i))
                    m_main.ActivatePage(*page);
            });
        });
    }
    m_pageOrder->popup(QCursor::pos());
}

void TTemplateCommands::PagesExchanged(int from, int to) {
    m_main.Templates().Exchange(from, to);
    m_main.SetModified(true);
}

bool TTemplateCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pageOrder)
        return false;
    const auto itemAt = [&](QEvent* mouse) {
        const QAction* item =
            m_pageOrder->actionAt(static_cast<QMouseEvent*>(mouse)->position().toPoint());
        return item ? item->data().toInt() : -1;
    };
    if (event->type() == QEvent::MouseButtonPress) {
        m_dragFrom = itemAt(event);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const int from = std::exchange(m_dragFrom, -1);
        const int to = itemAt(event);
        if (from >= 0 && to >= 0 && from != to) {
            m_pageOrder->close();
            Guard([&] { PagesExchanged(from, to); });
            return true;
        }
    }
    return false;
}

TProcsButtonsDlg& TTemplateCommands::GetButtonsDlg() {
    if (!m_buttonsDlg)
        m_buttonsDlg = std::make_unique<TProcsButtonsDlg>(&m_main);
    m_buttonsDlg->SetReadOnly(m_main.ModuleReadOnly());
    return *m_buttonsDlg;
}

TEventsProcsDlg& TTemplateCommands::GetEventsDlg() {
    if (!m_eventsDlg)
        m_eventsDlg = std::make_unique<TEventsProcsDlg>(&m_main);
    m_eventsDlg->SetReadOnly(m_main.ModuleReadOnly());
    return *m_eventsDlg;
}

TMacroButtonsDlg& TTemplateCommands::GetMacroButtonsDlg() {
    if (!m_macroDlg)
        m_macroDlg = std::make_unique<TMacroButtonsDlg>(&m_main, this);
    m_macroDlg->Grid().SetReadOnly(m_main.ModuleReadOnly());
    return *m_macroDlg;
}

void TTemplateCommands::miButtonsClick() {
    if (!GetButtonsDlg().Execute(m_main.Templates().GetButtons(), false))
        return;
    m_main.ButtonsChanged = true;
    m_main.SetModified(true);
}

void TTemplateCommands::tbEventsClick() {
    if (!GetEventsDlg().Execute(m_main.Templates().Templates()->Events(), false))
        return;
    m_main.EventsChanged = true;
    m_main.SetModified(true);
}

void TTemplateCommands::CheckTemplateScripts() {
    const Ref<IVariables>& buttons = m_main.Templates().GetButtons();
    if (buttons->Count() > 0 && m_main.ButtonsChanged &&
        !GetButtonsDlg().CheckScripts(buttons).isEmpty()) {
        m_main.ErrorReport += u"  Ошибки в скриптах кнопок отчета\r\n"_s;
        m_main.NoErrors = false;
    }
    if (m_main.EventsChanged &&
        !GetEventsDlg().CheckScripts(m_main.Templates().Templates()->Events()).isEmpty()) {
        m_main.ErrorReport += u"  Ошибки в скриптах общих событий"_s;
        m_main.NoErrors = false;
    }
}

void TTemplateCommands::RebuildMacroButtons() {
    m_macros.Load(MacroListFileName());
    RebuildButtons();
}

void TTemplateCommands::RebuildButtons() {
    QToolBar& bar = *m_macroBar;
    bar.clear();
    QList<QIcon> pictures;
    try {
        pictures = CreateDataShow()->ButtonPictures();
    } catch (const std::exception&) {
        // Without the viewer's pictures every macro shows the same one.
    }
    struct TButton {
        int image;
        int order;
        QString file;
        QString hint;
    };
    std::vector<TButton> buttons;
    const Ref<IVariables>& list = m_macros.Variables();
    for (int i = 0; i < list->Count(); ++i) {
        const Ref entry = As<IVariables>(list->ValueAt(i).ToObject());
        if (!entry)
            continue;
        buttons.push_back({entry->Value(u"Image"_s).ToInt(), entry->Value(u"order"_s).ToInt(),
                           entry->Value(u"Script"_s).ToString(),
                           entry->Value(u"Hint"_s).ToString()});
    }
    std::ranges::stable_sort(buttons, {}, &TButton::order);
    for (const TButton& button : buttons) {
        const QIcon picture = pictures.value(button.image);
        QAction* action =
            bar.addAction(picture.isNull() ? QIcon::fromTheme(u"system-run"_s) : picture,
                          button.hint.isEmpty() ? button.file : button.hint);
        action->setToolTip(action->text());
        QObject::connect(action, &QAction::triggered, this, [this, file = button.file] {
            Guard([&] { RunMacro(this, file, TMacroMode::Run); });
        });
    }
    // An empty bar would still take a band of its own below the main one.
    bar.setVisible(!buttons.empty());
}

void TTemplateCommands::MacrosMenuItemClick() {
    const QString file = MacroListFileName();
    m_macros.Load(file);
    if (!GetMacroButtonsDlg().Execute(m_macros))
        return;
    RebuildButtons();
    if (!IsFileWritable(file, false))
        throw Exception(u"Файл \"%1\" разрешен только для чтения"_s.arg(file));
    m_macros.Save(file, true);
}

QString TTemplateCommands::TemplateFileName() const {
    return m_main.FileName();
}

bool TTemplateCommands::TemplateModified() const {
    return m_main.Modified();
}

void TTemplateCommands::SaveTemplate() {
    m_main.Files().Save(false);
}

void TTemplateCommands::WriteCopy(const QString& copy) {
    const bool modified = m_main.Modified();
    m_main.SaveToFile(copy);
    m_main.SetModified(modified);
}

void TTemplateCommands::ReadCopy(const QString& copy) {
    m_main.Files().ReloadFromFile(copy);
    m_main.SetModified(true);
    if (TCustomPageEditor* first = m_main.FindPageWindow(0))
        m_main.ActivatePage(*first);
}

} // namespace tessara::templates
