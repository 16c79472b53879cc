#pragma once

#include "platform/workbook/xls/FormulaDecoder.h"
#include "platform/workbook/xls/LinkReader.h"
#include "platform/workbook/xls/StyleReader.h"

namespace tessara::workbook::xls {

/// What the cells of all sheets refer to.
struct TBookTables {
    TStyleReader styles;
    TLinkReader links;
    QStringList strings;
    bool datesFrom1904 = false;
};

/// Reads the cell records of one sheet.
class TCellReader {
public:
    TCellReader(TSheet& sheet, const TBookTables& tables) : m_sheet(sheet), m_tables(tables) {}

    /// False when the record is of another kind.
    bool Read(TRecord& record);

private:
    void ReadCell(TRecord& record, TCellPos pos);
    void ReadRun(TRecord& record, int itemSize);
    TCellValue ReadValue(TRecord& record, int format) const;
    TCellValue NumberValue(double number, int format) const;
    void ReadFormula(TRecord& record);
    void ReadSharedFormula(TRecord& record);
    void Decode(TRecord record, FormulaKind kind);
    void StoreFormula();

    TSheet& m_sheet;
    const TBookTables& m_tables;

    /// The latest formula cell, which the records after its own complete.
    struct {
        std::optional<TCellPos> pos;
        std::optional<TFormula> formula;
        TCellValue result;
    } m_last;

    /// By the cell that brought them, each positioned at its tokens.
    std::map<TCellPos, TRecord> m_sharedFormulas;
};

} // namespace tessara::workbook::xls
