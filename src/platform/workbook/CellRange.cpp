#include "platform/workbook/CellRange.h"

#include "platform/core/Errors.h"
#include "platform/values/Format.h"

namespace tessara::workbook {

bool TCellRange::IsValid() const {
    return top <= bottom && left <= right && All().Contains(*this);
}

bool TCellRange::Contains(const TCellRange& other) const {
    return top <= other.top && other.bottom <= bottom && left <= other.left && other.right <= right;
}

bool TCellRange::Intersects(const TCellRange& other) const {
    return top <= other.bottom && other.top <= bottom && left <= other.right && other.left <= right;
}

TCellRange TCellRange::Translated(int rows, int cols) const {
    return {top + rows, left + cols, bottom + rows, right + cols};
}

void CheckRange(const TCellRange& range) {
    if (range.IsValid())
        return;
    const QString place = range.IsCell() ? Format(u"строка %d, колонка %d", range.top, range.left)
                                         : Format(u"строки %d-%d, колонки %d-%d", range.top,
                                                  range.bottom, range.left, range.right);
    throw Exception(
        Format(u"Выход за пределы листа (%d строк, %d колонок): %s", MaxRows, MaxCols, place),
        HResult::InvalidArgument);
}

QString ColumnName(int col) {
    constexpr int Letters = 26;
    QString name;
    for (; col > 0; col = (col - 1) / Letters)
        name.prepend(QChar(u'A' + (col - 1) % Letters));
    return name;
}

QString CellName(TCellPos pos) {
    return ColumnName(pos.col) + QString::number(pos.row);
}

} // namespace tessara::workbook
