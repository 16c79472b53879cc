#include "platform/workbook/xls/FormulaEncoder.h"

#include "platform/core/Errors.h"
#include "platform/workbook/FunctionList.h"
#include "platform/workbook/xls/LinkWriter.h"

namespace tessara::workbook::xls {

namespace {

class TFormulaEncoder {
public:
    explicit TFormulaEncoder(TLinkWriter& links) : m_links(links) {
        m_out.Begin(RecordId::Formula);
    }

    QByteArray Encode(const TFormulaTokens& tokens, bool isVolatile) {
        if (isVolatile)
            m_out.Byte(Ptg::Attribute).Byte(ptg_bits::Volatile.Put(true)).Word(0);
        for (const TFormulaToken& token : tokens) {
            m_class = token.operandClass;
            std::visit([&](const auto& item) { Write(item); }, token.item);
        }
        return m_out.Content();
    }

private:
    TRecordWriter& Begin(Ptg ptg) {
        return m_out.Byte((static_cast<quint8>(ptg) & ~ptg_bits::ClassMask) |
                          static_cast<quint8>(m_class));
    }

    void Write(Operator op) { m_out.Byte(op); }

    void Write(const TCellValue& value) {
        if (const double* number = std::get_if<double>(&value))
            WriteNumber(*number);
        else if (const QString* text = std::get_if<QString>(&value))
            m_out.Byte(Ptg::Text).ShortText(*text);
        else if (const bool* flag = std::get_if<bool>(&value))
            m_out.Byte(Ptg::Boolean).Byte(*flag);
        else if (const CellError* error = std::get_if<CellError>(&value))
            m_out.Byte(Ptg::Error).Byte(*error);
        else
            m_out.Byte(Ptg::MissingArg);
    }

    void WriteNumber(double number) {
        if (number >= 0 && number <= std::numeric_limits<quint16>::max() &&
            number == std::floor(number))
            m_out.Byte(Ptg::Integer).Word(number);
        else
            m_out.Byte(Ptg::Number).Double(number);
    }

    void Write(const TCall& call) {
        const TFunctionInfo& function = *FindFunction(call.function);
        if (function.minArgs == function.maxArgs)
            Begin(Ptg::Call).Word(call.function);
        else
            Begin(Ptg::VarCall).Byte(call.argCount).Word(call.function);
    }

    void Write(const TName& name) {
        if (name.kind == TName::Kind::AddInFunction)
            Begin(Ptg::ExternName).Word(m_links.AddInLink());
        else
            Begin(Ptg::Name);
        m_out.Long(m_links.NameNumber(name));
    }

    void Write(const TReference& reference) {
        if (reference.sheet.isEmpty())
            Begin(reference.isArea ? Ptg::Area : Ptg::Cell);
        else if (const std::optional<int> link = m_links.SheetLink(reference.sheet))
            Begin(reference.isArea ? Ptg::SheetArea : Ptg::SheetCell).Word(*link);
        else
            return Write(TCellValue(CellError::Ref));
        WriteEdges(reference);
    }

    void WriteEdges(const TReference& reference) {
        const auto& [range, anchors] = std::tie(reference.range, reference.anchors);
        m_out.Word(range.top - 1);
        if (reference.isArea)
            m_out.Word(range.bottom - 1);
        WriteCol(range.left, anchors.left, anchors.top);
        if (reference.isArea)
            WriteCol(range.right, anchors.right, anchors.bottom);
    }

    void WriteCol(int col, bool colAnchored, bool rowAnchored) {
        m_out.Word(ptg_bits::Col.Put(col - 1) | ptg_bits::RelativeCol.Put(!colAnchored) |
                   ptg_bits::RelativeRow.Put(!rowAnchored));
    }

    TLinkWriter& m_links;
    TRecordWriter m_out;
    OperandClass m_class = OperandClass::Value;
};

} // namespace

QByteArray EncodeFormula(const TFormulaTokens& tokens, bool isVolatile, TLinkWriter& links) {
    constexpr int FormulaRecordHeaderSize = 22;
    QByteArray bytes = TFormulaEncoder(links).Encode(tokens, isVolatile);
    if (bytes.size() > MaxRecordSize - FormulaRecordHeaderSize)
        throw Exception(u"Формула слишком длинна для файла Excel"_s);
    return bytes;
}

} // namespace tessara::workbook::xls
