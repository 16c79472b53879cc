#include "host/client/PageView.h"

#include "framework/AxControlEx.h"
#include "host/client/HostProject.h"
#include "host/client/ScriptReports.h"
#include "platform/api/SectionClasses.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessara::host {
namespace {

QString ObjectCaption(const THostConfiguration& config, const TPageEntry& entry) {
    const TConfigObject* object = config.FindObject(entry.Object);
    return object ? object->Name : u"<объект %1 не найден>"_s.arg(entry.Object);
}

/// A page without sections lists what its entries place, since the host runs no reports.
QWidget* EntryList(const std::vector<TPageEntry>& entries, const THostConfiguration& config) {
    auto* tvEntries = Make<QTreeWidget>(u"tvEntries");
    tvEntries->setRootIsDecorated(false);
    tvEntries->setHeaderLabels({u"Объект"_s, u"Отчет"_s, u"Параметр"_s});
    tvEntries->header()->setSectionResizeMode(QHeaderView::Stretch);
    tvEntries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const TPageEntry& entry : entries)
        new QTreeWidgetItem(tvEntries,
                            {ObjectCaption(config, entry), entry.ReportName, entry.Parameter});
    return tvEntries;
}

} // namespace

TPageView::TPageView(QWidget* parent, THostProject& project, int page,
                     std::vector<TPlacedClass> placed, const std::vector<TPageEntry>& entries,
                     const THostConfiguration& config)
    : QWidget(parent), m_project(project), m_page(page) {
    setObjectName(u"pgPage%1"_s.arg(page));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (placed.empty()) {
        auto* lbNote =
            Make<QLabel>(u"lbNote", entries.empty() ? u"На странице ничего не размещено."_s
                                                    : u"Объекты страницы (только просмотр)"_s);
        layout->addWidget(lbNote);
        layout->addWidget(EntryList(entries, config));
        return;
    }
    for (TPlacedClass& each : placed) {
        TSlot slot;
        slot.Placed = std::move(each);
        slot.Frame = new QWidget;
        slot.Frame->setObjectName(u"pnSection%1"_s.arg(m_slots.size() + 1));
        auto* frameLayout = new QVBoxLayout(slot.Frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        m_slots.push_back(std::move(slot));
    }
    if (m_slots.size() == 1) {
        layout->addWidget(m_slots[0].Frame);
        return;
    }
    m_tabs = Make<QTabWidget>(u"pcSections");
    for (TSlot& slot : m_slots)
        m_tabs->addTab(slot.Frame, slot.Placed.Caption);
    layout->addWidget(m_tabs);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, this,
                     [this](int index) { TabChanged(index); });
}

TPageView::~TPageView() {
    Close();
}

TPageView::TSlot* TPageView::Current() {
    if (m_slots.empty())
        return nullptr;
    return &m_slots[size_t(m_tabs ? std::max(0, m_tabs->currentIndex()) : 0)];
}

const TPageView::TSlot* TPageView::Current() const {
    return const_cast<TPageView*>(this)->Current();
}

void TPageView::ShowError(TSlot& slot, const QString& text) {
    if (slot.Control)
        slot.Control->hide();
    if (!slot.Error) {
        slot.Error = Make<QLabel>(u"lbError");
        slot.Error->setWordWrap(true);
        slot.Error->setAlignment(Qt::AlignCenter);
        slot.Frame->layout()->addWidget(slot.Error);
    }
    slot.Error->setText(text);
}

void TPageView::Create(TSlot& slot) {
    slot.Created = true;
    try {
        const std::optional<Guid> parsed = Guid::FromString(slot.Placed.ClassId.trimmed());
        if (!parsed)
            throw Exception(u"Неверный идентификатор класса"_s, HResult::InvalidArgument);
        const Guid classId = *parsed;
        if (classId == CLASS_HostScriptReports)
            slot.Control = CreateAxControl(
                slot.Frame,
                MakeRef<TScriptReports>(Ref<IConfigStore>(&m_project.Config()), m_page));
        else
            slot.Control = new TAxControl(slot.Frame, classId);
        slot.Frame->layout()->addWidget(slot.Control);
        slot.Module = As<IProjectModule>(slot.Control->OleObject());
        slot.Control->CreateWnd();
    } catch (const std::exception& error) {
        ShowError(slot, u"Объект \"%1\" (%2) не может быть показан:\n%3"_s.arg(
                            slot.Placed.Caption, slot.Placed.ClassId, tessara::ErrorText(error)));
        slot.Module = nullptr;
    }
}

bool TPageView::Drive(TSlot& slot, ModuleAction action) {
    if (!slot.Module)
        return false;
    try {
        slot.Module->Execute(action, Variant());
        return true;
    } catch (const std::exception& error) {
        tessara::ShowError(tessara::ErrorText(error));
        return false;
    }
}

void TPageView::Start(TSlot& slot) {
    if (!slot.Created)
        Create(slot);
    if (slot.Started || !slot.Module)
        return;
    slot.Started = true;
    try {
        slot.Module->SetProject(Ref<IUnknown>(&m_project));
        slot.Module->Execute(ModuleAction::Init, Variant());
    } catch (const std::exception& error) {
        // The page tells why; the section gets no further actions but done.
        ShowError(slot, u"Секция \"%1\" не запущена:\n%2"_s.arg(slot.Placed.Caption,
                                                                tessara::ErrorText(error)));
        try {
            slot.Module->Execute(ModuleAction::Done, Variant());
        } catch (const std::exception&) {
            // the page already tells why the section did not start
        }
        slot.Module = nullptr;
        return;
    }
    Activate(slot);
    if (slot.Active)
        Drive(slot, ModuleAction::Primary);
}

void TPageView::Activate(TSlot& slot) {
    if (!slot.Module || slot.Active)
        return;
    if (Drive(slot, ModuleAction::Activate)) {
        slot.Active = true;
        return;
    }
    // Whatever the section merged before it failed goes again.
    Drive(slot, ModuleAction::Deactivate);
}

void TPageView::Deactivate(TSlot& slot) {
    if (!slot.Module || !slot.Active)
        return;
    slot.Active = false;
    Drive(slot, ModuleAction::Deactivate);
}

void TPageView::Enter() {
    m_onScreen = true;
    TSlot* slot = Current();
    if (!slot)
        return;
    m_shownTab = m_tabs ? m_tabs->currentIndex() : 0;
    if (!slot->Started)
        Start(*slot);
    else
        Activate(*slot);
}

void TPageView::Leave() {
    m_onScreen = false;
    if (TSlot* slot = Current())
        Deactivate(*slot);
}

void TPageView::TabChanged(int index) {
    if (!m_onScreen)
        return;
    if (m_shownTab >= 0 && m_shownTab < int(m_slots.size()) && m_shownTab != index)
        Deactivate(m_slots[size_t(m_shownTab)]);
    Enter();
}

void TPageView::Close() {
    for (TSlot& slot : m_slots)
        Deactivate(slot);
    for (TSlot& slot : m_slots) {
        if (slot.Module && slot.Started) {
            try {
                slot.Module->Execute(ModuleAction::Done, Variant());
            } catch (const std::exception&) {
                // closing goes on: a section that fails its done is released all the same
            }
        }
        slot.Module = nullptr;
        delete slot.Control;
        slot.Control = nullptr;
    }
    m_slots.clear();
    m_onScreen = false;
}

bool TPageView::CloseQuery() {
    for (TSlot& slot : m_slots) {
        if (!slot.Module || !slot.Started)
            continue;
        try {
            const Variant answer = slot.Module->Execute(CloseQueryAction, Variant());
            if (answer.Type() == VarType::Boolean && !answer.ToBool())
                return false;
        } catch (const std::exception& error) {
            // A section that cannot answer keeps the host open: its changes may be at stake.
            tessara::ShowError(tessara::ErrorText(error));
            return false;
        }
    }
    return true;
}

bool TPageView::CanExecute() const {
    const TSlot* slot = Current();
    if (!slot || !slot->Module)
        return false;
    try {
        return slot->Module->CanExecute(ModuleAction::Primary, Variant());
    } catch (const std::exception&) {
        return false;
    }
}

void TPageView::Execute() {
    if (TSlot* slot = Current())
        Drive(*slot, ModuleAction::Primary);
}

IProjectModule* TPageView::ActiveModule() const {
    const TSlot* slot = Current();
    return slot ? slot->Module.Get() : nullptr;
}

std::vector<TAxControl*> TPageView::Controls() const {
    std::vector<TAxControl*> controls;
    for (const TSlot& slot : m_slots)
        controls.push_back(slot.Control);
    return controls;
}

QString TPageView::ErrorText(int index) const {
    if (index < 0 || index >= int(m_slots.size()) || !m_slots[size_t(index)].Error)
        return {};
    return m_slots[size_t(index)].Error->text();
}

} // namespace tessara::host
