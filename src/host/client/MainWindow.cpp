#include "host/client/MainWindow.h"

#include "host/client/PageView.h"
#include "host/client/Seed.h"
#include "platform/com/Activation.h"
#include "platform/core/Installation.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

namespace tessara::host {
namespace {

/// Tree items carry the page's identifier; workplaces carry none.
constexpr int PageRole = Qt::UserRole;

const QString Placeholder = u"Выберите страницу рабочего места."_s;

} // namespace

std::vector<TServiceSection> ServiceSections() {
    std::vector<TServiceSection> sections;
    const TIniFile ini = LoadModuleIni(u"ZepHost.ini"_s);
    for (const QString& caption : ini.ReadSection(u"Секции"))
        sections.push_back({caption, ini.ReadString(u"Секции", caption)});
    return sections;
}

TZepHostWindow::TZepHostWindow()
    : m_project(MakeRef<THostProject>()), tvWorkplaces(Make<QTreeWidget>(u"tvWorkplaces")),
      m_stack(Make<QStackedWidget>(u"pnPages")),
      lbPlaceholder(Make<QLabel>(u"lbPlaceholder", Placeholder)) {
    setObjectName(u"ZepHostWindow"_s);
    setWindowTitle(u"Зеп - рабочее место"_s);
    // Every store is written through the project's own connection to it, in one transaction:
    // a new home is seeded with a commit for each store instead of one for each item.
    const Ref<IRegistry> registry = As<IRegistry>(m_project);
    const auto seedRegistry = [&](auto&& seed) {
        if (registry)
            InTransaction(*registry, seed);
        else
            seed();
    };
    seedRegistry([&] {
        THostData data(m_project->Store());
        InTransaction(data.Database(), [&] {
            SeedHost(data, registry.Get());
            SeedReportTools(data, registry.Get());
            SeedExampleFiles(data);
        });
        if (registry)
            Guard([&] { SeedRegistry(*registry); });
    });
    if (registry) {
        THostData data(m_project->Store());
        RecordSeedDone(data);
    }
    tvWorkplaces->setHeaderLabel(u"Рабочие места"_s);
    tvWorkplaces->setMinimumWidth(220);
    lbPlaceholder->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(lbPlaceholder);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvWorkplaces);
    splitter->addWidget(m_stack);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 740});
    setCentralWidget(splitter);
    BuildMenus();
    m_project->SetProjectManager(m_bars);
    m_project->SetProgress(m_progress);
    m_project->Config().OnCommitted = [this] { PostReload(); };
    QObject::connect(tvWorkplaces, &QTreeWidget::currentItemChanged, this,
                     [this] { Guard([this] { TreeChanged(); }); });
    Reload();
    UpdateActions(); // nothing to execute before a page is chosen
    resize(1000, 680);
}

TZepHostWindow::~TZepHostWindow() {
    CloseSections();
}

void TZepHostWindow::BuildMenus() {
    miExecute = MakeAction(this,
                           {.name = u"miExecute",
                            .text = u"&Выполнить",
                            .icon = u"media-playback-start",
                            .shortcut = u"F9"},
                           [this] {
                               if (m_current && m_current->CanExecute())
                                   m_current->Execute();
                               UpdateActions();
                           });
    QAction* miExit =
        MakeAction(this, {.name = u"miExit", .text = u"В&ыход", .icon = u"application-exit"},
                   [this] { close(); });
    QMenu* mnSection = MakeMenu(this, u"mnSection", u"&Секция"_s, {miExecute, Separator, miExit});
    QObject::connect(mnSection, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    menuBar()->addMenu(mnSection);

    QMenu* mnSections = MakeMenu(this, u"mnSections", u"С&екции"_s);
    int index = 0;
    for (const TServiceSection& section : ServiceSections())
        mnSections->addAction(
            MakeAction(this, {.name = u"miSection%1"_s.arg(++index), .text = section.Caption},
                       [this, section] { OpenService(section); }));
    if (mnSections->isEmpty())
        mnSections->setEnabled(false);
    QMenu* mnService = MakeMenu(this, u"mnService", u"С&ервис"_s, {mnSections->menuAction()});
    menuBar()->addMenu(mnService);

    QToolBar* tbMain = MakeToolBar(u"tbMain", {miExecute});
    tbMain->setWindowTitle(u"Главная"_s);
    addToolBar(tbMain);
    QToolBar* tbSection = MakeToolBar(u"tbSection");
    tbSection->setWindowTitle(u"Секция"_s);
    addToolBar(tbSection);

    m_bars = MakeRef<TSectionBars>(*menuBar(), *mnService->menuAction(), *tbSection, *statusBar());
    m_progress = MakeRef<THostProgress>(*statusBar());
}

void TZepHostWindow::Reload() {
    m_config = THostConfiguration::Read(m_project->Config());
    // Pages that are gone close, except the one on screen, which stays until it is left.
    for (auto each = m_pages.begin(); each != m_pages.end();) {
        if (!m_config.FindPage(each->first) && each->second != m_current) {
            delete each->second;
            each = m_pages.erase(each);
        } else {
            ++each;
        }
    }
    FillTree();
}

void TZepHostWindow::FillTree() {
    m_filling = true;
    tvWorkplaces->clear();
    QTreeWidgetItem* current = nullptr;
    for (const TWorkplace& workplace : m_config.Workplaces()) {
        auto* place = new QTreeWidgetItem(tvWorkplaces, {workplace.Name});
        place->setIcon(0, Icon(u"user-desktop"));
        for (const TPage& page : m_config.PagesOf(workplace.Id)) {
            auto* item = new QTreeWidgetItem(place, {page.Name});
            item->setData(0, PageRole, page.Id);
            item->setIcon(0, Icon(u"document-properties"));
            if (m_current && m_current->PageId() == page.Id)
                current = item;
        }
    }
    if (QTreeWidgetItem* first = tvWorkplaces->topLevelItem(0))
        first->setExpanded(true);
    if (current) {
        current->parent()->setExpanded(true);
        tvWorkplaces->setCurrentItem(current);
    }
    m_filling = false;
}

void TZepHostWindow::PostReload() {
    if (m_reloadPosted)
        return;
    m_reloadPosted = true;
    // Once the section's call that wrote the configuration has returned.
    Post(this, [this] {
        m_reloadPosted = false;
        if (!m_closed)
            Reload();
    });
}

TPageView* TZepHostWindow::PageView(int page) {
    if (const auto open = m_pages.find(page); open != m_pages.end())
        return open->second;
    std::vector<TPlacedClass> placed;
    for (const auto& [entry, object] : m_config.PlacedOn(page))
        placed.push_back({object.Name, object.Guid});
    auto* view = new TPageView(m_stack, *m_project, page, std::move(placed),
                               m_config.EntriesOf(page), m_config);
    m_stack->addWidget(view);
    m_pages[page] = view;
    return view;
}

void TZepHostWindow::TreeChanged() {
    if (m_filling)
        return;
    QTreeWidgetItem* item = tvWorkplaces->currentItem();
    const QVariant page = item ? item->data(0, PageRole) : QVariant();
    if (!page.isValid())
        return Show(nullptr, item ? u"Рабочее место \"%1\": выберите страницу."_s.arg(item->text(0))
                                  : Placeholder);
    Show(PageView(page.toInt()));
}

void TZepHostWindow::Show(TPageView* page, const QString& placeholder) {
    if (page == m_current)
        return;
    TPageView* left = m_current;
    if (left)
        left->Leave();
    m_current = page;
    // A page that the configuration no longer has closes once it is left.
    if (left && !m_config.FindPage(left->PageId()) && m_pages.count(left->PageId()) &&
        m_pages[left->PageId()] == left) {
        m_pages.erase(left->PageId());
        left->deleteLater();
    }
    if (page) {
        m_stack->setCurrentWidget(page);
        page->Enter();
    } else {
        lbPlaceholder->setText(placeholder);
        m_stack->setCurrentWidget(lbPlaceholder);
    }
    UpdateActions();
}

bool TZepHostWindow::ShowPage(int page) {
    for (QTreeWidgetItemIterator each(tvWorkplaces); *each; ++each)
        if ((*each)->data(0, PageRole).isValid() && (*each)->data(0, PageRole).toInt() == page) {
            tvWorkplaces->setCurrentItem(*each);
            return true;
        }
    return false;
}

void TZepHostWindow::OpenService(const TServiceSection& section) {
    TPageView*& view = m_services[section.ClassId.toUpper()];
    if (!view) {
        // Service pages have no number in the configuration.
        view = new TPageView(m_stack, *m_project, -1 - int(m_services.size()),
                             {{section.Caption, section.ClassId}}, {}, m_config);
        m_stack->addWidget(view);
    }
    m_filling = true;
    tvWorkplaces->setCurrentItem(nullptr);
    m_filling = false;
    Show(view);
}

void TZepHostWindow::UpdateActions() {
    if (miExecute)
        miExecute->setEnabled(m_current && m_current->CanExecute());
}

void TZepHostWindow::CloseSections() {
    if (m_closed)
        return;
    m_closed = true;
    if (m_current)
        m_current->Leave();
    m_current = nullptr;
    for (auto& [id, page] : m_pages)
        page->Close();
    for (auto& [id, page] : m_services)
        page->Close();
    m_project->SetProjectManager(nullptr);
    m_project->SetProgress(nullptr);
    m_project->Close();
    FreeUnusedLibraries();
}

bool TZepHostWindow::CloseQuery() {
    if (m_closed)
        return true;
    // The page on screen first: its question is the one the user expects.
    if (m_current && !m_current->CloseQuery())
        return false;
    const auto others = [this](const auto& views) {
        return std::ranges::all_of(views, [this](const auto& view) {
            return view.second == m_current || view.second->CloseQuery();
        });
    };
    return others(m_pages) && others(m_services);
}

void TZepHostWindow::closeEvent(QCloseEvent* event) {
    // Each section with changes not applied asks first; Отмена keeps the host open.
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    CloseSections();
    event->accept();
}

int RunZepHost(int argc, char** argv, const std::function<void(TZepHostWindow&)>& started) {
    const TProgramInfo info{u"ZepHost"_s, u"Зеп - рабочее место"_s, u"user-desktop"_s, {}};
    return RunProgram(argc, argv, info,
                      {[&started](const QStringList&) {
                           auto window = std::make_unique<TZepHostWindow>();
                           window->show();
                           if (started)
                               started(*window);
                           return std::unique_ptr<QWidget>(std::move(window));
                       },
                       {}});
}

} // namespace tessara::host
