#include "cells/tabells/CellInspector.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/tabells/CellOutlineDialog.h"
#include "cells/tabells/ToolFields.h"
#include "cells/view/CellControl.h"
#include "platform/core/SldUtils.h"
#include "platform/grid/ObjectInspector.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace tessara::cells {
namespace {

const QString Unnamed = u"(Без имени)"_s;

QString NodeText(const TCell& cell) {
    QString text = IfEmpty(cell.Name(), Unnamed);
    if (!cell.Tab().isEmpty())
        text += u","_s + cell.Tab();
    return text;
}

TCell* CellOf(const QTreeWidgetItem* item) {
    return item ? static_cast<TCell*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

TCellInspector::TCellInspector() {
    m_link.OnUpdate = [this] { Refresh(); };
    m_link.OnSelect = [this](TCell& cell) {
        if (m_form)
            m_form->ShowCell(&cell);
    };
}

TCellInspector::~TCellInspector() {
    if (m_control)
        m_control->Document().RemoveLink(m_link);
}

void TCellInspector::SetRootControl(TCellControl* control) {
    if (control == m_control) {
        if (m_form)
            m_form->RebuildTree();
        return;
    }
    if (m_control)
        m_control->Document().RemoveLink(m_link);
    m_control = control;
    if (m_control)
        m_control->Document().AddLink(m_link);
    if (m_form)
        m_form->SetControl(m_control);
}

void TCellInspector::SetPopupMenu(QMenu* menu) {
    InspectorForm().SetPopupMenu(menu);
}

void TCellInspector::Show() {
    InspectorForm().SetControl(m_control);
    QWidget* window = m_form->window();
    window->show();
}

void TCellInspector::Refresh() {
    if (m_form)
        m_form->SetControl(m_control);
}

void TCellInspector::ShowChanges() {
    if (m_form)
        m_form->ShowChanges();
}

void TCellInspector::ShowCellPage() {
    if (m_form)
        m_form->Pages().setCurrentIndex(0);
}

void TCellInspector::FocusInspector() {
    if (!m_form || !m_form->isVisible() || !m_form->isEnabled())
        return;
    if (m_form->Pages().currentIndex() == 1)
        m_form->DocGrid().setFocus();
    else
        m_form->CellGrid().setFocus();
}

void TCellInspector::FinishEdit() {
    if (m_form && m_form->Pages().currentIndex() == 0 &&
        m_form->CellGrid().isAncestorOf(QApplication::focusWidget()))
        m_form->CellGrid().RefreshProps();
}

TCell* TCellInspector::CurrentCell() const {
    return m_control ? &m_control->SelectedCell() : nullptr;
}

TCellInspectorForm& TCellInspector::InspectorForm() {
    if (!m_form) {
        m_form = std::make_unique<TCellInspectorForm>(*this);
        m_form->SetControl(m_control);
    }
    return *m_form;
}

QString TCellInspector::DocumentName() const {
    QString name;
    if (OnGetDocName)
        OnGetDocName(name);
    else if (m_control)
        name = m_control->Root().Name();
    return name;
}

void TCellInspector::SetDocumentName(const QString& name) {
    if (OnSetDocName)
        OnSetDocName(name);
    else if (m_control)
        m_control->Root().SetName(name);
}

TCellInspectorForm::TCellInspectorForm(TCellInspector& owner) : m_owner(owner) {
    setObjectName(u"fm_CellInspector"_s);
    setWindowTitle(u"Параметры объектов"_s);
    pc_Switch = Make<QTabWidget>(u"pc_Switch");
    cb_CellSelection = MakeEditableCombo(u"cb_CellSelection", u"Список ячеек"_s);
    auto* sb_Parent = Make<QToolButton>(u"sb_Parent");
    sb_Parent->setText(u"..."_s);
    sb_Parent->setToolTip(u"Родительская"_s);
    auto* sb_PriorCell = Make<QToolButton>(u"sb_PriorCell");
    sb_PriorCell->setIcon(Icon(u"go-up"));
    sb_PriorCell->setToolTip(u"Предыдущая/Следующая"_s);
    auto* sb_NextCell = Make<QToolButton>(u"sb_NextCell");
    sb_NextCell->setIcon(Icon(u"go-down"));
    sb_NextCell->setToolTip(u"Предыдущая/Следующая"_s);
    oi_CellInspector = Make<TObjectInspector>(u"oi_CellInspector");
    cb_DocSelection = Make<QComboBox>(u"cb_DocSelection");
    oi_DocInspector = Make<TObjectInspector>(u"oi_DocInspector");
    tv_Structure = Make<QTreeWidget>(u"tv_Structure");
    tv_Structure->setHeaderHidden(true);
    tv_Structure->setIndentation(19);
    tv_Structure->setEditTriggers(QAbstractItemView::EditKeyPressed);

    pc_Switch->addTab(
        Column{
            Row{LayoutItem(cb_CellSelection).Grow(), sb_Parent, sb_PriorCell, sb_NextCell}.Tight(),
            LayoutItem(Column{LayoutItem(oi_CellInspector).Grow()}.Tight().ToWidget()).Grow()}
            .ToWidget(),
        u"Ячейка"_s);
    pc_Switch->addTab(
        Column{cb_DocSelection,
               LayoutItem(Column{LayoutItem(oi_DocInspector).Grow()}.Tight().ToWidget()).Grow()}
            .ToWidget(),
        u"Документ"_s);
    pc_Switch->addTab(tv_Structure, u"Структура"_s);
    Column{LayoutItem(pc_Switch).Grow()}.Tight().AttachTo(this);

    BuildCellItems();
    BuildDocItems();
    for (TObjectInspector* inspector : {oi_CellInspector, oi_DocInspector}) {
        inspector->SetShowDisabled(true);
        inspector->SetSplitPosition(std::max(inspector->SplitPosition(), inspector->NamesWidth()));
        inspector->SetShowDisabled(false);
    }
    pc_Switch->widget(0)->setObjectName(u"ts_CellParams"_s);
    pc_Switch->widget(1)->setObjectName(u"ts_DocParams"_s);
    pc_Switch->widget(2)->setObjectName(u"ts_Structure"_s);

    pm_Options = new QMenu(this);
    pm_Options->setObjectName(u"pm_Options"_s);
    QAction* onTop = pm_Options->addAction(u"Всегда на верху"_s);
    onTop->setObjectName(u"mi_StayOnTop"_s);
    onTop->setCheckable(true);
    connect(onTop, &QAction::triggered, this, [this](bool on) {
        SetStaysOnTop(on);
        oi_CellInspector->RefreshProps();
    });
    pm_Options->addSeparator();
    QAction* close = pm_Options->addAction(u"Закрыть"_s);
    close->setObjectName(u"mi_CloseInspector"_s);
    connect(close, &QAction::triggered, this, [this] { window()->hide(); });
    connect(pm_Options, &QMenu::aboutToShow, this,
            [this, onTop] { onTop->setChecked(StaysOnTop()); });
    for (QWidget* widget :
         std::initializer_list<QWidget*>{pc_Switch, oi_CellInspector, oi_DocInspector}) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this,
                [this, widget](const QPoint& at) {
                    (m_popup ? m_popup : pm_Options)->popup(widget->mapToGlobal(at));
                });
    }
    auto* saver = new TFormSaver(this, u"Tabells\\Forms"_s, 0, u"Default"_s);
    saver->OnSave = [this](TStream& stream) { SaveState(stream); };
    saver->OnLoad = [this](TStream& stream) { LoadState(stream); };
    saver->Load();

    Connect(pc_Switch, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            oi_DocInspector->RefreshProps();
        else if (page == 2)
            RebuildTree();
    });
    Connect(cb_CellSelection, &QComboBox::textActivated, this,
            [this](const QString& text) { SelectCellByText(text); });
    connect(cb_CellSelection->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { Guard([&] { SelectCellByText(cb_CellSelection->currentText()); }); });
    OnPress(cb_CellSelection, [this] {
        const QString text = cb_CellSelection->currentText();
        cb_CellSelection->clear();
        if (m_control)
            cb_CellSelection->addItems(m_control->Root().Names().SortedNames());
        cb_CellSelection->setEditText(text);
    });
    Connect(sb_Parent, &QToolButton::clicked, this, [this] {
        if (TCell* cell = CurrentCell(); cell && cell->Parent())
            m_control->SetSelectedCell(cell->Parent());
    });
    Connect(sb_PriorCell, &QToolButton::clicked, this, [this] {
        if (TCell* cell = CurrentCell(); cell && cell->PrevSibling())
            m_control->SetSelectedCell(cell->PrevSibling());
    });
    Connect(sb_NextCell, &QToolButton::clicked, this, [this] {
        if (TCell* cell = CurrentCell(); cell && cell->NextSibling())
            m_control->SetSelectedCell(cell->NextSibling());
    });
    OnPress(cb_DocSelection, [this] {
        if (!m_owner.OnSetDocList)
            return;
        const QString text = cb_DocSelection->currentText();
        QStringList list;
        m_owner.OnSetDocList(list);
        cb_DocSelection->clear();
        cb_DocSelection->addItems(list);
        cb_DocSelection->setCurrentText(text);
    });
    Connect(cb_DocSelection, &QComboBox::textActivated, this, [this](const QString& text) {
        if (m_owner.OnSelectDoc)
            m_owner.OnSelectDoc(text);
    });
    Connect(tv_Structure, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                if (TCell* cell = CellOf(item); cell && !m_building && m_control)
                    m_control->SetSelectedCell(cell);
            });
    Connect(tv_Structure, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (TCell* cell = CellOf(item); cell && !m_building)
            cell->TreeExpanded = true;
    });
    Connect(tv_Structure, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TCell* cell = CellOf(item); cell && !m_building)
            cell->TreeExpanded = false;
    });
    Connect(tv_Structure, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { TreeItemRenamed(item); });
}

TCellInspectorForm::~TCellInspectorForm() = default;

TCell* TCellInspectorForm::CurrentCell() const {
    return m_control ? &m_control->SelectedCell() : nullptr;
}

namespace {
const QString StateSignature = u"CllInsp32"_s;
}

bool TCellInspectorForm::StaysOnTop() const {
    return window() != this && window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TCellInspectorForm::SetStaysOnTop(bool onTop) {
    QWidget* floating = window();
    if (floating == this || floating->parentWidget() == nullptr)
        return;
    const bool shown = floating->isVisible();
    floating->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        floating->show();
}

void TCellInspectorForm::SaveState(TStream& stream) const {
    WriteStreamString(&stream, StateSignature);
    WriteStreamString(&stream, oi_CellInspector->SaveState());
    WriteStreamInt(&stream, StaysOnTop() ? 0 : 1);
    WriteStreamString(&stream, oi_DocInspector->SaveState());
}

void TCellInspectorForm::LoadState(TStream& stream) {
    if (ReadStreamString(&stream) != StateSignature)
        return;
    oi_CellInspector->LoadState(ReadStreamString(&stream));
    SetStaysOnTop(ReadStreamInt(&stream) == 0);
    oi_DocInspector->LoadState(ReadStreamString(&stream));
}

void TCellInspectorForm::SetControl(TCellControl* control) {
    m_control = control;
    oi_CellInspector->setVisible(control);
    oi_DocInspector->setVisible(control);
    if (!control) {
        cb_CellSelection->setEditText({});
        cb_DocSelection->setEditText({});
        cb_DocSelection->clear();
        tv_Structure->clear();
        return;
    }
    RebuildTree();
    ShowCell(CurrentCell());
    const QString name = m_owner.DocumentName();
    cb_DocSelection->clear();
    cb_DocSelection->addItem(name);
    oi_DocInspector->RefreshProps();
}

void TCellInspectorForm::Refresh() {
    oi_CellInspector->RefreshProps();
    oi_DocInspector->RefreshProps();
}

void TCellInspectorForm::ShowChanges() {
    // The rows read their values as they are painted.
    oi_CellInspector->viewport()->update();
    oi_DocInspector->viewport()->update();
}

void TCellInspectorForm::ShowCell(TCell* cell) {
    const bool marked = m_control && m_control->Document().Selection().HasMarkedCells();
    if (marked != m_marked) {
        m_marked = marked;
        oi_CellInspector->BeginUpdate();
        for (const QString& tab :
             {u"Picture"_s, u"Cluster"_s, u"Sizes"_s, u"CellPath"_s, u"ControlClass"_s}) {
            TProperty& item = oi_CellInspector->PropByTab(tab);
            item.SetVisible(!marked);
            item.SetCollapsed(true);
        }
        oi_CellInspector->EndUpdate();
    }
    if (cell) {
        // A divided cell holds no value of its own: its name and division say so on hover.
        const QString children = cell->CellCount() > 0
                                     ? u"Вложенных ячеек: %1"_s.arg(cell->CellCount())
                                     : u"Вложенных ячеек нет"_s;
        for (const QString& tab : {u"Name"_s, u"Division"_s})
            oi_CellInspector->PropByTab(tab).SetHint(children);
        const QSignalBlocker blocker(cb_CellSelection);
        cb_CellSelection->setEditText(cell->Name());
        if (pc_Switch->currentIndex() == 2) {
            for (QTreeWidgetItemIterator it(tv_Structure); *it; ++it) {
                if (CellOf(*it) == &m_control->CurrentCell()) {
                    m_building = true;
                    tv_Structure->setCurrentItem(*it);
                    m_building = false;
                    break;
                }
            }
        }
    }
    oi_CellInspector->RefreshProps();
}

void TCellInspectorForm::RebuildTree() {
    if (pc_Switch->currentIndex() != 2 || !m_control)
        return;
    if (m_renaming) {
        Post(this, [this] { RebuildTree(); });
        return;
    }
    const TWaitCursor wait;
    m_building = true;
    tv_Structure->setUpdatesEnabled(false);
    tv_Structure->clear();
    std::vector<std::pair<TCell*, QTreeWidgetItem*>> pending{{&m_control->Root(), nullptr}};
    QTreeWidgetItem* selected = nullptr;
    std::vector<QTreeWidgetItem*> expanded;
    while (!pending.empty()) {
        auto [cell, parent] = pending.back();
        pending.pop_back();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv_Structure);
        item->setText(0, NodeText(*cell));
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(cell));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (cell->TreeExpanded)
            expanded.push_back(item);
        if (cell == &m_control->CurrentCell())
            selected = item;
        for (auto child = cell->Children().rbegin(); child != cell->Children().rend(); ++child)
            pending.emplace_back(child->get(), item);
    }
    for (QTreeWidgetItem* item : expanded)
        item->setExpanded(true);
    if (selected)
        tv_Structure->setCurrentItem(selected);
    tv_Structure->setUpdatesEnabled(true);
    m_building = false;
}

void TCellInspectorForm::TreeItemRenamed(QTreeWidgetItem* item) {
    TCell* cell = CellOf(item);
    if (m_building || !cell)
        return;
    const QString text = item->text(0);
    const qsizetype comma = text.indexOf(u',');
    QString name = (comma < 0 ? text : text.left(comma)).trimmed();
    const QString tab = comma < 0 ? QString() : text.mid(comma + 1).trimmed();
    if (SameText(name, Unnamed))
        name.clear();
    // The tree is still changing the item: the rebuild that the rename causes waits for it.
    m_renaming = true;
    Guard([&] {
        cell->SetName(name);
        cell->SetTab(tab);
    });
    m_renaming = false;
    const QSignalBlocker blocker(tv_Structure);
    item->setText(0, NodeText(*cell));
}

void TCellInspectorForm::SelectCellByText(const QString& text) {
    if (!m_control)
        return;
    const TPathScope scope{&m_control->Document(), &m_control->CurrentCell()};
    if (TCell* cell = FindCellByPath(text.toUpper(), scope))
        m_control->SetSelectedCell(cell);
}

void TCellInspectorForm::keyPressEvent(QKeyEvent* event) {
    if (m_owner.OnKeyEvent)
        m_owner.OnKeyEvent(*event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

void TCellInspectorForm::ShowAttributeCells(int attribute) {
    if (!m_control || attribute < 0 || attribute >= OutLineNames().size())
        return;
    TModal<TCellOutlineDialog> dialog(m_control, attribute);
    if (dialog->IsEmpty())
        return;
    if (dialog.Execute()) {
        if (TCell* chosen = dialog->ChosenCell())
            m_control->SetSelectedCell(chosen);
    }
}

} // namespace tessara::cells
