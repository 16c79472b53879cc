#pragma once

#include "platform/workbook/FormatTable.h"
#include "platform/workbook/xls/Palette.h"
#include "platform/workbook/xls/Record.h"

namespace tessara::workbook::xls {

/// Turns the fonts, masks, palette and XF records of a file into the formats of a book.
class TStyleReader {
public:
    TStyleReader();

    /// Takes the record if it is one of these.
    void Read(TRecord& record);

    /// Call it after the last record, since the palette follows the formats that use it.
    void Finish(TFormatTable& formats);

    /// The book's format for an XF index; the default one for an index that the file lacks.
    int FormatOf(int xf) const;

private:
    TCellFont ReadFont(TRecord& record) const;
    void ReadMask(TRecord& record);
    TCellFormat ReadXf(TRecord& record) const;
    void ReadBordersAndFill(TRecord& record, TCellFormat& format) const;

    TPalette m_palette;
    std::map<int, QString> m_masks;
    std::vector<TRecord> m_fontRecords;
    std::vector<TRecord> m_xfRecords;
    std::vector<TCellFont> m_fonts;
    std::vector<int> m_formats;
};

} // namespace tessara::workbook::xls
