#include "debugger/formatter/Formater.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/ulx/Lexer.h"
#include "support/Sandbox.h"

namespace tessara::debugger {
namespace {

QString Formatted(const QString& text) {
    return ToLf(CreateUlxFormater().FormatText(text));
}

QStringList Tokens(const QString& text) {
    QStringList tokens;
    for (const ulx::TLexeme& lexeme : ulx::Tokenize(text))
        tokens.append(lexeme.Text);
    return tokens;
}

TEST(Formater, SplitsTextIntoElements) {
    const std::pair<QString, QString> cases[] = {
        {"x:=-1", "x|:=|-|1"},
        {"'a''b'#13#$0A\"c\";", "'a''b'#13#$0A\"c\"|;"},
        {"1.5e+3+1.e", "1.5e+3|+|1|.|e"},
        {"неё}№$FF", "неё|}|№|$FF"},
        {"{a\n b", "{a|\r\n| b"},
    };
    for (const auto& [text, elements] : cases) {
        TFormater formater = CreateUlxFormater();
        formater.LoadText(text);
        QStringList texts;
        for (const TTextElement& element : formater.Elements())
            texts.append(element.Text);
        EXPECT_EQ(texts.join(u'|'), u'|' + elements + u'|');
    }
}

TEST(Formater, LaysOutAProgram) {
    EXPECT_EQ(Formatted("\nИтог:целое; переменные а,б:целое; начало если а>0 тогда начало "
                        "б:=Ф( а ,-1 ) ;\nконец; попытка а:=1 неудача выход\nконец;\nконец.\n\n"),
              R"(Итог: целое;
переменные
  а, б: целое;
начало
  если а > 0
  тогда
  начало
    б := Ф(а, - 1);
  конец;
  попытка
    а := 1
  неудача
    выход
  конец;
конец.)");
}

TEST(Formater, NeverChangesTheMeaning) {
    QStringList programs{"Ф(а // первый\n, б /$ второй:=1\n) // конец\n;"};
    for (const char* folder : {"samples", "tests"}) {
        QDirIterator files(test::SourcePath(folder), {"*.ulx"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            programs.append(DecodeTextFile(ReadFile(files.next())));
    }
    for (const QString& program : programs)
        EXPECT_EQ(Tokens(Formatted(program)), Tokens(program));
}

TEST(Formater, HtmlIsEscapedAndTheFragmentOffsetsCountBytes) {
    TFormater formater = CreateUlxFormater();
    formater.Language.ItemByName(u"Number").Options.Color = "#FF0000";
    formater.LoadText("'<я&>'\n  1");
    EXPECT_EQ(formater.GetHTML(), "<font face=\"Courier New\" size=\"2\">\r\n"
                                  "<font color=blue>'&lt;я&amp;&gt;'</font><br>\r\n"
                                  "&nbsp;&nbsp;<b><font color=#FF0000>1</font></b>\r\n</font>\r\n");

    const QByteArray data = formater.GetHTMLFragment();
    const auto offset = [&](const QByteArray& name) {
        return data.mid(data.indexOf(name) + name.size(), 8).toInt();
    };
    EXPECT_TRUE(data.sliced(offset("StartHTML:")).startsWith("<!DOCTYPE"));
    EXPECT_TRUE(data.sliced(offset("StartFragment:")).startsWith("<!--StartFragment-->"));
    EXPECT_TRUE(data.first(offset("EndFragment:")).endsWith("<!--EndFragment-->"));
    EXPECT_EQ(offset("EndHTML:"), data.size());
}

} // namespace
} // namespace tessara::debugger
