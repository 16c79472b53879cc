#include "debugger/window/Watches.h"

#include "debugger/window/MainWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessara::debugger {
namespace {

constexpr int ColEnabled = 0;
constexpr int ColExpression = 1;
constexpr int ColValue = 2;

/// A cell with an ellipsis button at its right edge; a click on the button runs `OnEllipsis`.
class TEllipsisDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void(int row)> OnEllipsis;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.siblingAtColumn(0).data(Qt::UserRole).toInt())
            return;
        QStyleOptionButton button;
        button.rect = ButtonRect(option.rect);
        button.text = u"…"_s;
        button.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease && OnEllipsis &&
            index.siblingAtColumn(0).data(Qt::UserRole).toInt() &&
            ButtonRect(option.rect)
                .contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            const int row = index.row();
            Guard([&] { OnEllipsis(row); });
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    static QRect ButtonRect(const QRect& cell) {
        return {cell.right() - 19, cell.top() + 1, 19, cell.height() - 2};
    }
};

class TPickListDelegate : public TEllipsisDelegate {
public:
    explicit TPickListDelegate(TfmWatches* owner) : TEllipsisDelegate(owner), m_owner(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setMaxVisibleItems(10);
        box->addItems(m_owner->PickList());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    TfmWatches* m_owner;
};

} // namespace

TfmWatches::TfmWatches(TfmUlxDebugger* main)
    : QDialog(main, Qt::Tool), m_main(main), m_grid(new QTableWidget(0, 3)) {
    setObjectName(u"fmWatches"_s);
    setWindowTitle(u"Отладка программы"_s);
    m_grid->setObjectName(u"cgWatches"_s);
    m_grid->setHorizontalHeaderLabels({u" "_s, u"Выражение"_s, u"Значение"_s});
    m_grid->setColumnWidth(ColEnabled, 24);
    m_grid->setColumnWidth(ColExpression, 159);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->verticalHeader()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(500, 220);
    connect(m_grid, &QTableWidget::cellChanged, this,
            [this](int row, int column) { Guard([&] { CellChanged(row, column); }); });
    // The expression column offers the recent expressions.
    // Its ellipsis asks the host for this watch alone; the value's opens the value to read.
    auto* expressions = new TPickListDelegate(this);
    expressions->OnEllipsis = [this](int row) {
        if (const int id = m_grid->item(row, ColEnabled)->data(Qt::UserRole).toInt())
            m_main->Post(DebugMessage::EvaluateWatch, m_scope, id);
    };
    m_grid->setItemDelegateForColumn(ColExpression, expressions);
    auto* values = new TEllipsisDelegate(this);
    values->OnEllipsis = [this](int row) { EditValue(row); };
    m_grid->setItemDelegateForColumn(ColValue, values);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { Guard([&] { CellDoubleClicked(row, column); }); });
}

void TfmWatches::SetScope(int progId) {
    if (progId == m_scope)
        return;
    m_scope = progId;
    Refresh();
}

void TfmWatches::Refresh() {
    m_filling = true;
    m_grid->setRowCount(0);
    int row = 0;
    for (const TWatch& watch : m_main->Watches()) {
        if (watch.ProgId != m_scope)
            continue;
        m_grid->insertRow(row);
        auto* enabled = new QTableWidgetItem;
        enabled->setCheckState(watch.Enabled ? Qt::Checked : Qt::Unchecked);
        enabled->setData(Qt::UserRole, watch.Id);
        auto* expression = new QTableWidgetItem(watch.Expression);
        auto* value = new QTableWidgetItem(watch.Conclusion);
        value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        value->setToolTip(WrapText(watch.Conclusion, u"\n"_s));
        if (!watch.Enabled) {
            expression->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            value->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
        m_grid->setItem(row, ColEnabled, enabled);
        m_grid->setItem(row, ColExpression, expression);
        m_grid->setItem(row, ColValue, value);
        ++row;
    }
    if (m_scope != 0) {
        // The row that takes a new expression.
        m_grid->insertRow(row);
        auto* enabled = new QTableWidgetItem;
        enabled->setFlags(Qt::NoItemFlags);
        m_grid->setItem(row, ColEnabled, enabled);
        m_grid->setItem(row, ColExpression, new QTableWidgetItem);
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::NoItemFlags);
        m_grid->setItem(row, ColValue, value);
    }
    m_filling = false;
}

int TfmWatches::CurrentWatch() const {
    const int row = m_grid->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : m_grid->item(row, ColEnabled);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TfmWatches::CellChanged(int row, int column) {
    if (m_filling || m_scope == 0)
        return;
    const int id = m_grid->item(row, ColEnabled)->data(Qt::UserRole).toInt();
    auto& watches = m_main->Watches();
    const auto found = std::find_if(watches.begin(), watches.end(),
                                    [&](const TWatch& w) { return w.Id == id && id != 0; });
    if (column == ColExpression) {
        const QString text = m_grid->item(row, column)->text().trimmed().left(255);
        if (!text.isEmpty() && !m_pickList.contains(text)) {
            m_pickList.prepend(text);
            m_pickList = m_pickList.mid(0, 10);
        }
        if (found != watches.end())
            found->Expression = text;
        else if (!text.isEmpty())
            watches.push_back({m_main->NewWatchId(), m_scope, true, text, {}});
        else
            return;
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
        m_main->Post(DebugMessage::RefreshWatches, m_scope, 0);
    } else if (column == ColEnabled && found != watches.end()) {
        found->Enabled = m_grid->item(row, column)->checkState() == Qt::Checked;
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
    }
}

void TfmWatches::CellDoubleClicked(int row, int column) {
    if (column == ColValue)
        EditValue(row);
}

void TfmWatches::EditValue(int row) {
    const int id = m_grid->item(row, ColEnabled)->data(Qt::UserRole).toInt();
    for (TWatch& watch : m_main->Watches())
        if (id != 0 && watch.Id == id)
            if (const auto edited = EnterText(u"Значение"_s, watch.Conclusion)) {
                // The edited text stays here; the host is not told.
                watch.Conclusion = *edited;
                Refresh();
            }
}

void TfmWatches::keyPressEvent(QKeyEvent* event) {
    const auto trigger = [this](QStringView name) {
        if (QAction* action = m_main->Action(name); action->isEnabled())
            action->trigger();
    };
    const auto mods =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == Qt::NoModifier && event->key() == Qt::Key_F5) {
        if (const int id = CurrentWatch())
            m_main->Post(DebugMessage::RefreshWatches, m_scope, id);
    } else if (mods == Qt::NoModifier && event->key() == Qt::Key_F6) {
        trigger(u"tbPause");
    } else if (mods == Qt::NoModifier && event->key() == Qt::Key_F7) {
        trigger(u"tbTrace");
    } else if (mods == Qt::NoModifier && event->key() == Qt::Key_F9) {
        trigger(u"tbRun");
    } else if (mods == Qt::ControlModifier && event->key() == Qt::Key_F2) {
        trigger(u"tbStop");
    } else {
        QDialog::keyPressEvent(event);
    }
}

} // namespace tessara::debugger
