#include "debugger/window/Hints.h"

#include "debugger/window/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tessara::debugger {

TEditorHints::TEditorHints(TfmUlxDebugger& window) : m_window(window) {}

TDebugEditor* TEditorHints::ActiveFor(int progId) const {
    TDebugEditor* active = m_window.ActiveEditor();
    return active && active->ProgId() == progId ? active : nullptr;
}

void TEditorHints::LineHint(TDebugEditor& editor, const QString& word) {
    if (m_window.Status() == DebugStatus::Idle && m_window.Action(u"miFunctionInfo")->isChecked()) {
        QString symbol = word;
        if (symbol.contains(u'(') && symbol.endsWith(u')'))
            symbol.truncate(symbol.indexOf(u'('));
        debugstream::TParameterList parameters;
        parameters.Add(u"ID"_s, editor.ProgId());
        parameters.Add(u"TextBefore"_s, editor.GetTextUpToHintWord());
        parameters.Add(u"Symbol"_s, symbol);
        if (!symbol.isEmpty())
            m_window.Queue(DebugMessage::FunctionHint, parameters);
    } else if (m_window.Action(u"miValues")->isChecked()) {
        const QString text = word.startsWith(u'.') ? editor.GetSelText() + word : word;
        m_window.Navigation().RememberCursorText(editor.ProgId(), text);
        if (!text.isEmpty())
            m_window.Post(DebugMessage::ValueHint, editor.ProgId());
    }
}

void TEditorHints::TextState(int progId, QString& textBefore, QString& currentWord) const {
    textBefore.clear();
    currentWord.clear();
    TDebugEditor* active = ActiveFor(progId);
    if (!active)
        return;
    textBefore = active->GetTextBeforeCaret();
    const QString line = active->GetCaretLineText().left(active->CaretX());
    for (qsizetype i = line.size(); i-- > 0;)
        if (!line[i].isSpace()) {
            currentWord = line[i];
            break;
        }
}

void TEditorHints::DropDownList(int progId, const QString& listText) {
    if (TDebugEditor* active = ActiveFor(progId))
        active->ShowCompletion(SplitLines(listText));
}

void TEditorHints::ParamHint(int progId, const QString& hintText) {
    if (TDebugEditor* active = ActiveFor(progId))
        active->ShowHintAtCaret(hintText);
}

void TEditorHints::ValueHint(int progId, const QString& hintText) {
    if (TDebugEditor* active = ActiveFor(progId))
        active->ShowHintAtMouse(hintText);
}

void TEditorHints::SymbolHint(int progId, const QString& kind, const QString& symbol,
                              const QString& module, const QString& help) {
    TDebugEditor* active = ActiveFor(progId);
    if (!active)
        return;
    const QString key = kind + u'\n' + symbol + u'\n' + module + u'\n' + help;
    if (key == m_lastSymbolHint && QToolTip::isVisible())
        return;
    m_lastSymbolHint = key;
    QString html = u"<nobr>"_s;
    if (!kind.isEmpty())
        html += u"<span style='color:gray'>"_s + kind.toHtmlEscaped() + u"</span> "_s;
    html += symbol.toHtmlEscaped();
    if (!module.isEmpty())
        html += u"<span style='color:gray'> - "_s + module.toHtmlEscaped() + u"</span>"_s;
    html += u"</nobr>"_s;
    if (!help.isEmpty())
        html += u"<br><i style='color:gray'>"_s + help.toHtmlEscaped() + u"</i>"_s;
    QToolTip::showText(QCursor::pos() + QPoint(0, 10), html, active);
}

bool TEditorHints::ChooseHelp(const QString& moduleText, QString& selectText) {
    QDialog dialog(&m_window);
    dialog.setWindowTitle(u"Справка по объекта и функциям"_s);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->addItems(SplitLines(moduleText));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(520, 460);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            chosen.append(list->item(i)->text());
    selectText = chosen.join(u"\r\n"_s);
    return !chosen.isEmpty();
}

} // namespace tessara::debugger
