#include "cells/view/TextInplaceEdit.h"

#include "cells/model/CellValues.h"
#include "cells/view/CellControl.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Widgets.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace tessara::cells {

namespace {

constexpr int ButtonWidth = 17;
constexpr int TextMargin = 2;

} // namespace

TTextInplaceEdit::TTextInplaceEdit(TCellControl& control)
    : TInplaceEdit(control), mmText(Make<QPlainTextEdit>(u"mmText")),
      edMasked(Make<TMaskEdit>(u"edMasked")), sbButton(Make<QToolButton>(u"sbButton")) {
    mmText->setFrameShape(QFrame::NoFrame);
    mmText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmText->document()->setDocumentMargin(TextMargin);
    edMasked->setFrame(false);
    for (QWidget* field : std::initializer_list<QWidget*>{mmText, edMasked}) {
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        field->setFocusPolicy(Qt::ClickFocus);
        field->installEventFilter(this);
        layout()->addWidget(field);
    }
    sbButton->setFixedWidth(ButtonWidth);
    sbButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    sbButton->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(sbButton);

    Connect(mmText, &QPlainTextEdit::textChanged, this, [this] { SetModified(true); });
    Connect(edMasked, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    Connect(sbButton, &QToolButton::clicked, this, [this] { ButtonClick(); });
}

QString TTextInplaceEdit::Text() const {
    return IsMasked() ? edMasked->Text() : MemoText(mmText);
}

void TTextInplaceEdit::SetText(const QString& text) {
    if (m_outLines.testFlag(olReadOnly))
        return;
    LoadText(text);
    SetModified(true);
}

void TTextInplaceEdit::ShowEditor(TCell& cell, bool loadValue) {
    m_outLines = cell.OutLines();
    ChooseField(cell.EditMask());
    sbButton->setVisible(m_outLines.testAnyFlags(olEllipsis | olPickList));
    sbButton->setText(u"…"_s);
    sbButton->setArrowType(m_outLines.testFlag(olEllipsis) ? Qt::NoArrow : Qt::DownArrow);
    const QString value = m_outLines.testFlag(olEditFormat) ? cell.Format() : GetEditValue(cell);
    LoadText(loadValue ? value : QString());
    if (m_outLines.testFlag(olSingleLine))
        IsMasked() ? edMasked->selectAll() : mmText->selectAll();
}

void TTextInplaceEdit::LoadText(const QString& text) {
    if (IsMasked()) {
        edMasked->SetText(text);
        edMasked->setCursorPosition(0);
    } else {
        mmText->setPlainText(ToLf(text));
        mmText->moveCursor(QTextCursor::End);
    }
    SetModified(false);
}

void TTextInplaceEdit::Store(TCell& cell) {
    if (m_outLines.testFlag(olEditFormat))
        cell.SetFormat(Text());
    else
        cells::SetText(cell, Text());
}

bool TTextInplaceEdit::BelongsToControl(const QKeyEvent& key) const {
    // A mask leaves no room for a second line.
    if (!m_outLines.testFlag(olSingleLine) && !IsMasked())
        return TInplaceEdit::BelongsToControl(key);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_Left:
        return CaretIsAt(0);
    case Qt::Key_Right:
        return CaretIsAt(IsMasked() ? edMasked->displayText().size()
                                    : mmText->toPlainText().size());
    default:
        return TInplaceEdit::BelongsToControl(key);
    }
}

std::function<void()> TTextInplaceEdit::CommandFor(const QKeyEvent& key) {
    const QKeyCombination buttonKey =
        m_outLines.testFlag(olEllipsis) ? Qt::CTRL | Qt::Key_Return : Qt::ALT | Qt::Key_Down;
    if (sbButton->isHidden() || key.keyCombination() != buttonKey)
        return {};
    return [this] { ButtonClick(); };
}

bool TTextInplaceEdit::IsMasked() const {
    return !edMasked->EditMask().isEmpty();
}

void TTextInplaceEdit::ChooseField(const QString& editMask) {
    edMasked->SetEditMask(editMask);
    edMasked->setVisible(IsMasked());
    edMasked->setReadOnly(m_outLines.testFlag(olReadOnly));
    mmText->setVisible(!IsMasked());
    mmText->setReadOnly(m_outLines.testFlag(olReadOnly));
    setFocusProxy(IsMasked() ? static_cast<QWidget*>(edMasked) : mmText);
}

bool TTextInplaceEdit::CaretIsAt(qsizetype position) const {
    if (IsMasked())
        return !edMasked->hasSelectedText() && edMasked->cursorPosition() == position;
    return !mmText->textCursor().hasSelection() && mmText->textCursor().position() == position;
}

void TTextInplaceEdit::ButtonClick() {
    TCell& cell = *Control().Editing().EditingCell();
    if (m_outLines.testFlag(olEllipsis))
        Fire(Control().OnEditButtonClick, cell);
    else
        DropDown(cell);
}

void TTextInplaceEdit::DropDown(TCell& cell) {
    QStringList items = cell.PickList();
    if (items.isEmpty())
        Fire(Control().OnDropDownList, cell, items);
    auto* list = new QMenu(this);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setMinimumWidth(width());
    for (const QString& item : items) {
        Connect(list->addAction(PlainCaption(item)), &QAction::triggered, this,
                [this, item] { SetText(item); });
    }
    if (items.isEmpty())
        delete list;
    else
        list->popup(mapToGlobal(rect().bottomLeft()));
}

} // namespace tessara::cells
