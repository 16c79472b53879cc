#include "cells/tabells/TestCellWindow.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/model/CellValues.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/ToolFields.h"
#include "cells/view/CellControl.h"
#include "platform/core/SldUtils.h"
#include "platform/ui/FormSaver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace tessara::cells {
namespace {

constexpr int HistoryLimit = 32;

} // namespace

TTestCellWindow::TTestCellWindow(TTabellsWindow& main)
    : QWidget(&main, Qt::Tool | Qt::WindowStaysOnTopHint), m_main(main) {
    setObjectName(u"fm_TestCell"_s);
    setWindowTitle(u"Тест значения ячейки"_s);
    ed_CellName = MakeEditableCombo(u"ed_CellName", u"Список имен"_s);
    auto* sb_TakeCurrent = Make<QToolButton>(u"sb_TakeCurrent");
    sb_TakeCurrent->setText(u"..."_s);
    sb_TakeCurrent->setToolTip(u"Выбрать текущую"_s);
    lb_CellValue = Make<QLabel>(u"lb_CellValue");
    lb_CellValue->setTextFormat(Qt::PlainText);
    lb_CellValue->setFrameShape(QFrame::Panel);
    lb_CellValue->setFrameShadow(QFrame::Sunken);
    lb_CellValue->setAutoFillBackground(true);
    lb_CellValue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lb_CellValue->setWordWrap(true);
    lb_CellValue->setMinimumSize(260, 60);
    lb_CellValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Column{Row{LayoutItem(ed_CellName).Grow(), sb_TakeCurrent}.Tight(),
           LayoutItem(lb_CellValue).Grow()}
        .AttachTo(this);

    pm_Menu = new QMenu(this);
    pm_Menu->setObjectName(u"pm_Menu"_s);
    QAction* onTop = pm_Menu->addAction(u"Поверх всех окон"_s);
    onTop->setObjectName(u"mi_OnTop"_s);
    onTop->setCheckable(true);
    onTop->setChecked(true);
    connect(onTop, &QAction::toggled, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    pm_Menu->addSeparator();
    auto* modes = new QActionGroup(pm_Menu);
    const std::pair<QString, TMode> items[] = {{u"Значение ячейки"_s, tmText},
                                               {u"Численное значение"_s, tmValue},
                                               {u"Значение редактора"_s, tmEditValue}};
    for (auto [text, mode] : items) {
        QAction* item = pm_Menu->addAction(text);
        item->setObjectName(u"mi_Mode%1"_s.arg(int(mode)));
        item->setCheckable(true);
        item->setData(int(mode));
        modes->addAction(item);
        connect(item, &QAction::triggered, this, [this, mode] { SetMode(mode); });
    }
    connect(pm_Menu, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : pm_Menu->actions()) {
            if (item->data().isValid())
                item->setChecked(item->data().toInt() == m_mode);
        }
    });
    lb_CellValue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lb_CellValue, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_Menu->popup(lb_CellValue->mapToGlobal(at)); });

    Connect(ed_CellName, &QComboBox::editTextChanged, this, [this] { NameChanged(); });
    connect(ed_CellName->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { Guard([&] { Refresh(); }); });
    Connect(sb_TakeCurrent, &QToolButton::clicked, this, [this] { TakeSelectedName(); });

    auto* saver = new TFormSaver(this, u"Tabells\\Forms"_s, foPlacement);
    saver->OnSave = [this](TStream& stream) {
        WriteStreamInt(&stream, static_cast<int>(m_history.size()));
        for (const QString& entry : m_history)
            WriteStreamString(&stream, entry);
        WriteStreamString(&stream, ed_CellName->currentText());
        WriteStreamInt(&stream, windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? 0 : 1);
        WriteStreamInt(&stream, m_mode);
    };
    saver->OnLoad = [this, onTop](TStream& stream) {
        if (StreamHasBytes(&stream, 4)) {
            const int count = ReadStreamInt(&stream);
            m_history.clear();
            for (int i = 0; i < count && StreamHasBytes(&stream, 4); ++i)
                m_history.append(ReadStreamString(&stream));
            m_history = m_history.mid(0, HistoryLimit);
        }
        const QSignalBlocker blocker(ed_CellName);
        ed_CellName->addItems(m_history);
        ed_CellName->setEditText(ReadStreamString(&stream));
        onTop->setChecked(ReadStreamInt(&stream) == 0);
        const int mode = ReadStreamInt(&stream);
        m_mode = mode >= tmText && mode <= tmEditValue ? static_cast<TMode>(mode) : tmText;
    };
    saver->Load();
}

void TTestCellWindow::SetMode(TMode mode) {
    m_mode = mode;
    Refresh();
}

TCell* TTestCellWindow::Target() const {
    const QString name = ed_CellName->currentText().trimmed();
    if (!name.isEmpty())
        return FindCellByPath(name.toUpper());
    TCellControl* control = m_main.ActiveCellControl();
    return control ? &control->CurrentCell() : nullptr;
}

QString TTestCellWindow::ShownValue() const {
    return lb_CellValue->text();
}

void TTestCellWindow::RefreshIfVisible() {
    if (isVisible())
        Refresh();
}

void TTestCellWindow::Refresh() {
    TCell* cell = Target();
    lb_CellValue->setBackgroundRole(cell ? QPalette::Base : QPalette::Button);
    if (!cell) {
        lb_CellValue->clear();
        return;
    }
    QString text;
    try {
        text = m_mode == tmValue       ? GetValue(*cell)
               : m_mode == tmEditValue ? GetEditValue(*cell)
                                       : GetText(*cell);
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    }
    lb_CellValue->setText(text);
}

void TTestCellWindow::NameChanged() {
    const QString text = ed_CellName->currentText();
    TCell* found = text.trimmed().isEmpty() ? nullptr : FindCellByPath(text.trimmed().toUpper());
    if (found && found != m_found) {
        m_history.removeIf([&](const QString& entry) { return SameText(entry, text); });
        m_history.prepend(text);
        while (m_history.size() > HistoryLimit)
            m_history.removeLast();
        const QSignalBlocker blocker(ed_CellName);
        ed_CellName->clear();
        ed_CellName->addItems(m_history);
        ed_CellName->setEditText(text);
    }
    m_found = found;
    Refresh();
}

void TTestCellWindow::TakeSelectedName() {
    TCellControl* control = m_main.ActiveCellControl();
    if (!control)
        return;
    const QString name = control->CurrentCell().Name();
    if (ed_CellName->currentText() == name)
        NameChanged();
    else
        ed_CellName->setEditText(name);
}

void TTestCellWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Guard([&] { Refresh(); });
}

} // namespace tessara::cells
