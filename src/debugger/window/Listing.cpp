#include "debugger/window/Listing.h"

#include "debugger/formatter/Formater.h"
#include "debugger/window/MainWindow.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace tessara::debugger {

TListingCommands::TListingCommands(TfmUlxDebugger& window) : m_window(window) {}

void ApplyEditorColours(TFormatLanguage& language, const TEditorColorScheme& scheme) {
    using namespace SchemeIndex;
    const auto look = [&](int colour, int style) {
        return std::pair(scheme[colour], scheme[style]);
    };
    const auto font = look(FontColour, SchemeIndex::FontStyle);
    const auto reserved = look(ReservedColour, ReservedStyle);
    const auto splitters = look(SplitterColour, SplitterStyle);
    const auto comments = look(CommentColour, CommentStyle);
    const std::pair<const char*, std::pair<quint32, quint32>> items[] = {
        {"Default", font},
        {"Identifier", font},
        {"DataType", font},
        {"Number", look(NumberColour, NumberStyle)},
        {"String", look(StringColour, StringStyle)},
        {"Comment", comments},
        {"CommentInLine", comments},
        {"Reserved", reserved},
        {"OperatorWord", reserved},
        {"Block", reserved},
        {"BlockStart", reserved},
        {"Section", reserved},
        {"BlockEnd", reserved},
        {"LineStart", reserved},
        {"LineMiddle", reserved},
        {"LineEnd", reserved},
        {"Function", reserved},
        {"Var", reserved},
        {"Operator", splitters},
        {"Symbol", splitters},
        {"OpenBracket", splitters},
        {"CloseBracket", splitters},
        {"Dot", splitters},
        {"Comma", splitters},
        {"Semicolon", splitters},
        {"Colon", splitters},
    };
    for (const auto& [name, value] : items) {
        TFormatOptions& options = language.ItemByName(QString::fromLatin1(name)).Options;
        // The three low bytes as red, green and blue, as the value stands.
        const quint32 colour = value.first;
        options.Color = QString::asprintf("#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                                          (colour >> 16) & 0xFF);
        options.Bold = value.second & debugger::FontStyle::Bold;
        options.Italic = value.second & debugger::FontStyle::Italic;
        options.Underline = value.second & debugger::FontStyle::Underline;
    }
}

void TListingCommands::Format() {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || active->ReadOnly())
        return;
    const QString selected = active->SelAvail() ? active->GetSelText() : QString();
    TFormater formater = CreateUlxFormater();
    if (selected.size() > 1) {
        if (!AskYesNo(u"Форматирование отдельного фрагмента не рекомендуется. Продолжить?"_s))
            return ShowNotice(u"Действие отменено."_s);
        active->InsertText(formater.FormatText(selected), true);
    } else {
        if (!AskYesNo(u"Отформатировать весь текст программы?"_s))
            return ShowNotice(u"Действие отменено."_s);
        active->SelectAll();
        active->InsertText(formater.FormatText(active->Text()), false);
    }
    active->MarkModified(true);
}

void TListingCommands::CopyHtml(bool fragment) {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active)
        return;
    TFormater formater = CreateUlxFormater();
    ApplyEditorColours(formater.Language, m_window.Settings().Scheme);
    const QString selected = active->SelAvail() ? active->GetSelText() : QString();
    const bool part = selected.size() > 1;
    formater.LoadText(part ? selected : active->Text());
    auto* data = new QMimeData;
    if (fragment) {
        // Kept exact under its own name; text/html is the document without the offsets.
        data->setData(u"HTML Format"_s, formater.GetHTMLFragment());
        data->setHtml(QString::fromUtf8(formater.GetHTMLDocument()));
    } else {
        data->setText(formater.GetHTML());
    }
    QApplication::clipboard()->setMimeData(data);
    const QString warning =
        u"\r\nВозможно нарушение цветовой разметки, если выделение разрезает протяженные "
        "конструкции (идентификаторы, строковые константы, комментарии и т.п.)."_s;
    if (fragment)
        ShowNotice(part ? u"Выделенный фрагмент помещен в буфер обмена как HTML-фрагмент."_s +
                              warning
                        : u"Текст программы помещен в буфер обмена как HTML-фрагмент."_s);
    else
        ShowNotice(part ? u"Выделенный фрагмент помещен в буфер обмена как текст с HTML-тегами."_s +
                              warning
                        : u"Текст программы помещен в буфер обмена как текст с HTML-тегами."_s);
}

void TListingCommands::Comment(TCommentAction action) {
    TDebugEditor* active = m_window.ActiveEditor();
    if (!active || active->ReadOnly() || !active->SelAvail())
        return;
    TDebugEditor& editor = *active;
    const int first = editor.SelStart().y();
    int last = editor.SelEnd().y();
    // A selection that ends at a line's first column leaves that line out.
    if (editor.SelEnd().x() <= 1 && last > first)
        --last;
    const auto commented = [&](int line) {
        return QStringView(editor.GetLineText(line)).trimmed().startsWith(u"//");
    };
    bool all = true;
    for (int line = first; line <= last; ++line)
        all = all && commented(line);
    const bool comment =
        action == TCommentAction::Comment || (action == TCommentAction::Invert && !all);
    editor.BeginUpdate();
    try {
        for (int line = first; line <= last; ++line) {
            QString text = editor.GetLineText(line);
            if (comment)
                text.prepend(u"//"_s);
            else if (commented(line))
                text.remove(text.indexOf(u"//"), 2);
            editor.SetLineText(line, text);
        }
    } catch (...) {
        editor.EndUpdate();
        throw;
    }
    editor.EndUpdate();
    m_window.RebuildRegions(false);
}

} // namespace tessara::debugger
