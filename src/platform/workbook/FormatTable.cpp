#include "platform/workbook/FormatTable.h"

#include "platform/core/Errors.h"

namespace tessara::workbook {

TFormatTable::TFormatTable() {
    Add({});
}

const TCellFormat& TFormatTable::At(int index) const {
    CheckIndex(index, Count());
    return m_entries[index].format;
}

const TNumberFormat& TFormatTable::NumberFormatAt(int index) const {
    CheckIndex(index, Count());
    return m_entries[index].numberFormat;
}

int TFormatTable::Add(const TCellFormat& format) {
    if (const auto found = m_indexes.find(format); found != m_indexes.end())
        return found->second;
    m_entries.push_back({format, TNumberFormat(format.numberFormat)});
    return m_indexes[format] = Count() - 1;
}

void TFormatTable::SetDefaultFont(const QString& name, int height) {
    const TCellFont old = At(Default).font;
    m_indexes.clear();
    for (int index = 0; index < Count(); ++index) {
        TCellFont& font = m_entries[index].format.font;
        if (font.name == old.name && font.height == old.height) {
            font.name = name;
            font.height = height;
        }
        m_indexes.emplace(At(index), index);
    }
}

} // namespace tessara::workbook
