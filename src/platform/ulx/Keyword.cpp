#include "platform/ulx/Keyword.h"

#include "platform/core/Text.h"

#include <QHash>

#include <algorithm>

namespace tessara::ulx {
namespace {

struct TSpelling {
    TKeyword Keyword;
    QStringView Main;
    QStringView Other = {};
};

using enum TKeyword;

constexpr TSpelling Spellings[] = {
    {Begin, u"начало", u"begin"},
    {End, u"конец", u"end"},
    {Var, u"переменные", u"var"},
    {Const, u"константы", u"const"},
    {Function, u"функция", u"function"},
    {Include, u"включить", u"include"},
    {Public, u"общая"},
    {Language, u"language"},
    {Russ, u"russ"},
    {Eng, u"eng"},
    {If, u"если", u"if"},
    {Then, u"тогда", u"then"},
    {Else, u"иначе", u"else"},
    {For, u"от", u"for"},
    {To, u"до", u"to"},
    {DownTo, u"назад", u"downto"},
    {Do, u"делать", u"do"},
    {While, u"пока", u"while"},
    {Case, u"выбрать", u"case"},
    {Of, u"из", u"of"},
    {With, u"для", u"with"},
    {Try, u"попытка", u"try"},
    {Except, u"неудача", u"except"},
    {Finally, u"обязательно", u"finally"},
    {Raise, u"ошибка", u"raise"},
    {Halt, u"выход", u"halt"},
    {Break, u"break"},
    {Result, u"результат", u"result"},
    {And, u"и", u"and"},
    {Or, u"или", u"or"},
    {Xor, u"xor"},
    {Not, u"не", u"not"},
    {Div, u"цел", u"div"},
    {Mod, u"ост", u"mod"},
    {Abs, u"мод", u"abs"},
    {In, u"in"},
    {Integer, u"целое", u"integer"},
    {Float, u"дробное", u"float"},
    {String, u"строка", u"string"},
    {Void, u"безтипа", u"void"},
    {OleObject, u"внешнийобъект", u"oleobject"},
    {Object, u"объект", u"object"},
    {Object, u"pointer"},
};

QHash<QString, TKeyword> IndexSpellings() {
    QHash<QString, TKeyword> index;
    for (const TSpelling& spelling : Spellings) {
        index.insert(FoldCase(spelling.Main.toString()), spelling.Keyword);
        if (!spelling.Other.isEmpty())
            index.insert(FoldCase(spelling.Other.toString()), spelling.Keyword);
    }
    return index;
}

} // namespace

TKeyword FindKeyword(const QString& word) {
    static const QHash<QString, TKeyword> index = IndexSpellings();
    return index.value(FoldCase(word), None);
}

QString KeywordText(TKeyword keyword) {
    const auto* spelling = std::ranges::find(Spellings, keyword, &TSpelling::Keyword);
    return spelling == std::end(Spellings) ? QString() : spelling->Main.toString();
}

} // namespace tessara::ulx
