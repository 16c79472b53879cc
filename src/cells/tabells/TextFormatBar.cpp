#include "cells/tabells/TextFormatBar.h"
#include "cells/tabells/PackageCommands.h"
#include "cells/tabells/PrintCommands.h"
#include "platform/core/Text.h"

#include "cells/tabells/FileCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "cells/tabells/ToolFields.h"
#include "cells/view/CellControl.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"
#include "platform/ui/Actions.h"
#include "platform/ui/Widgets.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QToolBar>

namespace tessara::cells {
namespace {

constexpr int DefaultFontSize = 8;

QComboBox* MakeFontBox(QStringView name, const QStringList& items, int width) {
    auto* box = MakeEditableCombo(name);
    box->addItems(items);
    box->setMinimumWidth(width);
    box->setMaxVisibleItems(20);
    return box;
}

} // namespace

TTextFormatBar::TTextFormatBar(TTabellsWindow& main) : m_main(main) {
    sb_SaveFile = MakeAction(&main, {u"sb_SaveFile", u"Сохранить файл", u"document-save"},
                             [&main] { main.Files().SaveFileClick(); });
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cb_FontNames = MakeFontBox(u"cb_FontNames", families, 160);
    cb_FontNames->setToolTip(u"Шрифт"_s);
    cb_FontSize =
        MakeFontBox(u"cb_FontSize",
                    {u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"12"_s, u"14"_s, u"16"_s, u"18"_s,
                     u"20"_s, u"22"_s, u"24"_s, u"26"_s, u"28"_s, u"36"_s, u"48"_s},
                    56);
    cb_FontSize->setToolTip(u"Размер шрифта"_s);
    sb_BoldFont = MakeAction(&main, {u"sb_BoldFont", u"Жирный", u"format-text-bold", {}, {}, true},
                             [this] { FontStyleClick(); });
    sb_ItalicFont =
        MakeAction(&main, {u"sb_ItalicFont", u"Наклонный", u"format-text-italic", {}, {}, true},
                   [this] { FontStyleClick(); });
    sb_Underline = MakeAction(
        &main, {u"sb_Underline", u"Подчеркнутый", u"format-text-underline", {}, {}, true},
        [this] { FontStyleClick(); });
    sb_FontColor = MakeAction(&main, {u"sb_FontColor", u"Цвет шрифта", u"format-text-color"},
                              [this] { FontColorClick(); });
    mi_CellFont = MakeAction(&main, {u"mi_CellFont", u"&Шрифт", u"preferences-desktop-font"},
                             [this] { CellFontClick(); });
    mi_CellColor =
        MakeAction(&main, {u"mi_CellColor", u"&Цвет", u"color-fill"}, [this] { CellColorClick(); });

    auto* nameCommit = new TFieldCommit(
        cb_FontNames->lineEdit(),
        [this](const QString& text) {
            if (m_main.CanEditDocument())
                EditFont([&](TCellFont& font) { font.Name = text; });
        },
        [this] { cb_FontNames->setEditText(CurrentFont().Name); });
    auto* sizeCommit = new TFieldCommit(
        cb_FontSize->lineEdit(),
        [this](const QString& text) {
            const int size = StrToIntDef(text.trimmed(), DefaultFontSize);
            if (m_main.CanEditDocument())
                EditFont([&](TCellFont& font) { font.Size = size; });
        },
        [this] { cb_FontSize->setEditText(QString::number(CurrentFont().Size)); });
    m_commits = {nameCommit, sizeCommit};
    QObject::connect(cb_FontNames, &QComboBox::activated, nameCommit, &TFieldCommit::Commit);
    QObject::connect(cb_FontSize, &QComboBox::activated, sizeCommit, &TFieldCommit::Commit);

    tb_TextFormat = MakeToolBar(u"tb_TextFormat");
    tb_TextFormat->setWindowTitle(u"Формат текста"_s);
    AddActions(tb_TextFormat, {main.Files().mi_Create, main.Files().mi_OpenFile, sb_SaveFile,
                               main.Packages().sb_SavePackage, Separator, main.Printing().sb_Print,
                               main.Printing().mi_Preview, Separator});
    tb_TextFormat->addWidget(cb_FontNames);
    tb_TextFormat->addWidget(cb_FontSize);
    AddActions(tb_TextFormat, {sb_BoldFont, sb_ItalicFont, sb_Underline, sb_FontColor});
}

void TTextFormatBar::EnableForDocuments(bool hasDocuments) {
    for (QAction* action : {sb_SaveFile, sb_FontColor, sb_BoldFont, sb_ItalicFont, sb_Underline,
                            mi_CellFont, mi_CellColor}) {
        action->setEnabled(hasDocuments);
        if (!hasDocuments)
            action->setChecked(false);
    }
    cb_FontNames->setEnabled(hasDocuments);
    cb_FontSize->setEnabled(hasDocuments);
}

void TTextFormatBar::Clear() {
    cb_FontNames->setEditText({});
    cb_FontSize->setEditText({});
}

void TTextFormatBar::Refresh(TCell&) {
    ShowFont(CurrentFont());
}

void TTextFormatBar::ShowFont(const TCellFont& font) {
    cb_FontNames->setEditText(font.Name);
    cb_FontSize->setEditText(QString::number(font.Size));
    sb_BoldFont->setChecked(font.Style.testFlag(fsBold));
    sb_ItalicFont->setChecked(font.Style.testFlag(fsItalic));
    sb_Underline->setChecked(font.Style.testFlag(fsUnderline));
}

TCellFont TTextFormatBar::CurrentFont() const {
    TCellControl* control = m_main.ActiveCellControl();
    if (!control)
        throw Exception(u"Ошибка документа"_s);
    if (TRichInplaceEdit* rich = control->Editing().RichEditor())
        return rich->SelectionFont();
    return control->SelectedCell().Font();
}

void TTextFormatBar::EditFont(const std::function<void(TCellFont&)>& edit) {
    TCellControl* control = m_main.ActiveCellControl();
    if (!control)
        throw Exception(u"Ошибка документа"_s);
    if (TRichInplaceEdit* rich = control->Editing().RichEditor())
        rich->EditSelectionFont(edit);
    else
        control->SelectedCell().EditFont(edit);
}

void TTextFormatBar::CommitPending() {
    for (TFieldCommit* commit : m_commits)
        commit->CommitPending();
}

void TTextFormatBar::FontStyleClick() {
    if (!m_main.CanEditDocument())
        return;
    const bool bold = sb_BoldFont->isChecked();
    const bool italic = sb_ItalicFont->isChecked();
    const bool underline = sb_Underline->isChecked();
    EditFont([&](TCellFont& font) {
        font.Style.setFlag(fsBold, bold);
        font.Style.setFlag(fsItalic, italic);
        font.Style.setFlag(fsUnderline, underline);
    });
}

void TTextFormatBar::FontColorClick() {
    if (!m_main.CanEditDocument())
        return;
    const QColor color = QColorDialog::getColor(CurrentFont().Color, DialogOwner(), u"Цвет"_s);
    if (color.isValid())
        EditFont([&](TCellFont& font) { font.Color = color; });
}

void TTextFormatBar::CellFontClick() {
    if (!m_main.CanEditDocument())
        return;
    const TCellFont current = CurrentFont();
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, current.ToDialogFont(), DialogOwner(), u"Шрифт"_s);
    if (ok)
        EditFont([&](TCellFont& font) { font.AssignDialogFont(chosen); });
}

void TTextFormatBar::CellColorClick() {
    TCellControl* control = m_main.ActiveCellControl();
    if (!m_main.CanEditDocument() || !control)
        return;
    TCell& cell = control->SelectedCell();
    const QColor color = QColorDialog::getColor(cell.Color(), DialogOwner(), u"Цвет"_s);
    if (color.isValid())
        cell.SetColor(color);
}

} // namespace tessara::cells
