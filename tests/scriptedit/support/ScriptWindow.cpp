#include "scriptedit/support/ScriptWindow.h"

#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QListWidget>

namespace tessara::scriptedit::test {

QString TScriptWindow::SampleScript() {
    return u"// Проверка остатков по складу\r\n"
           u"перем Итого := 0;\r\n"
           u"перем Имя := 'Склад №1';\r\n"
           u"\r\n"
           u"// {{{ Подсчёт\r\n"
           u"функция Посчитать(Список)\r\n"
           u"  Итого := Итого + Список[0].Количество * 1.5e3;\r\n"
           u"  /* старая формула:\r\n"
           u"     Итого := Итого - $1F; */\r\n"
           u"  возврат Итого;\r\n"
           u"конец; // }}}\r\n"
           u"\r\n"
           u"если Итого > 100 тогда\r\n"
           u"  Сообщить(\"Больше ста: \" + Имя);\r\n"
           u"иначе\r\n"
           u"  Сообщить(\"Не больше ста\");\r\n"
           u"конец;\r\n"_s;
}

QStringList TScriptTestItems() {
    return {u"Сообщить(Текст: Строка)"_s, u"СтрДлина(Строка): Целое"_s, u"Сумма: Число"_s,
            u"СписокЗначений"_s, u"Строка(Значение): Строка"_s};
}

QStringList TScriptWindow::CompletionItems() {
    return TScriptTestItems();
}

QStringList TScriptWindow::Templates() {
    return {u"если=если %CARET% тогда%NEWLINE%%INDENT%конец;"_s,
            u"пока=пока %CARET% делать%NEWLINE%%INDENT%конец;"_s, u"сооб=Сообщить(\"%CARET%\");"_s};
}

TScriptWindow::TScriptWindow() {
    setWindowTitle(u"Редактор сценария"_s);
    edScript = Make<TUlxEditor>(u"edScript");
    lbProblems = Make<QListWidget>(u"lbProblems");
    Problems = TCompileProblems(edScript);
    Column{LayoutItem(edScript).Grow(4), lbProblems}.AttachTo(this);

    edScript->SetOptions(eoUseCodeTemplates | eoFolding | eoAutoFolding | eoSearchAndReplace |
                         eoCaretLineColor);
    // Room for the bookmark digits beside the folding column.
    edScript->SetGutterWidth(42);
    edScript->SetResWords({u"перем"_s, u"функция"_s, u"возврат"_s, u"конец"_s, u"если"_s,
                           u"тогда"_s, u"иначе"_s, u"пока"_s, u"делать"_s});
    edScript->SetSpcWords({u"Сообщить"_s, u"Истина"_s, u"Ложь"_s});
    edScript->SetCodeTemplates(Templates());
    edScript->SetText(SampleScript());
    edScript->Lines().ClearUndo();
    edScript->SetModified(false);
    AllowBreakPoints();
    edScript->OnDropDownList = [](TCustomEditor&, TSafeStringList& items) {
        for (const QString& item : TScriptTestItems())
            items.Add(item);
    };
    edScript->OnCheckHintText = [](TCustomEditor& editor) {
        const QString word = editor.GetWordAtCaret();
        for (const QString& item : TScriptTestItems())
            if (item.startsWith(word + u'(') && !word.isEmpty())
                return item;
        return QString();
    };
    edScript->OnCheckLineHint = [](TCustomEditor&, QString& text) {
        text = u"Выражение: "_s + text;
        return true;
    };
    edScript->OnToggleBreakPoint = [this](TCustomEditor&, int line) { Toggled.append(line); };
    FillProblems();
    QObject::connect(lbProblems, &QListWidget::itemActivated, this, [this] {
        const int row = lbProblems->currentRow();
        if (row >= 0 && row < Problems.Count())
            Problems[row].Locate();
    });
    edScript->Regions()[0].SetCollapsed(true);
}

void TScriptWindow::AllowBreakPoints() {
    for (int line = 0; line < edScript->Lines().Count(); ++line) {
        const QString text = edScript->GetLineText(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(u"//"))
            edScript->SetLineData(line, lmBreakPointAllowed);
    }
}

void TScriptWindow::FillProblems() {
    // "Количество" on the line of the problem.
    const QString line = edScript->GetLineText(ProblemLine);
    const int column = static_cast<int>(line.indexOf(u"Количество"));
    int offset = 0;
    for (int i = 0; i < ProblemLine; ++i)
        offset += static_cast<int>(edScript->GetLineText(i).size()) + 2;
    ulx::TLexeme lexeme;
    lexeme.Line = ProblemLine;
    lexeme.StartPos = offset + column;
    lexeme.EndPos = lexeme.StartPos + 10;
    Problems.AddProblem(ulx::cmdError, u"Неизвестное поле \"Количество\""_s, lexeme);
    const int number = static_cast<int>(line.indexOf(u"1.5e3"));
    lexeme.StartPos = offset + number;
    lexeme.EndPos = lexeme.StartPos + 5;
    Problems.AddProblem(ulx::cmdWarning, u"Значение умножается на дробное число"_s, lexeme);
    QStringList texts;
    Problems.FillStrings(texts, ulx::cmdHint);
    lbProblems->addItems(texts);
}

} // namespace tessara::scriptedit::test
