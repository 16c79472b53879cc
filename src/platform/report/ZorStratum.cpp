#include "platform/report/ZorStratum.h"

#include "platform/report/ValueXml.h"
#include "platform/report/Values.h"
#include "platform/report/XmlFields.h"

namespace tessara::report {
namespace {

Variant& CellOf(std::vector<Variant>& row, int column) {
    if (column >= std::ssize(row))
        row.resize(column + 1);
    return row[column];
}

void WriteRow(XmlElement element, std::span<const Variant> cells) {
    while (!cells.empty() && cells.back().IsEmpty())
        cells = cells.first(cells.size() - 1);
    for (const Variant& cell : cells)
        WriteValue(element.Append("Cell"), {{}, cell});
}

std::vector<Variant> ReadRow(XmlElement element, size_t columnCount) {
    std::vector<Variant> cells;
    for (const XmlElement cell : element.Children()) {
        if (!cell.Is("Cell") || cells.size() == columnCount)
            RaiseUnknownElement(cell);
        cells.push_back(ReadValue(cell).value);
    }
    return cells;
}

} // namespace

void TZorStratum::Resize(int rows, int columns) {
    if (rows < 0 || columns < 0)
        throw EListError(std::min(rows, columns));
    m_rows.resize(rows);
    if (columns < ColumnCount()) {
        for (TRow& row : m_rows)
            row.resize(std::min<size_t>(row.size(), columns));
    }
    m_columns.resize(columns);
}

void TZorStratum::InsertRow(int index) {
    CheckIndex(index, RowCount() + 1);
    m_rows.emplace(m_rows.begin() + index);
}

void TZorStratum::InsertColumn(int index) {
    CheckIndex(index, ColumnCount() + 1);
    m_columns.emplace(m_columns.begin() + index);
    for (TRow& row : m_rows) {
        if (index < std::ssize(row))
            row.emplace(row.begin() + index);
    }
}

void TZorStratum::DeleteRow(int index) {
    CheckIndex(index, RowCount());
    m_rows.erase(m_rows.begin() + index);
}

void TZorStratum::DeleteColumn(int index) {
    CheckIndex(index, ColumnCount());
    m_columns.erase(m_columns.begin() + index);
    for (TRow& row : m_rows) {
        if (index < std::ssize(row))
            row.erase(row.begin() + index);
    }
}

void TZorStratum::ExchangeRows(int first, int second) {
    ItemAt(m_rows, first).swap(ItemAt(m_rows, second));
}

void TZorStratum::ExchangeColumns(int first, int second) {
    ItemAt(m_columns, first).swap(ItemAt(m_columns, second));
    const auto [left, right] = std::minmax(first, second);
    for (TRow& row : m_rows) {
        if (left >= std::ssize(row))
            continue;
        Variant& rightCell = CellOf(row, right);
        std::swap(row[left], rightCell);
    }
}

void TZorStratum::SetColumnName(int column, const QString& name) {
    ItemAt(m_columns, column) = name;
}

int TZorStratum::IndexOfColumn(const QString& name) const {
    const auto matches = [&](const QString& column) { return SameText(column, name); };
    return name.isEmpty() ? -1 : IndexWhere(m_columns, matches);
}

Variant TZorStratum::Value(int row, int column) const {
    CheckIndex(column, ColumnCount());
    const TRow& cells = ItemAt(m_rows, row);
    return column < std::ssize(cells) ? cells[column] : Variant();
}

void TZorStratum::SetValue(int row, int column, const Variant& value) {
    CheckIndex(column, ColumnCount());
    CellOf(ItemAt(m_rows, row), column) = value;
}

int TZorStratum::CellType(int row, int column) const {
    const Variant value = Value(row, column);
    if (!value.HasValue())
        return ZorCellType::Empty;
    if (value.Type() == VarType::Boolean)
        return ZorCellType::Boolean;
    if (value.IsNumber())
        return value.IsInteger() ? ZorCellType::Integer : ZorCellType::Float;
    return value.IsObject() || value.IsArray() ? ZorCellType::Reference : ZorCellType::Text;
}

void TZorStratum::Assign(const Ref<IZorStratum>& source) {
    const TZorStratum& original = Own<TZorStratum>(source);
    std::vector<TRow> rows = original.m_rows;
    for (TRow& row : rows)
        std::ranges::transform(row, row.begin(), CopyValue);
    m_columns = original.m_columns;
    m_rows = std::move(rows);
}

void TZorStratum::SaveToXML(XmlElement element) const {
    for (const QString& name : m_columns)
        WriteTextElement(element.Append("Column"), u"Name", name);
    for (const TRow& row : m_rows)
        WriteRow(element.Append("Row"), row);
}

void TZorStratum::LoadFromXML(XmlElement element) {
    std::vector<QString> columns;
    std::vector<TRow> rows;
    for (const XmlElement child : element.Children()) {
        if (child.Is("Column"))
            columns.push_back(ReadTextElement(child, u"Name"));
        else if (child.Is("Row"))
            rows.push_back(ReadRow(child, columns.size()));
        else
            RaiseUnknownElement(child);
    }
    m_columns = std::move(columns);
    m_rows = std::move(rows);
}

} // namespace tessara::report
