#include "plugins/areaeditor/ComplectSelect.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"
#include "platform/data/RegistryNames.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/model/ComplectFile.h"
#include "plugins/areaeditor/model/MemoryNode.h"
#include "plugins/areaeditor/model/Names.h"
#include "plugins/exchange/RegistryDataExchange.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace tessara::areaeditor {
namespace {

const QString Filter = u"Файл xml (*.xml)|*.xml"_s;

} // namespace

TfrmComplectSelect::TfrmComplectSelect(Ref<IRegistry> registry, QString complectsPath,
                                       QWidget* parent)
    : QDialog(parent), m_registry(std::move(registry)), m_branch(m_registry->Key()),
      m_path(std::move(complectsPath)), lvComplects(Make<QTreeWidget>(u"lvComplects")) {
    setObjectName(u"frmComplectSelect"_s);
    setWindowTitle(u"Комплекты настроек"_s);
    auto* tbMain = Make<QToolBar>(u"tbMain");
    const auto action = [&](QStringView name, QStringView icon, QStringView hint,
                            std::function<void()> handler) {
        QAction* a = MakeAction(this, {.name = name, .text = hint, .icon = icon, .hint = hint},
                                std::move(handler));
        tbMain->addAction(a);
        return a;
    };
    tbCopy = action(u"tbCopy", u"edit-copy", u"Скопировать комплект", [this] { Copy(); });
    tbDelete = action(u"tbDelete", u"edit-delete", u"Удалить комплект", [this] { Delete(); });
    tbRename = action(u"tbRename", u"edit-rename", u"Переименовать комплект",
                      [this] { EditCaption(Selected()); });
    tbActivate = action(u"tbActivate", u"checkmark", u"Сделать комплект настроек активным",
                        [this] { Activate(); });
    tbMain->addSeparator();
    tbImport = action(u"tbImport", u"document-import", u"Импорт комплекта", [this] {
        TFileDialog dialog{
            .title = u"Выберите имя файла для импорта"_s, .filter = Filter, .defaultExt = u"xml"_s};
        const QString file = dialog.Open();
        if (!file.isEmpty())
            Import(file);
    });
    tbExport = action(u"tbExport", u"document-export", u"Экспорт комплекта", [this] {
        TFileDialog dialog{.title = u"Выберите имя файла для экспорта"_s,
                           .filter = Filter,
                           .defaultExt = u"xml"_s,
                           .fileName = Selected() + u".xml"_s};
        const QString file = dialog.Save();
        if (!file.isEmpty())
            Export(file);
    });

    lvComplects->setHeaderLabels({u"Название"_s, u"Статус"_s});
    lvComplects->setRootIsDecorated(false);
    lvComplects->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvComplects->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    lvComplects->header()->resizeSection(0, 220);
    Connect(lvComplects, &QTreeWidget::currentItemChanged, this, [this] { SetButtons(); });
    Connect(lvComplects, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) {
                if (!m_filling && column == 0)
                    Renamed(item, item->text(0));
            });
    auto* close = Make<QPushButton>(u"btClose", u"Закрыть"_s);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Column{tbMain, LayoutItem(lvComplects).Grow(), Row{Stretch{}, close}}.AttachTo(this);
    resize(460, 320);
    Fill();
}

TfrmComplectSelect::~TfrmComplectSelect() = default;

exchange::TRegistryDataExchange& TfrmComplectSelect::Exchange() {
    if (!m_exchange) {
        m_exchange = std::make_unique<exchange::TRegistryDataExchange>(u"%root%"_s);
        m_exchange->SetRegistry(m_registry);
    }
    return *m_exchange;
}

QString TfrmComplectSelect::ActiveName() const {
    return Branch().OpenNode(m_path)->Entry(u"Активный"_s)->AsString();
}

bool TfrmComplectSelect::IsSystem(const QString& name) const {
    return Branch().OpenNode(m_path + u'\\' + name)->Entry(u"Системный"_s)->AsBoolean();
}

QString TfrmComplectSelect::Selected() const {
    QTreeWidgetItem* item = lvComplects->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TfrmComplectSelect::Select(const QString& name) {
    for (int i = 0; i < lvComplects->topLevelItemCount(); ++i) {
        if (SameText(lvComplects->topLevelItem(i)->data(0, Qt::UserRole).toString(), name))
            lvComplects->setCurrentItem(lvComplects->topLevelItem(i));
    }
}

void TfrmComplectSelect::Fill() {
    const QString active = ActiveName();
    const QString selected = Selected();
    m_filling = true;
    lvComplects->clear();
    for (const QString& name : Branch().OpenNode(m_path)->ChildNames()) {
        auto* item = new QTreeWidgetItem(lvComplects, {name});
        item->setData(0, Qt::UserRole, name);
        const bool system = IsSystem(name);
        QString status = system ? u"Системный"_s : QString();
        if (SameLatinText(name, active)) {
            item->setIcon(0, Icon(u"checkmark"));
            status = status.isEmpty() ? u"Активный"_s : status + u", активный"_s;
        }
        item->setText(1, status);
        if (!system)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
    Select(selected);
    SetButtons();
}

void TfrmComplectSelect::SetButtons() {
    const QString name = Selected();
    const bool chosen = !name.isEmpty();
    const bool own = chosen && !IsSystem(name);
    tbCopy->setEnabled(chosen);
    tbActivate->setEnabled(chosen);
    tbExport->setEnabled(chosen);
    tbDelete->setEnabled(own);
    tbRename->setEnabled(own);
}

void TfrmComplectSelect::EditCaption(const QString& name, const QString& typed) {
    Select(name);
    QTreeWidgetItem* item = lvComplects->currentItem();
    if (!item || IsSystem(name))
        return;
    lvComplects->editItem(item, 0);
    auto* editor = qobject_cast<QLineEdit*>(lvComplects->indexWidget(lvComplects->currentIndex()));
    if (editor && !typed.isEmpty()) {
        editor->setText(typed);
        editor->selectAll();
    }
}

void TfrmComplectSelect::Copy() {
    const QString source = Selected();
    if (source.isEmpty())
        return;
    TMemoryNode copy(source);
    copy.Load(Branch(), m_path + u'\\' + source);
    QStringList taken;
    for (int i = 0; i < lvComplects->topLevelItemCount(); ++i)
        taken << lvComplects->topLevelItem(i)->data(0, Qt::UserRole).toString();
    const QString name = FreeName(u"НовыйКомплект"_s, taken, 1, false);
    if (TMemoryEntry* system = copy.FindEntry(u"Системный"))
        system->Data.fill(0);
    InTransaction(*m_registry, [&] { copy.Save(Branch(), m_path + u'\\' + name); });
    Fill();
    EditCaption(name);
}

void TfrmComplectSelect::Delete() {
    const QString name = Selected();
    if (name.isEmpty())
        return;
    if (IsSystem(name)) {
        MessageView(u"Системный комплект нельзя удалить"_s, u"Предупреждение"_s, MsgType::Warning);
        return;
    }
    if (MessageView(u"Вы действительно хотите удалить комплект\rнастроек с именем \""_s + name +
                        u'"',
                    u"Вы уверены?"_s, MsgType::Confirmation, Button::Yes | Button::No,
                    Button::No) != Button::Yes)
        return;
    Branch().OpenNode(m_path + u'\\' + name)->Delete();
    Fill();
}

void TfrmComplectSelect::Renamed(QTreeWidgetItem* item, const QString& caption) {
    const QString old = item->data(0, Qt::UserRole).toString();
    if (caption == old)
        return;
    const auto restore = [&] {
        m_filling = true;
        item->setText(0, old);
        m_filling = false;
    };
    bool taken = false;
    for (int i = 0; i < lvComplects->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = lvComplects->topLevelItem(i);
        taken =
            taken || (other != item && SameText(other->data(0, Qt::UserRole).toString(), caption));
    }
    const QString fault = NodeNameFault(caption);
    if (taken || !fault.isEmpty()) {
        restore();
        MessageView(taken ? u"Имена комплектов должны быть различны"_s : fault, u"Предупреждение"_s,
                    MsgType::Warning);
        // Reopened from the event loop, once the refused edit has ended, with what was typed.
        Post(this, [this, old, caption] { EditCaption(old, caption); });
        return;
    }
    const bool active = SameLatinText(old, ActiveName());
    InTransaction(*m_registry, [&] {
        Branch().OpenNode(m_path + u'\\' + old)->SetName(caption);
        // The active complect keeps being the active one under its new name.
        if (active)
            Branch().OpenNode(m_path)->Entry(u"Активный"_s)->SetAsString(caption);
    });
    Fill();
    Select(caption);
}

void TfrmComplectSelect::Activate() {
    const QString name = Selected();
    if (name.isEmpty())
        return;
    if (MessageView(u"Вы действительно хотите сделать активным\rкомплект настроек с именем \""_s +
                        name + u'"',
                    u"Вы уверены?"_s, MsgType::Confirmation,
                    Button::Yes | Button::No) != Button::Yes)
        return;
    Branch().OpenNode(m_path)->Entry(u"Активный"_s)->SetAsString(name);
    Fill();
}

void TfrmComplectSelect::Export(const QString& fileName) {
    const QString name = Selected();
    if (name.isEmpty())
        return;
    const QString path = m_path + u'\\' + name;
    TWaitCursor wait;
    Exchange().ExportToFile(fileName, {}, exchange::FormatXml, exchange::ExchangeFlag::Recursive,
                            {}, path);
    RewriteComplectFile(fileName, path);
}

void TfrmComplectSelect::Import(const QString& fileName) {
    {
        TWaitCursor wait;
        Exchange().ImportFromFile(fileName, {}, exchange::FormatXml,
                                  exchange::ExchangeFlag::Recursive, {}, m_path);
    }
    Fill();
}

void RunComplectSelect(Ref<IRegistry> registry, const QString& complectsPath) {
    TModal<TfrmComplectSelect> dialog(std::move(registry), complectsPath);
    dialog.Execute();
}

} // namespace tessara::areaeditor
