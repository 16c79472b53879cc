#include "plugins/areaeditor/NamingDlg.h"

#include "platform/core/Text.h"
#include "platform/ui/Actions.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace tessara::areaeditor {
namespace {

constexpr int MaxLevel = 6;

const QString MaskHelp =
    u"Возможности форматного вывода разыменовки:\r\n  %s - вывести очередную разыменовку как "
    u"строку\r\n  %d - вывести очередную разыменовку как число\r\n  %d(маска вывода) - вывести "
    u"очередную разыменовку по маске\r\n------------\r\nПример работы разыменовки\r\nВыбранные "
    u"разыменовки:\r\n  КФСР.Код\r\n  КФСР.Имя\r\nМаска разыменовки:\r\n   Код классификатора: "
    u"%d(00.00.00) Наименование: %s\r\n   Результат разыменовки для кода 100000:\r\n   Код "
    u"классификатора: 10.00.00 Наименование: Транспорт, дорожное хозяйство, связь и информатика"_s;

QPushButton* Button(QStringView name, const QString& text, const QString& hint) {
    auto* button = Make<QPushButton>(name, text);
    button->setToolTip(hint);
    button->setFixedWidth(40);
    return button;
}

QString Wrapped(const QString& text, int width) {
    QString out;
    int column = 0;
    for (const QString& word : text.split(u' ')) {
        if (column > 0 && column + word.size() + 1 > width) {
            out += u'\n';
            column = 0;
        } else if (column > 0) {
            out += u' ';
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

} // namespace

TNamingDlg::TNamingDlg(IDereferenceInfo& info, bool spelledOut, QWidget* parent)
    : QDialog(parent), m_info(info), treeCodes(Make<QTreeWidget>(u"treeCodes")),
      lbCode(Make<QListWidget>(u"lbCode")), DerefMask(Make<QLineEdit>(u"DerefMask")),
      sb(Make<QStatusBar>(u"sb")) {
    setObjectName(u"NamingDlg"_s);
    setWindowTitle(u"Выберете способ разыменовки"_s);
    setSizeGripEnabled(true);
    if (spelledOut)
        m_extraRoots = {u"ПрописьКопейки"_s, u"Пропись"_s};
    treeCodes->setHeaderHidden(true);
    treeCodes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const QString& root : FromCommaText(m_info.Names({})) + m_extraRoots)
        MakeNode(root, nullptr);
    connect(treeCodes, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { Guard([&] { Expanded(item); }); });
    connect(treeCodes, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* item) { item->setIcon(0, Icon(u"folder")); });
    Connect(treeCodes, &QTreeWidget::currentItemChanged, this, [this] { Selected(); });
    Connect(treeCodes, &QTreeWidget::itemDoubleClicked, this, [this] { Add(); });

    auto* btnAdd = Button(u"BtnAdd", u"<"_s, u"Добавить"_s);
    auto* btnAddAll = Button(u"BtnAddAll", u"<<"_s, u"Добавить все"_s);
    auto* btnDel = Button(u"BtnDel", u">"_s, u"Удалить"_s);
    auto* btnDelAll = Button(u"BtnDelAll", u">>"_s, u"Удалить все"_s);
    Connect(btnAdd, &QPushButton::clicked, this, [this] { Add(); });
    Connect(btnAddAll, &QPushButton::clicked, this, [this] { AddAll(); });
    Connect(btnDel, &QPushButton::clicked, this, [this] { Remove(); });
    Connect(btnDelAll, &QPushButton::clicked, this, [this] { RemoveAll(); });

    auto* order = Make<QToolBar>(u"tbOrder");
    tbUp = MakeAction(this,
                      {.name = u"tbUp", .text = u"Переместить разыменовку вверх", .icon = u"go-up"},
                      [this] { Move(-1); });
    tbDown = MakeAction(
        this, {.name = u"tbDown", .text = u"Переместить разыменовку вниз", .icon = u"go-down"},
        [this] { Move(1); });
    order->addAction(tbUp);
    order->addAction(tbDown);
    auto* tbMaskHelp = Make<QToolButton>(u"tbMaskHelp");
    tbMaskHelp->setIcon(Icon(u"help-contents"));
    tbMaskHelp->setToolTip(u"Справка о маске разыменовки"_s);
    Connect(tbMaskHelp, &QToolButton::clicked, this, [] { ShowText(u"Маска"_s, MaskHelp); });
    Connect(lbCode, &QListWidget::currentRowChanged, this, [this] { SetOrderButtons(); });
    lbCode->installEventFilter(this);

    auto* BtnOk = Make<QPushButton>(u"BtnOk", u"OK"_s);
    auto* BtnCancel = Make<QPushButton>(u"BtnCancel", u"Отмена"_s);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    sb->setSizeGripEnabled(false);

    auto* splitter = Make<QSplitter>(u"Splitter1", Qt::Horizontal);
    Split(splitter, {Column{order, LayoutItem(lbCode).Grow()}.ToWidget(),
                     Row{Column{Stretch{}, btnAdd, btnAddAll, btnDel, btnDelAll, Stretch{}},
                         LayoutItem(treeCodes).Grow()}
                         .ToWidget()});
    Column{LayoutItem(splitter).Grow(), Row{u"Маска:"_s, LayoutItem(DerefMask).Grow(), tbMaskHelp},
           Row{Stretch{}, BtnOk, BtnCancel}, sb}
        .AttachTo(this);
    resize(640, 420);
    SetOrderButtons();
    auto* saver = new TFormSaver(this, u"Software\\tovena\\Tessara\\Naming"_s, foAll, u"Naming"_s);
    saver->Load();
}

QString TNamingDlg::Choose(IDereferenceInfo* info, bool spelledOut) {
    if (!info || info->Names({}).trimmed().isEmpty())
        return {};
    TModal<TNamingDlg> dialog(*info, spelledOut);
    if (!dialog.Execute())
        return {};
    return dialog->Result();
}

QString TNamingDlg::Result() const {
    QStringList items;
    for (int i = 0; i < lbCode->count(); ++i)
        items << lbCode->item(i)->text();
    if (!DerefMask->text().isEmpty())
        items << u'@' + DerefMask->text();
    return ToCommaText(items);
}

int TNamingDlg::Level(const QTreeWidgetItem* item) const {
    int level = 0;
    for (const QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

QString TNamingDlg::PathOf(const QTreeWidgetItem* item) {
    QStringList names;
    for (; item; item = item->parent())
        names.prepend(item->text(0));
    return names.join(u'.');
}

QTreeWidgetItem* TNamingDlg::MakeNode(const QString& name, QTreeWidgetItem* parent) {
    if (parent && Level(parent) > MaxLevel - 1)
        return nullptr;
    auto* item =
        parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(treeCodes, {name});
    QStringList children = FromCommaText(m_info.Names(PathOf(item)));
    children.sort();
    const bool leaf = children.isEmpty() || (parent && Level(parent) > MaxLevel - 2);
    item->setIcon(0, Icon(leaf ? u"text-plain" : u"folder"));
    item->setData(0, Qt::UserRole, children);
    item->setChildIndicatorPolicy(leaf ? QTreeWidgetItem::DontShowIndicator
                                       : QTreeWidgetItem::ShowIndicator);
    if (!parent && !leaf) {
        for (const QString& child : children)
            MakeNode(child, item);
    }
    return item;
}

void TNamingDlg::Expanded(QTreeWidgetItem* item) {
    item->setIcon(0, Icon(u"folder-open"));
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (child->childCount() > 0 ||
            child->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
            continue;
        for (const QString& name : child->data(0, Qt::UserRole).toStringList())
            MakeNode(name, child);
    }
}

void TNamingDlg::Selected() {
    QTreeWidgetItem* item = treeCodes->currentItem();
    const QString text = item ? m_info.Description(PathOf(item)) : QString();
    sb->showMessage(text);
    sb->setToolTip(PlainHint(Wrapped(text, 100)));
}

void TNamingDlg::Add() {
    QTreeWidgetItem* item = treeCodes->currentItem();
    if (!item)
        return;
    if (!item->parent() && !SameText(item->text(0), u"код"))
        return;
    lbCode->addItem(PathOf(item));
    SetOrderButtons();
}

void TNamingDlg::AddAll() {
    lbCode->clear();
    for (QTreeWidgetItemIterator it(treeCodes); *it; ++it) {
        if ((*it)->parent() || SameText((*it)->text(0), u"код"))
            lbCode->addItem(PathOf(*it));
    }
    SetOrderButtons();
}

void TNamingDlg::Remove() {
    const QList<QListWidgetItem*> selected = lbCode->selectedItems();
    if (!selected.isEmpty())
        qDeleteAll(selected);
    else if (lbCode->currentRow() >= 0)
        delete lbCode->takeItem(lbCode->currentRow());
    SetOrderButtons();
}

void TNamingDlg::RemoveAll() {
    lbCode->clear();
    SetOrderButtons();
}

void TNamingDlg::Move(int delta) {
    const int row = lbCode->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= lbCode->count())
        return;
    QListWidgetItem* item = lbCode->takeItem(row);
    lbCode->insertItem(target, item);
    lbCode->setCurrentRow(target);
    SetOrderButtons();
}

void TNamingDlg::SetOrderButtons() {
    const int row = lbCode->currentRow();
    tbUp->setEnabled(row > 0);
    tbDown->setEnabled(row >= 0 && row < lbCode->count() - 1);
}

bool TNamingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbCode && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Move(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessara::areaeditor
