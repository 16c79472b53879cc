#pragma once

#include "platform/workbook/CellFormat.h"
#include "platform/workbook/NumberFormat.h"

#include <deque>
#include <map>

namespace tessara::workbook {

/// The cell formats of a book, each kept once. Cells name a format by its index.
class TFormatTable {
public:
    static constexpr int Default = 0;

    TFormatTable();

    int Count() const { return static_cast<int>(m_entries.size()); }
    const TCellFormat& At(int index) const;
    const TNumberFormat& NumberFormatAt(int index) const;

    /// The index of the format, which is added when new. Raises ESyntaxError for a bad mask.
    int Add(const TCellFormat& format);

    /// Changes the default font, also in every format that has its name and height.
    void SetDefaultFont(const QString& name, int height);

private:
    struct Entry {
        TCellFormat format;
        TNumberFormat numberFormat;
    };

    std::deque<Entry> m_entries;
    std::map<TCellFormat, int> m_indexes;
};

} // namespace tessara::workbook
