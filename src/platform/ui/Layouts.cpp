#include "platform/ui/Layouts.h"

#include "platform/ui/Guard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace tessara {
namespace {

void AddDialogButton(QDialogButtonBox* box, const QString& name, const QString& caption,
                     QDialogButtonBox::ButtonRole role) {
    QPushButton* button = box->addButton(caption, role);
    button->setObjectName(name);
    button->setDefault(role == QDialogButtonBox::AcceptRole);
    Connect(button, &QPushButton::clicked, box, [box, role] {
        if (auto* dialog = qobject_cast<QDialog*>(box->window()))
            role == QDialogButtonBox::AcceptRole ? dialog->accept() : dialog->reject();
    });
}

} // namespace

LayoutItem::LayoutItem(const QString& label) {
    auto* widget = new QLabel(label);
    widget->setTextFormat(Qt::PlainText);
    m_widget = widget;
}

void LayoutItem::AttachTo(QWidget* owner) const {
    owner->setLayout(LayoutOf(*this));
}

QWidget* LayoutItem::ToWidget() const {
    if (m_widget)
        return m_widget;
    auto* panel = new QWidget;
    AttachTo(panel);
    return panel;
}

LayoutItem LayoutItem::Grow(int share) const {
    LayoutItem item = *this;
    item.m_share = share;
    return item;
}

LayoutItem LayoutItem::Tight() const {
    QLayout* layout = LayoutOf(*this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return LayoutItem(layout).Grow(m_share);
}

QBoxLayout* LayoutItem::Fill(QBoxLayout* box, std::initializer_list<LayoutItem> items) {
    for (const LayoutItem& item : items) {
        if (item.m_widget)
            box->addWidget(item.m_widget, item.m_share);
        else if (item.m_layout)
            box->addLayout(item.m_layout, item.m_share);
        else
            box->addStretch(item.m_share);
    }
    return box;
}

QLayout* LayoutItem::LayoutOf(const LayoutItem& item) {
    return item.m_layout ? item.m_layout : Fill(new QVBoxLayout, {item});
}

Column::Column(std::initializer_list<LayoutItem> items) {
    m_layout = Fill(new QVBoxLayout, items);
}

Row::Row(std::initializer_list<LayoutItem> items) {
    m_layout = Fill(new QHBoxLayout, items);
}

Form::Form(std::initializer_list<std::pair<QString, LayoutItem>> rows) {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const auto& [caption, field] : rows) {
        if (field.m_widget) {
            form->addRow(caption, field.m_widget);
            continue;
        }
        auto* label = new QLabel(caption);
        QLayout* layout = LayoutOf(field);
        label->setBuddy(layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr);
        form->addRow(label, layout);
    }
    m_layout = form;
}

Grid::Grid(std::initializer_list<std::vector<LayoutItem>> rows) {
    auto* grid = new QGridLayout;
    for (int row = 0; const std::vector<LayoutItem>& cells : rows) {
        for (int column = 0; column < std::ssize(cells); ++column) {
            QWidget* widget = cells[column].m_widget;
            if (widget)
                grid->addWidget(widget, row, column);
            else if (cells[column].m_layout)
                grid->addLayout(cells[column].m_layout, row, column);
            // A caption names the field beside it, which its mnemonic reaches.
            auto* label = qobject_cast<QLabel*>(widget);
            QWidget* next = column + 1 < std::ssize(cells) ? cells[column + 1].m_widget : nullptr;
            if (label && next && !qobject_cast<QLabel*>(next))
                label->setBuddy(next);
        }
        ++row;
    }
    m_layout = grid;
}

Group::Group(const QString& title, const LayoutItem& content) {
    m_widget = new QGroupBox(title);
    content.AttachTo(m_widget);
}

Split::Split(QSplitter* splitter, std::initializer_list<LayoutItem> panes) {
    splitter->setChildrenCollapsible(false);
    for (const LayoutItem& pane : panes) {
        splitter->addWidget(pane.ToWidget());
        splitter->setStretchFactor(splitter->count() - 1, pane.m_share);
    }
    m_widget = splitter;
    m_share = 1;
}

OkCancel::OkCancel() {
    auto* box = new QDialogButtonBox;
    AddDialogButton(box, u"btOk"_s, u"OK"_s, QDialogButtonBox::AcceptRole);
    AddDialogButton(box, u"btCancel"_s, u"Отмена"_s, QDialogButtonBox::RejectRole);
    m_widget = box;
}

CloseButton::CloseButton() {
    auto* box = new QDialogButtonBox;
    AddDialogButton(box, u"btClose"_s, u"Закрыть"_s, QDialogButtonBox::RejectRole);
    m_widget = box;
}

} // namespace tessara
