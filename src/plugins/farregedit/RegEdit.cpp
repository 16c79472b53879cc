#include "plugins/farregedit/RegEdit.h"

#include "platform/api/ScriptHost.h"
#include "platform/core/Text.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/TableTreeView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/farregedit/RegDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>

namespace tessara::farregedit {

namespace {

bool Matches(const QString& text, const QString& upper) {
    return text.toUpper().contains(upper);
}

} // namespace

TaxRegEdit::TaxRegEdit()
    : TDecoratedProjectSection(u"TaxRegEdit"_s), m_buttons(new TButtonList(&Form())),
      spMain(Make<QSplitter>(u"spMain", Qt::Horizontal)), m_tree(*this), m_values(*this),
      m_exchange(*this) {
    Form().setWindowTitle(u"Секция проекта"_s);
    BuildActions();
    Split(spMain, {&m_tree.View(), LayoutItem(&m_values.Grid()).Grow()});
    spMain->setSizes({220, 580});
    Column{LayoutItem(spMain).Grow()}.Tight().AttachTo(&Form());
    auto* status = new TStatusBarWrapper(&Form());
    status->AddPanel({.width = 500});
    SetStatusBarWrapper(status);
    SetToolButtonList(m_buttons);
    QObject::connect(qApp, &QApplication::focusChanged, &Form(), [this](QWidget*, QWidget* now) {
        for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
            if (widget == &m_values.Grid()) {
                m_gridFocused = true;
                return;
            }
            if (widget == &m_tree.View()) {
                m_gridFocused = false;
                return;
            }
        }
    });
    UpdateActions();
}

TaxRegEdit::~TaxRegEdit() = default;

void TaxRegEdit::BuildActions() {
    struct TButton {
        QStringView Name;
        QStringView Caption;
        QStringView Icon;
        std::function<void()> Command;
    };
    const TButton buttons[] = {
        {u"acRefresh", u"Обновить реестр", u"view-refresh", [this] { RefreshRegistry(); }},
        {u"acUsers", u"Установить пользователя", u"user-group-properties", [this] { SetUser(); }},
        {u"acImport", u"Импорт данных реестра", u"document-import",
         [this] { m_exchange.ImportData(); }},
        {u"acExport", u"Экспорт данных реестра", u"document-export",
         [this] { m_exchange.ExportData(); }},
        {u"acSearch", u"Поиск", u"edit-find", [this] { Search(false); }},
        {u"acCopy", u"Копировать данные узла", u"edit-copy", [this] { m_exchange.CopyNodeData(); }},
        {u"acPaste", u"Вставить данные узла", u"edit-paste",
         [this] { m_exchange.PasteNodeData(); }},
        {u"acOptions", u"Настройки редактора реестра", u"configure", [this] { EditOptions(); }},
    };
    for (const TButton& button : buttons) {
        auto* action = new QAction(Icon(button.Icon), button.Caption.toString(), &Form());
        action->setObjectName(button.Name.toString());
        Connect(action, &QAction::triggered, &Form(), button.Command);
        m_buttons->AddAction(action);
    }
}

QAction* TaxRegEdit::Action(QStringView name) const {
    for (QAction* action : m_buttons->Actions()) {
        if (action->objectName() == name)
            return action;
    }
    for (QAction* action : m_values.Menu().actions() + m_tree.Menu().actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void TaxRegEdit::Init(const Variant& params) {
    TDecoratedProjectSection::Init(params);
    m_registry = As<IRegistry>(Project());
    m_searchOptions = TfmSearch::NodeNames | TfmSearch::ValueNames;
    m_programHanded = false;
    DoPrimary(params);
}

Variant TaxRegEdit::DoPrimary(const Variant& params) {
    TDecoratedProjectSection::DoPrimary(params);
    if (m_registry) {
        m_key = m_registry->Key();
        m_tree.LoadNodes();
    }
    if (m_tree.View().topLevelItemCount() == 1)
        m_tree.View().topLevelItem(0)->setExpanded(true);
    UpdateActions();
    return true;
}

void TaxRegEdit::Done(const Variant& params) {
    if (m_programHanded) {
        try {
            const Ref<IUlxScriptExecutor> executor = As<IUlxScriptExecutor>(Project());
            if (const Ref<IUlxServer> server = executor ? As<IUlxServer>(executor) : nullptr)
                server->Reset();
        } catch (const std::exception& error) {
            ShowException(error); // the section closes all the same
        }
        m_programHanded = false;
    }
    m_node = nullptr;
    m_key = nullptr;
    m_registry = nullptr;
    TDecoratedProjectSection::Done(params);
}

void TaxRegEdit::NodeSelected() {
    if (m_values.Entries().IsEditing())
        m_values.Entries().Post();
    m_node = nullptr;
    SetStatus({});
    QTreeWidgetItem* item = m_tree.View().currentItem();
    if (m_key && item && m_tree.View().NodeId(item) > 0) {
        const QString path = m_tree.View().GetNodePath(item);
        SetStatus(path);
        m_node = m_key->OpenNode(path);
    }
    m_values.LoadEntries(0);
    m_values.ShowFirstColumn();
}

void TaxRegEdit::SetStatus(const QString& text) {
    StatusBarWrapper()->Panels()[0].text = text;
    UpdateStatusBar(false);
}

void TaxRegEdit::ProgramChanged() {
    if (m_key)
        m_key->Refresh();
    m_tree.ReloadTree();
}

void TaxRegEdit::ShowProperties(bool ofValue) {
    if (!m_key)
        return;
    QString name;
    std::optional<TRegistryAudit> audit;
    if (ofValue) {
        if (!m_node || !m_values.Entries().Active() || m_values.Entries().IsEmpty())
            return;
        const Ref<IRegistryEntry> entry =
            m_node->EntryById(m_values.Entries()[u"ID"_s].AsInteger());
        if (!entry)
            return;
        name = entry->Name();
        audit = entry->Audit();
    } else {
        if (!m_node)
            return;
        name = m_node->Name();
        audit = m_node->Audit();
    }
    TModal<TfmProperties> dialog(name, audit);
    dialog.Execute();
}

void TaxRegEdit::UpdateActions() {
    const bool node = m_node && m_key;
    const int type = m_values.CurrentType();
    const bool hasValue = node && m_values.Entries().Active() && !m_values.Entries().IsEmpty();
    for (QAction* action : m_values.Menu().actions()) {
        if (action->objectName().startsWith(u"miType")) {
            action->setEnabled(node);
            action->setChecked(hasValue &&
                               action->objectName() == u"miType"_s + QString::number(type));
        }
    }
    if (QAction* clear = Action(u"miClearValue"))
        clear->setEnabled(hasValue && !m_values.CurrentInfo().isEmpty());
    if (QAction* paste = Action(u"acPaste"))
        paste->setEnabled(m_exchange.HasCopy() && node);
    for (QStringView name : {u"acExport", u"acCopy"}) {
        if (QAction* action = Action(name))
            action->setEnabled(node);
    }
    for (QStringView name : {u"acRefresh", u"acUsers", u"acImport", u"acSearch"}) {
        if (QAction* action = Action(name))
            action->setEnabled(m_key != nullptr);
    }
    m_tree.View().setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_values.Grid().SetReadOnly(!node);
}

void TaxRegEdit::RefreshRegistry() {
    if (!m_key)
        return;
    m_key->Refresh();
    m_tree.ReloadTree();
}

void TaxRegEdit::SetUser() {
    if (!m_registry || !m_key)
        return;
    TModal<TfmUsers> dialog;
    dialog->SetUsers(m_registry->Users());
    const bool accepted = dialog.Execute();
    const bool remove = accepted && dialog->DeleteInfo() && !dialog->UserName().isEmpty();
    const QString user = dialog->UserName();
    // The tree is read again in every case; the user stays where they were, where it still is.
    const auto reload = qScopeGuard([this] { m_tree.ReloadTree(); });
    if (remove)
        m_registry->DeleteUser(user);
}

void TaxRegEdit::EditOptions() {
    TModal<TfrmRegOptions> dialog;
    if (dialog->Execute(m_registry.Get()))
        RegOptions().Write();
}

void TaxRegEdit::Search(bool next) {
    if (!m_key)
        return;
    if (!next || m_searchText.isEmpty()) {
        TModal<TfmSearch> dialog;
        if (!dialog->Execute(m_searchText, m_searchHistory, m_searchOptions))
            return;
        m_tree.View().setFocus();
        next = false;
    }
    const bool values = m_searchOptions & (TfmSearch::ValueNames | TfmSearch::ValueTexts);
    const auto finished = [&] {
        ShowNotice(u"Поиск завершен"_s);
        if (values)
            m_values.LoadEntries(0);
    };
    if (m_searchOptions == 0 || m_searchText.isEmpty() || m_tree.View().topLevelItemCount() == 0) {
        ShowNotice(u"Поиск завершен"_s);
        return;
    }
    // The walk passes every node: only the match is scrolled to, so the tree opens no other.
    QTreeWidget& view = m_tree.View();
    view.setAutoScroll(false);
    const auto shown = qScopeGuard([&] {
        view.setAutoScroll(true);
        if (QTreeWidgetItem* current = view.currentItem()) {
            view.scrollToItem(current);
            view.horizontalScrollBar()->setValue(0);
        }
    });
    QTreeWidgetItem* item = m_tree.View().currentItem();
    bool continuing = next && values;
    if (!item) {
        item = m_tree.View().topLevelItem(0);
        continuing = false;
    } else if (next && !values) {
        item = m_tree.NextItem(item);
    }
    for (; item; item = m_tree.NextItem(item)) {
        if (SearchNode(item, continuing))
            return;
        continuing = false;
    }
    finished();
}

bool TaxRegEdit::SearchNode(QTreeWidgetItem* item, bool continuing) {
    const QString upper = m_searchText.toUpper();
    const bool values = m_searchOptions & (TfmSearch::ValueNames | TfmSearch::ValueTexts);
    int row = 0;
    if (values) {
        if (m_tree.View().currentItem() != item)
            m_tree.View().setCurrentItem(item);
        row = continuing ? m_values.Entries().RowIndex() + 1 : 0;
        if (continuing && row >= m_values.Entries().RowCount())
            return false;
    } else {
        m_tree.View().setCurrentItem(item);
    }
    if ((!values || m_values.Entries().IsEmpty() || row == 0) &&
        (m_searchOptions & TfmSearch::NodeNames) && Matches(item->text(0), upper))
        return true;
    if (!values)
        return false;
    for (; row < m_values.Entries().RowCount(); ++row) {
        m_values.Entries().SetRecNo(row + 1);
        if (((m_searchOptions & TfmSearch::ValueNames) &&
             Matches(m_values.Entries()[u"Name"_s].AsString(), upper)) ||
            ((m_searchOptions & TfmSearch::ValueTexts) &&
             Matches(ValueText(m_values.CurrentType(), m_values.CurrentInfo()), upper)))
            return true;
    }
    return false;
}

} // namespace tessara::farregedit
