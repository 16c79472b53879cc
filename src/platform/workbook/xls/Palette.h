#pragma once

#include "platform/workbook/CellFormat.h"

#include <set>

namespace tessara::workbook::xls {

class TRecord;
class TRecordWriter;

/// The 56 colours that a file's formats choose from by index.
class TPalette {
public:
    /// The indexes of the automatic colours.
    static constexpr int AutoLine = 0x40;
    static constexpr int AutoBackground = 0x41;
    static constexpr int AutoText = 0x7FFF;

    /// The standard colours, with as many of `wanted` as fit put in place of those not wanted.
    explicit TPalette(const std::set<Color>& wanted = {});

    Color At(int index) const;
    /// The index of the nearest colour; `autoIndex` for AutoColor.
    int IndexOf(Color color, int autoIndex) const;

    void Read(TRecord& record);
    void Write(TRecordWriter& out) const;

private:
    std::array<Color, 56> m_colors;
};

} // namespace tessara::workbook::xls
