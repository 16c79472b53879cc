#include "debugger/formatter/Formater.h"

namespace tessara::debugger {
namespace {

void SetCharacters(TFormatLanguage& ulx) {
    const QString russian = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_s;
    ulx.IdentifierStarts += russian + russian.toUpper();
    ulx.IdentifierCharacters += russian + russian.toUpper();
    ulx.IndentSize = 2;
    ulx.DecimalSeparators = u"."_s;
    ulx.LineComments.append(u"/$"_s);
    ulx.BlockComments.append({u"/*"_s, u"*/"_s});
}

void SetPlainItems(TFormatLanguage& ulx) {
    ulx.SetItem("COMMENT", {.Color = "green"});
    ulx.SetItem("COMMENTINLINE",
                {.Italic = true, .Color = "green", .SpaceBefore = true, .BreaksAfter = 1});
    ulx.SetItem("IDENTIFIER", {.Color = "navy"});
    ulx.SetItem("NUMBER", {.Bold = true, .Color = "#007F7F"});
    ulx.SetItem("STRING", {.Color = "blue"});
}

void SetSigns(TFormatLanguage& ulx) {
    const auto set = [&](const QString& item, const QString& signs, TFormatOptions rules) {
        rules.Color = "#7F0000";
        ulx.SetItem(item, rules, signs);
    };
    set("OPERATOR", "<= >= <> := = - + * > < /",
        {.SpaceBefore = true, .SpaceAfter = true, .CollapseBefore = true, .CollapseAfter = true});
    set("SYMBOL", "& % ^ ! ` ~ $ # @ { ? } \\", {});
    set("OPENBRACKET", "[ (", {.CollapseBefore = true, .GlueAfter = true});
    set("CLOSEBRACKET", "] )", {.GlueBefore = true});
    set("DOT", ".", {.GlueAfter = true});
    set("COMMA", ",", {.SpaceAfter = true, .CollapseAfter = true, .GlueBefore = true});
    set("SEMICOLON", ";", {.GlueBefore = true});
    set("COLON", ":", {.SpaceAfter = true, .CollapseAfter = true, .GlueBefore = true});
}

void SetWords(TFormatLanguage& ulx) {
    const auto set = [&](const QString& item, const QString& words, TFormatOptions rules) {
        rules.Bold = true;
        rules.Color = "black";
        ulx.SetItem(item, rules, words);
    };
    const TFormatOptions spaced{.SpaceBefore = true, .SpaceAfter = true};
    const TFormatOptions heading{
        .IndentSelf = -1, .IndentNext = 1, .BreaksBefore = 1, .BreaksAfter = 1};
    set("RESERVED", "Halt Raise Result Include ВЫХОД ОШИБКА РЕЗУЛЬТАТ ВКЛЮЧИТЬ", {});
    set("DATATYPE",
        "Void Float String Pointer Integer OleObject "
        "БЕЗТИПА ДРОБНОЕ СТРОКА ОБЪКЕТ ЦЕЛОЕ ВНЕШНИЙОБЪЕКТ",
        spaced);
    set("OPERATORWORD", "not and or abs mod div НЕ И ИЛИ МОД ОСТ ЦЕЛ", spaced);
    set("BLOCK", "Begin Try НАЧАЛО ПОПЫТКА",
        {.IndentNext = 1, .BreaksBefore = 1, .BreaksAfter = 1});
    set("BLOCKSTART", "Case ВЫБРАТЬ",
        {.IndentNext = 1, .SpaceAfter = true, .CollapseAfter = true, .BreaksBefore = 1});
    set("SECTION", "Except Finally НЕУДАЧА ОБЯЗАТЕЛЬНО", heading);
    set("BLOCKEND", "End КОНЕЦ", {.IndentSelf = -1, .SpaceBefore = true, .BreaksAfter = 1});
    set("LINESTART", "If Then Else For While Do ЕСЛИ ТОГДА ИНАЧЕ ОТ ПОКА ДЕЛАТЬ",
        {.SpaceAfter = true, .CollapseAfter = true, .BreaksBefore = 1});
    set("LINEMIDDLE", "To Downto ДО НАЗАД",
        {.SpaceBefore = true, .SpaceAfter = true, .CollapseAfter = true});
    set("LINEEND", "Of ИЗ", {.SpaceBefore = true, .CollapseBefore = true, .BreaksAfter = 1});
    set("FUNCTION", "Function ФУНКЦИЯ",
        {.IndentReset = true, .SpaceAfter = true, .CollapseAfter = true, .BreaksBefore = 2});
    set("VAR", "Var Const ПЕРЕМЕННЫЕ КОНСТАНТЫ", heading);
}

} // namespace

TFormater CreateUlxFormater() {
    TFormater formater;
    SetCharacters(formater.Language);
    SetPlainItems(formater.Language);
    SetSigns(formater.Language);
    SetWords(formater.Language);
    return formater;
}

} // namespace tessara::debugger
