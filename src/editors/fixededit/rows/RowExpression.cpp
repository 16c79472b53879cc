#include "editors/fixededit/rows/RowExpression.h"

#include "platform/core/Convert.h"
#include "platform/core/Errors.h"

namespace tessara::fixededit {
namespace {

/// A token with the operator before it; an empty token follows an operator that ends the text.
struct TOperand {
    QChar operation;
    QStringView token;

    bool EndsRange() const { return operation == u':'; }
    bool IsNegative() const { return operation == u'-'; }
};

/// A number or a range, with its sign as written. Without rows it is a sign alone.
struct TTerm {
    QChar sign;
    bool hasRows = false;
    bool isRange = false;
    qint64 first = 0;
    qint64 last = 0;
};

bool IsDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

QStringView NextToken(QStringView& rest) {
    while (!rest.isEmpty() && (rest.front() <= u' ' || rest.front() == QChar::Nbsp))
        rest = rest.sliced(1);
    const qsizetype digits = std::ranges::find_if_not(rest, IsDigit) - rest.begin();
    const QStringView token = rest.left(std::max<qsizetype>(digits, 1));
    rest = rest.sliced(token.size());
    return token;
}

std::vector<TOperand> Operands(QStringView text) {
    std::vector<TOperand> operands;
    for (QStringView token = NextToken(text); !token.isEmpty(); token = NextToken(text)) {
        if (QStringView(u"+-:").contains(token.front()))
            operands.push_back({token.front(), NextToken(text)});
        else
            operands.push_back({{}, token});
    }
    return operands;
}

std::vector<TTerm> Terms(QStringView text) {
    std::vector<TTerm> terms;
    for (const TOperand& operand : Operands(text)) {
        const std::optional<int> number = TryStrToInt(operand.token);
        if (!operand.EndsRange()) {
            const int row = number.value_or(0);
            terms.push_back({operand.operation, number.has_value(), false, row, row});
        } else if (number && !terms.empty() && terms.back().hasRows) {
            terms.back().isRange = true;
            terms.back().last = *number;
        }
    }
    return terms;
}

void RefuseOwnRow(int reference, int row) {
    if (reference == row)
        throw Exception(u"Строка %1 ссылается сама на себя"_s.arg(row));
}

int RowNumber(QStringView token, int row, int rowCount) {
    const std::optional<int> number = TryStrToInt(token);
    if (!number)
        throw Exception(u"Ожидается номер строки (%1)"_s.arg(token));
    RefuseOwnRow(*number, row);
    if (*number >= rowCount)
        throw Exception(u"Строка %1 выходит за пределы диапазона"_s.arg(*number));
    return *number;
}

void ExtendRange(std::vector<TRowReference>& references, int end, int row) {
    if (references.empty())
        throw Exception(u"Не могу определить первую строку диапозона"_s);
    const TRowReference start = references.back();
    if (end < start.row)
        throw Exception(u"Не верное задание диапазона"_s);
    for (int next = start.row + 1; next <= end; ++next) {
        RefuseOwnRow(next, row);
        references.push_back({next, start.negative});
    }
}

/// A range takes in a row inserted right after it.
void InsertRow(TTerm& term, int position) {
    if (position <= term.first)
        ++term.first;
    if (position <= term.last + (term.isRange ? 1 : 0))
        ++term.last;
}

void DeleteRow(TTerm& term, int position) {
    if (position < term.first)
        --term.first;
    if (position <= term.last)
        --term.last;
}

void AppendTerm(QString& text, const TTerm& term) {
    if (!term.sign.isNull())
        text += term.sign;
    if (!term.hasRows)
        return;
    if (!text.isEmpty() && IsDigit(text.back()))
        text += u'+';
    text += QString::number(term.first);
    if (term.last > term.first)
        text += u':' + QString::number(term.last);
}

} // namespace

std::vector<TRowReference> ReadRowReferences(QStringView expression, int row, int rowCount) {
    std::vector<TRowReference> references;
    for (const TOperand& operand : Operands(expression)) {
        if (operand.token.isEmpty())
            break;
        const int number = RowNumber(operand.token, row, rowCount);
        if (operand.EndsRange())
            ExtendRange(references, number, row);
        else
            references.push_back({number, operand.IsNegative()});
    }
    if (references.empty())
        throw Exception(u"Не верное выражение"_s);
    return references;
}

std::vector<TRowReference> GuessRowReferences(QStringView expression, int rowCount) {
    std::vector<TRowReference> references;
    for (const TTerm& term : Terms(expression)) {
        const qint64 last = std::min<qint64>(std::max(term.first, term.last), rowCount - 1);
        for (qint64 row = term.first; term.hasRows && row <= last; ++row)
            references.push_back({static_cast<int>(row), term.sign == u'-'});
    }
    return references;
}

QString RenumberRowExpression(QStringView expression, int shift) {
    QString text;
    for (TTerm term : Terms(expression)) {
        if (term.last < term.first)
            continue;
        shift >= 0 ? InsertRow(term, shift) : DeleteRow(term, -(shift + 1));
        if (!term.hasRows || term.first <= term.last)
            AppendTerm(text, term);
    }
    return text;
}

} // namespace tessara::fixededit
