#include "platform/workbook/FormulaTokens.h"

namespace tessara::workbook {

QStringView OperatorSymbol(Operator op) {
    static constexpr QStringView Symbols[] = {u"+",  u"-", u"*",  u"/", u"^",  u"&", u"<",
                                              u"<=", u"=", u">=", u">", u"<>", u" ", u";",
                                              u":",  u"+", u"-",  u"%", u""};
    return Symbols[static_cast<int>(op) - static_cast<int>(Operator::Add)];
}

int TFormulaToken::OperandCount() const {
    if (const Operator* op = As<Operator>())
        return IsUnary(*op) ? 1 : 2;
    const TCall* call = As<TCall>();
    return call ? call->argCount : 0;
}

} // namespace tessara::workbook
