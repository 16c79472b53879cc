#pragma once

#include "platform/workbook/FormatTable.h"
#include "platform/workbook/xls/Palette.h"
#include "platform/workbook/xls/RecordWriter.h"

namespace tessara::workbook::xls {

/// Numbers the formats that the sheets use, and then writes their fonts, masks and XF records.
class TStyleWriter {
public:
    explicit TStyleWriter(const TFormatTable& formats);

    /// The XF index of a format of the book. Raises when a file can hold no more formats.
    int XfOf(int format);

    void Write(TRecordWriter& out) const;

private:
    int FontIndex(const TCellFont& font) const;
    int MaskIndex(const QString& mask) const;
    std::set<Color> UsedColors() const;
    void WriteXf(TRecordWriter& out, const TCellFormat& format, bool isStyle,
                 const TPalette& palette) const;

    const TFormatTable& m_formats;
    std::vector<int> m_xfByFormat; ///< 0 for a format not used yet.
    std::vector<TCellFormat> m_used;
    QList<TCellFont> m_fonts;
    QStringList m_masks;
};

} // namespace tessara::workbook::xls
