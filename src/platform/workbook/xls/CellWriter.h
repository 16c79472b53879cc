#pragma once

#include "platform/workbook/xls/LinkWriter.h"
#include "platform/workbook/xls/StyleWriter.h"

#include <QHash>

namespace tessara::workbook::xls {

/// Writes the cells of a book's sheets, and then the table of the texts that they hold.
class TCellWriter {
public:
    TCellWriter(TStyleWriter& styles, TLinkWriter& links) : m_styles(styles), m_links(links) {}

    void WriteCells(TRecordWriter& out, const TSheet& sheet);
    void WriteSharedStrings(TRecordWriter& out) const;

private:
    TRecordWriter& BeginCell(TRecordWriter& out, RecordId id, TCellPos pos, const TCell& cell);
    void WriteValue(TRecordWriter& out, TCellPos pos, const TCell& cell);
    void WriteFormula(TRecordWriter& out, TCellPos pos, const TCell& cell,
                      const TCellValue& result);
    qsizetype StringIndex(const QString& text);

    TStyleWriter& m_styles;
    TLinkWriter& m_links;
    QStringList m_strings;
    QHash<QString, qsizetype> m_stringIndexes;
    qsizetype m_stringUses = 0;
};

} // namespace tessara::workbook::xls
