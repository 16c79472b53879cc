#include "platform/ulx/Lexer.h"
#include "support/Sandbox.h"

namespace tessara::ulx {
namespace {

using enum TLexemeKind;

QString Texts(const QString& source) {
    QStringList texts;
    for (const TLexeme& lexeme : Tokenize(source))
        texts << lexeme.Text;
    return texts.join(u'|');
}

TEST(Lexer, SplitsText) {
    const std::pair<QString, QString> cases[] = {
        {"неё_1:=Ёж<>2", "неё_1|:=|Ёж|<>|2"},
        {"1.5e+3 $fF 7.конец 2e", "1.5e+3|$fF|7|.|конец|2|e"},
        {R"("a""b\" 'c''d"' "")", R"(a"b\|c'd"|)"},
        {R"("a"#13#$0A'b' #192)", "a\r\nb|А"},
        {"a // {{{\nb /$ x\nc /* ( */ d (* { *) e { /* } f--g", "a|b|c|d|e|f|-|-|g"},
        {"{ { } a (*)*) b", "a|b"},
        {"~a", "a"},
    };
    for (const auto& [source, texts] : cases)
        EXPECT_EQ(Texts(source), texts);
}

TEST(Lexer, KnowsKeywordsInBothLanguagesAndAnyCase) {
    const auto lexemes = Tokenize("НаЧаЛо BEGIN pointer началом");
    EXPECT_EQ(lexemes[0].Keyword, TKeyword::Begin);
    EXPECT_EQ(lexemes[1].Keyword, TKeyword::Begin);
    EXPECT_EQ(lexemes[2].Keyword, TKeyword::Object);
    EXPECT_THAT(Identifiers("если А.Б тогда 'В' // Г"), testing::ElementsAre("А", "Б"));
}

TEST(Lexer, CountsEveryLineBreakAsTwo) {
    for (const QString lineBreak : {"\r\n", "\n", "\r"}) {
        const QString source = u"a%1{%1}%1  word"_s.arg(lineBreak);
        const TLexeme word = Tokenize(source).back();
        EXPECT_EQ(std::tuple(word.Line, word.StartPos, word.EndPos), std::tuple(3, 11, 15));
        EXPECT_EQ(source.sliced(word.Index, word.Length()), "word");
    }
}

TEST(Lexer, GoesOnAfterDamage) {
    EXPECT_EQ(Texts("'open\nb ? #99999 c { d\ne"),
              "Строка не закрыта|b|Недопустимый символ \"?\"|Слишком большой код символа|c|"
              "Комментарий не закрыт");
    EXPECT_EQ(Tokenize(QString(QChar(0))).at(0).Kind, Invalid);
}

} // namespace
} // namespace tessara::ulx
