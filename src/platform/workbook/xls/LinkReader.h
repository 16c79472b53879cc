#pragma once

#include "platform/workbook/Workbook.h"
#include "platform/workbook/xls/Record.h"

namespace tessara::workbook::xls {

/// The tables by which a file's formulas name sheets, ranges and functions.
class TLinkReader {
public:
    /// Sheets are added in the file's order, with null for a chart or a macro sheet.
    void AddSheet(TSheet* sheet) { m_sheets.push_back(sheet); }

    /// Takes the record if it belongs to these tables.
    void Read(TRecord& record);

    /// Defines the book's names, print areas and print titles. Call it after the last record.
    void Finish(TWorkbook& book);

    /// These give nothing for what a book has no counterpart of, such as another file.
    std::optional<QString> SheetName(int link) const;
    std::optional<TName> Name(quint32 number) const;
    std::optional<TName> ExternName(int link, quint32 number) const;

private:
    struct SourceBook {
        BookMark mark;
        QStringList names;
    };

    struct Link {
        quint16 book;
        quint16 firstSheet;
        quint16 lastSheet;
    };

    const SourceBook* BookOf(int link) const;
    void ReadLinks(TRecord& record);
    std::optional<TName> ReadName(TRecord& record, TWorkbook& book) const;
    void SetPrintRanges(size_t sheetNumber, QChar kind,
                        const std::vector<TReference>& ranges) const;

    std::vector<TSheet*> m_sheets;
    std::vector<SourceBook> m_books;
    std::vector<Link> m_links;
    std::vector<TRecord> m_nameRecords;
    std::vector<std::optional<TName>> m_names;
};

} // namespace tessara::workbook::xls
