#include "sheet/model/RemapColumns.h"

#include "columnedit/model/FormulaRefs.h"
#include "platform/core/Errors.h"

namespace tessara::sheet {
namespace {

const QString RefError = u"#REF!"_s;

int LastColOfRows(const IF1Book& book, int first, int last, int least) {
    int result = least;
    for (int row = first; row <= last; ++row)
        result = std::max(result, book.LastColOfRow(row));
    return result;
}

/// What a reference becomes: itself outside the block, else its moved form or "#REF!".
struct TMoved {
    bool dropped = false;
    QString text;
};

TMoved MoveRef(const TColumnMap& map, const TArea& block, const QString& token) {
    columnedit::TCellRef ref;
    if (!columnedit::ParseCellRef(token, ref))
        return {false, token};
    const int column = ref.column & CellRefBit::ColumnMask;
    if (ref.row < block.top || ref.row > block.bottom || column < block.left ||
        column > block.right)
        return {false, token};
    const std::size_t index = std::size_t(column - block.left);
    const int target = index < map.size() ? map[index] : int(index);
    if (target < 0)
        return {true, RefError};
    return {false,
            CellRefToText(ref.row, (ref.column & ~CellRefBit::ColumnMask) | (block.left + target))};
}

bool IsRef(const QString& token) {
    columnedit::TCellRef ref;
    return columnedit::ParseCellRef(token, ref);
}

} // namespace

QString FixFormulaReferences(const TColumnMap& map, const TArea& block, const QString& formula) {
    QStringList tokens;
    for (int position = 0;;) {
        QString token = columnedit::NextFormulaToken(formula, position);
        if (token.isEmpty())
            break;
        tokens.append(std::move(token));
    }
    QString result;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!IsRef(tokens[i])) {
            result += tokens[i];
            continue;
        }
        // A range moves as a whole: either end dropped drops it all.
        if (i + 2 < tokens.size() && tokens[i + 1] == u":" && IsRef(tokens[i + 2])) {
            const TMoved first = MoveRef(map, block, tokens[i]);
            const TMoved second = MoveRef(map, block, tokens[i + 2]);
            result += first.dropped || second.dropped ? RefError : first.text + u':' + second.text;
            i += 2;
            continue;
        }
        result += MoveRef(map, block, tokens[i]).text;
    }
    return result;
}

void UnmergeRange(const TArea& area, IF1Book& book) {
    QList<int> splitRows;
    for (int col = area.left; col <= area.right + 1; ++col) {
        for (int row = area.top; row <= area.bottom; ++row) {
            book.SetSelection(row, col, row, col);
            const Ref<IF1CellFormat> format = book.CellFormat();
            if (format->MergeCells() && book.SelStartCol() != book.SelEndCol()) {
                if (book.SelEndCol() > area.right && !splitRows.contains(row))
                    splitRows.append(row);
                format->SetMergeCells(false);
                book.SetCellFormat(format);
            }
        }
    }
    // Only a split merge covered the cell right of the area; any other text there is the user's.
    for (const int row : splitRows)
        book.ClearRange(row, area.right + 1, row, area.right + 1, F1Clear::Contents);
}

void CopyColumn(int firstRow, int lastRow, int sourceColumn, IF1Book& dest,
                const Ref<IF1Book>& source, int destColumn) {
    if (destColumn < 1)
        return;
    dest.SetScaleMode(source->ScaleMode());
    dest.SetColHidden(destColumn, source->ColHidden(sourceColumn));
    dest.SetColWidth(destColumn, source->ColWidth(sourceColumn));
    dest.CopyRange(firstRow, destColumn, lastRow, destColumn, source, firstRow, sourceColumn,
                   lastRow, sourceColumn);
}

void RemapTableColumns(const TColumnMap& map, const TArea& block, IF1Book& dest,
                       const Ref<IF1Book>& source) {
    const int L = block.left, T = block.top, R = block.right, B = block.bottom;
    const int height = B - T + 1;
    if (T > 1) {
        const int cols = LastColOfRows(*source, 1, T - 1, L);
        for (int c = 1; c <= cols; ++c) {
            source->SetSelection(T - 1, c, T - 1, c);
            if (source->SelEndRow() >= T)
                UnmergeRange({c, T - 1, c, T - 1}, *source);
        }
        CopyBookArea({1, 1}, {1, 1}, T - 1, true, dest, source, cols);
    }
    if (const int below = source->LastUsedRow() - B; below > 0) {
        const int cols = LastColOfRows(*source, B + 1, B + below, L);
        for (int c = 1; c <= cols; ++c) {
            source->SetSelection(B + 1, c, B + 1, c);
            if (source->SelStartRow() <= B)
                UnmergeRange({c, B + 1, c, B + 1}, *source);
        }
        CopyBookArea({B + 1, 1}, {B + 1, 1}, below, true, dest, source, cols);
    }
    CopyBookArea({T, 1}, {T, 1}, height, true, dest, source, L - 1);
    int right = 1;
    for (int row = T; row <= B; ++row)
        right = std::max(right, source->LastColOfRow(row) - R);
    CopyBookArea({T, R + 1}, {T, R + 1}, height, true, dest, source, right);
    for (int row = T; row <= B; ++row) {
        dest.SetRowHeight(row, source->RowHeight(row));
        dest.SetRowHidden(row, source->RowHidden(row));
    }
    int largest = -1;
    const int count = int(map.size());
    for (int j = 0; j < count;) {
        if (map[j] < 0) {
            ++j;
            continue;
        }
        int i = j + 1;
        while (i < count && map[i] >= 0 && map[i] == map[i - 1] + 1)
            ++i;
        largest = std::max(largest, map[i - 1]);
        for (int row = T; row <= B; ++row) {
            source->SetSelection(row, L + i - 1, row, L + i - 1);
            if (source->SelEndCol() > L + i - 1)
                UnmergeRange({L + i - 1, row, L + i - 1, row}, *source);
        }
        CopyBookArea({T, L + j}, {T, L + map[j]}, height, true, dest, source, i - j);
        j = i;
    }
    if (largest >= 0)
        CopyColumn(T, B, R + 1, dest, source, L + largest + 1);
    for (int row = 1; row <= source->LastUsedRow(); ++row) {
        const int last = source->LastColOfRow(row);
        for (int col = 1; col <= last; ++col) {
            if (!(source->CellType(row, col) & F1CellType::Formula))
                continue;
            int target = col;
            if (row >= T && row <= B && col >= L && col <= R) {
                const std::size_t index = std::size_t(col - L);
                target = index < map.size() ? L + map[index] : col;
                if (index < map.size() && map[index] < 0)
                    continue;
            }
            try {
                dest.SetFormula(row, target,
                                FixFormulaReferences(map, block, source->Formula(row, col)));
            } catch (const Exception&) {
                dest.ClearRange(row, target, row, target, F1Clear::Contents);
            }
        }
    }
}

} // namespace tessara::sheet
