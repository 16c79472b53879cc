#include "platform/workbook/FormulaParser.h"

#include "platform/core/Convert.h"
#include "platform/values/Errors.h"
#include "platform/values/Scanning.h"
#include "platform/workbook/FunctionList.h"

namespace tessara::workbook {

namespace {

/// The limits of the file format. The first also bounds the parser's recursion.
constexpr int MaxFormulaLength = 1024;
constexpr int MaxLiteralLength = 255;

/// From the loosest to the tightest; longer symbols come first.
const std::vector<std::vector<Operator>> Levels = {
    {Operator::LessOrEqual, Operator::GreaterOrEqual, Operator::NotEqual, Operator::Less,
     Operator::Greater, Operator::Equal},
    {Operator::Join},
    {Operator::Add, Operator::Subtract},
    {Operator::Multiply, Operator::Divide},
    {Operator::Power},
};

bool IsBoolean(QStringView word) {
    return SameText(word, u"TRUE") || SameText(word, u"FALSE");
}

} // namespace

TFormulaTokens TFormulaParser::Parse(QStringView text) {
    if (text.size() > MaxFormulaLength)
        throw ESyntaxError(text, MaxFormulaLength,
                           u"формула длиннее %1 символов"_s.arg(MaxFormulaLength));
    TFormulaParser parser(text);
    parser.Accept(u"=");
    parser.ParseLevel(0);
    if (!parser.Rest().isEmpty())
        parser.Fail(u"ожидается знак операции"_s);
    return std::move(parser.m_tokens);
}

bool TFormulaParser::IsName(QStringView text) {
    qsizetype position = 0;
    return !text.isEmpty() && text.size() <= MaxLiteralLength &&
           std::ranges::all_of(text, IsNameCharacter) && !text[0].isDigit() && text[0] != u'.' &&
           !IsBoolean(text) && !TReference::Read(text, position);
}

void TFormulaParser::ParseLevel(size_t level) {
    if (level == Levels.size())
        return ParseSigned();
    ParseLevel(level + 1);
    const auto accepts = [&](Operator op) { return Accept(OperatorSymbol(op)); };
    for (auto op = std::ranges::find_if(Levels[level], accepts); op != Levels[level].end();
         op = std::ranges::find_if(Levels[level], accepts)) {
        ParseLevel(level + 1);
        m_tokens.push_back({*op});
    }
}

/// As in all spreadsheets, a sign binds tighter than a power: -2^2 is 4.
void TFormulaParser::ParseSigned() {
    for (const Operator sign : {Operator::Minus, Operator::Plus}) {
        if (Accept(OperatorSymbol(sign))) {
            ParseSigned();
            return m_tokens.push_back({sign});
        }
    }
    ParseOperand();
    while (Accept(u"%"))
        m_tokens.push_back({Operator::Percent});
}

void TFormulaParser::ParseOperand() {
    if (Accept(u"(")) {
        ParseLevel(0);
        ExpectClosingBracket();
        m_tokens.push_back({Operator::Brackets});
    } else if (Rest().startsWith(u'"')) {
        ParseText();
    } else if (Rest().startsWith(u'#')) {
        ParseError();
    } else if (Rest().startsWith(u'\'')) {
        ParseSheetReference(ReadTextLiteral(m_text, m_position));
    } else if (const auto reference = TReference::Read(m_text, m_position)) {
        m_tokens.push_back({*reference});
    } else if (!ParseNumber()) {
        ParseWord();
    }
}

void TFormulaParser::ParseText() {
    const QString text = ReadTextLiteral(m_text, m_position);
    if (text.size() > MaxLiteralLength)
        Fail(u"текст в формуле длиннее %1 символов"_s.arg(MaxLiteralLength));
    m_tokens.push_back({TCellValue(text)});
}

void TFormulaParser::ParseError() {
    for (const auto& [error, text] : CellErrors) {
        if (Accept(text))
            return m_tokens.push_back({TCellValue(error)});
    }
    Fail(u"неизвестное значение ошибки"_s);
}

bool TFormulaParser::ParseNumber() {
    const qsizetype end = NumberEnd(m_text, m_position, u",.");
    if (end == m_position)
        return false;
    const std::optional<double> number = TryStrToFloat(m_text.sliced(m_position, end - m_position));
    if (!number)
        Fail(u"число вне допустимого диапазона"_s);
    m_position = end;
    m_tokens.push_back({TCellValue(*number)});
    return true;
}

void TFormulaParser::ParseWord() {
    const qsizetype start = m_position;
    const QStringView word = ReadWord();
    if (!word.isEmpty() && Rest().startsWith(u'!'))
        ParseSheetReference(word.toString());
    else if (Accept(u"("))
        ParseCall(word, start);
    else if (IsBoolean(word))
        m_tokens.push_back({TCellValue(SameText(word, u"TRUE"))});
    else if (IsName(word))
        m_tokens.push_back({TName{word.toString()}});
    else
        throw ESyntaxError(m_text, start, u"ожидается число, текст, ссылка или функция"_s);
}

void TFormulaParser::ParseSheetReference(const QString& sheet) {
    std::optional<TReference> reference =
        Accept(u"!") ? TReference::Read(m_text, m_position) : std::nullopt;
    if (!reference)
        Fail(u"после имени листа ожидается ссылка"_s);
    reference->sheet = sheet;
    m_tokens.push_back({*reference});
}

void TFormulaParser::ParseCall(QStringView name, qsizetype start) {
    const TFunctionInfo* function = FindFunction(name);
    if (!function)
        throw ESyntaxError(m_text, start, u"неизвестная функция %1"_s.arg(name));
    int argCount = 0;
    for (bool more = !Rest().startsWith(u')'); more; more = Accept(u";")) {
        ParseArgument(*function);
        ++argCount;
    }
    ExpectClosingBracket();
    if (!function->Accepts(argCount))
        throw ESyntaxError(m_text, start,
                           u"неверное число аргументов функции %1"_s.arg(function->name));
    m_tokens.push_back({TCall{function->id, argCount}});
}

/// An argument that is a bare range, or any bare reference in a list, is passed as a reference.
void TFormulaParser::ParseArgument(const TFunctionInfo& function) {
    if (Rest().startsWith(u';') || Rest().startsWith(u')'))
        return m_tokens.push_back({TCellValue()});
    ParseLevel(0);
    const auto isBrackets = [](const TFormulaToken& token) {
        return token.As<Operator>() && *token.As<Operator>() == Operator::Brackets;
    };
    TFormulaToken& last = *std::find_if_not(m_tokens.rbegin(), m_tokens.rend(), isBrackets);
    const TReference* reference = last.As<TReference>();
    if (last.As<TName>() || (reference && (reference->isArea || function.TakesList())))
        last.operandClass = OperandClass::Reference;
}

QStringView TFormulaParser::ReadWord() {
    const QStringView rest = Rest();
    const QStringView word(rest.begin(), std::ranges::find_if_not(rest, IsNameCharacter));
    m_position += word.size();
    return word;
}

/// Skips blanks first.
QStringView TFormulaParser::Rest() {
    while (m_position < m_text.size() && m_text[m_position].isSpace())
        ++m_position;
    return m_text.sliced(m_position);
}

bool TFormulaParser::Accept(QStringView symbol) {
    if (!Rest().startsWith(symbol, Qt::CaseInsensitive))
        return false;
    m_position += symbol.size();
    return true;
}

void TFormulaParser::ExpectClosingBracket() {
    if (!Accept(u")"))
        Fail(Rest().startsWith(u',') ? u"аргументы разделяются точкой с запятой"_s
                                     : u"ожидается закрывающая скобка"_s);
}

void TFormulaParser::Fail(const QString& problem) const {
    throw ESyntaxError(m_text, m_position, problem);
}

} // namespace tessara::workbook
