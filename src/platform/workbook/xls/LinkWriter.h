#pragma once

#include "platform/workbook/Workbook.h"
#include "platform/workbook/xls/RecordWriter.h"

namespace tessara::workbook::xls {

/// Numbers the sheets, names and functions that formulas refer to, and then writes their tables.
class TLinkWriter {
public:
    explicit TLinkWriter(const TWorkbook& book);

    /// Nothing for a sheet that the book lacks.
    std::optional<int> SheetLink(const QString& sheet) const;
    int AddInLink() const { return m_book.SheetCount(); }

    /// Counts from 1; add-in functions are counted apart.
    int NameNumber(const TName& name);

    void Write(TRecordWriter& out);

private:
    void WriteBooks(TRecordWriter& out) const;
    void WriteLinks(TRecordWriter& out) const;
    void WriteName(TRecordWriter& out, const TName& name);
    void WritePrintRanges(TRecordWriter& out, int sheetNumber, QChar kind,
                          std::initializer_list<std::optional<TCellRange>> ranges);

    const TWorkbook& m_book;
    std::vector<TName> m_names;
    std::vector<TName> m_addIns;
};

} // namespace tessara::workbook::xls
