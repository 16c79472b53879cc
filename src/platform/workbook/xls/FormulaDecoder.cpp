#include "platform/workbook/xls/FormulaDecoder.h"

#include "platform/core/Text.h"
#include "platform/workbook/FunctionList.h"
#include "platform/workbook/xls/LinkReader.h"

#include <cmath>

namespace tessara::workbook::xls {

namespace {

/// Tokens that are followed by nothing that we need.
struct OpaqueToken {
    Ptg ptg;
    int size;
    bool isDeletedReference;
};

constexpr OpaqueToken OpaqueTokens[] = {
    {Ptg::MemArea, 6, false},         {Ptg::MemError, 6, false},
    {Ptg::MemNoMemory, 6, false},     {Ptg::MemFunction, 2, false},
    {Ptg::DeletedCell, 4, true},      {Ptg::DeletedArea, 8, true},
    {Ptg::DeletedSheetCell, 6, true}, {Ptg::DeletedSheetArea, 10, true},
};

/// Its reading members answer false for a token that we cannot hold.
class TFormulaDecoder {
public:
    TFormulaDecoder(TRecord& record, const TLinkReader& links, TCellPos origin, FormulaKind kind)
        : m_record(record), m_links(links), m_origin(origin), m_kind(kind) {}

    std::optional<TFormula> Decode(int size) {
        if (size > MaxRecordSize)
            m_record.Fail(u"формула длиннее записи"_s);
        const qsizetype end = m_record.Position() + size;
        while (m_record.Position() < end) {
            if (!ReadToken())
                return std::nullopt;
        }
        return TFormula::FromTokens(std::move(m_tokens), m_isVolatile);
    }

private:
    bool ReadToken() {
        const quint8 code = m_record.Byte();
        const quint8 operandClass = code & ptg_bits::ClassMask;
        m_class = operandClass ? OperandClass{operandClass} : OperandClass::Value;
        if (operandClass)
            return ReadOperand(
                static_cast<Ptg>((code & ~ptg_bits::ClassMask) | quint8(OperandClass::Reference)));
        if (Operator{code} >= Operator::Add && Operator{code} <= Operator::Brackets)
            return Add(Operator{code});
        return Ptg{code} == Ptg::Attribute ? ReadAttribute() : ReadConstant(Ptg{code});
    }

    bool ReadConstant(Ptg ptg) {
        switch (ptg) {
        case Ptg::MissingArg:
            return Add(TCellValue());
        case Ptg::Text:
            return Add(TCellValue(m_record.ShortText()));
        case Ptg::Error:
            return Add(TCellValue(m_record.Error()));
        case Ptg::Boolean:
            return Add(TCellValue(m_record.Byte() != 0));
        case Ptg::Integer:
            return Add(TCellValue(static_cast<double>(m_record.Word())));
        case Ptg::Number: {
            const double number = m_record.Double();
            return std::isfinite(number) && Add(TCellValue(number));
        }
        default:
            return false;
        }
    }

    /// Jumps and blanks are hints that a formula can do without.
    bool ReadAttribute() {
        const quint8 flags = m_record.Byte();
        const int argument = m_record.Word();
        if (ptg_bits::JumpTable.Get(flags))
            m_record.Skip((argument + 1) * 2);
        m_isVolatile |= ptg_bits::Volatile.Get(flags);
        return !ptg_bits::Sum.Get(flags) || Add(TCall{FindFunction(u"SUM")->id, 1});
    }

    bool ReadOperand(Ptg ptg) {
        switch (ptg) {
        case Ptg::Call: {
            const TFunctionInfo* function = FindFunction(m_record.Word());
            return function && Add(TCall{function->id, function->minArgs});
        }
        case Ptg::VarCall: {
            const int argCount = m_record.Byte();
            return Add(TCall{m_record.Word(), argCount});
        }
        case Ptg::Name:
            return AddName(m_links.Name(m_record.Long()));
        case Ptg::ExternName: {
            const int link = m_record.Word();
            return AddName(m_links.ExternName(link, m_record.Long()));
        }
        case Ptg::Cell:
        case Ptg::Area:
            return ReadReference({}, ptg == Ptg::Area, false);
        case Ptg::RelativeCell:
        case Ptg::RelativeArea:
            return ReadReference({}, ptg == Ptg::RelativeArea, true);
        case Ptg::SheetCell:
        case Ptg::SheetArea: {
            const std::optional<QString> sheet = m_links.SheetName(m_record.Word());
            return sheet &&
                   ReadReference(*sheet, ptg == Ptg::SheetArea, m_kind == FormulaKind::Shared);
        }
        default:
            return SkipOpaque(ptg);
        }
    }

    bool SkipOpaque(Ptg ptg) {
        const OpaqueToken* token = std::ranges::find(OpaqueTokens, ptg, &OpaqueToken::ptg);
        if (token == std::end(OpaqueTokens))
            return false;
        m_record.Skip(token->size);
        return !token->isDeletedReference || Add(TCellValue(CellError::Ref));
    }

    bool ReadReference(const QString& sheet, bool isArea, bool asOffsets) {
        const int top = m_record.Word();
        const int bottom = isArea ? m_record.Word() : top;
        const quint16 left = m_record.Word();
        const quint16 right = isArea ? m_record.Word() : left;
        const TCellPos first = Corner(top, left, asOffsets);
        const TCellPos last = Corner(bottom, right, asOffsets);
        using ptg_bits::RelativeCol, ptg_bits::RelativeRow;
        TReference reference{sheet,
                             {first.row, first.col, last.row, last.col},
                             {!RelativeRow.Get(left), !RelativeCol.Get(left),
                              !RelativeRow.Get(right), !RelativeCol.Get(right)},
                             isArea};
        reference.Normalize();
        return Add(reference);
    }

    /// Offsets wrap around the sheet, which is how negative ones are written.
    TCellPos Corner(int row, quint16 colWord, bool asOffsets) const {
        int col = static_cast<int>(ptg_bits::Col.Get(colWord));
        if (asOffsets && ptg_bits::RelativeRow.Get(colWord))
            row += m_origin.row - 1;
        if (asOffsets && ptg_bits::RelativeCol.Get(colWord))
            col += m_origin.col - 1;
        return {row % MaxRows + 1, col % MaxCols + 1};
    }

    bool AddName(const std::optional<TName>& name) { return name && Add(*name); }

    bool Add(auto item) {
        m_tokens.push_back({std::move(item), m_class});
        return true;
    }

    TRecord& m_record;
    const TLinkReader& m_links;
    TCellPos m_origin;
    FormulaKind m_kind;
    TFormulaTokens m_tokens;
    OperandClass m_class = OperandClass::Value;
    bool m_isVolatile = false;
};

} // namespace

std::optional<TFormula> DecodeFormula(TRecord& record, int size, const TLinkReader& links,
                                      TCellPos origin, FormulaKind kind) {
    return TFormulaDecoder(record, links, origin, kind).Decode(size);
}

} // namespace tessara::workbook::xls
