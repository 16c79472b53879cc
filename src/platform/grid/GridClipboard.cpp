#include "platform/grid/GridClipboard.h"

#include "platform/data/DataSet.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/Widgets.h"

#include <QCborArray>
#include <QCborMap>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessara {
namespace {

// Both formats are CBOR; a record is a map from field names to values.
const QString RecordsFormat = u"application/x-tessara-records"_s;
const QString CellFormat = u"application/x-tessara-cell"_s;

QCborValue ToCbor(const TField& field) {
    if (field.IsNull())
        return nullptr;
    switch (field.StorageKind()) {
    case TStorageKind::Integer:
        return field.Value().ToInt64();
    case TStorageKind::Float:
        return field.AsFloat();
    case TStorageKind::Text:
        return field.AsString();
    default:
        return field.AsBytes();
    }
}

Variant FromCbor(const QCborValue& value) {
    switch (value.type()) {
    case QCborValue::Integer:
        return value.toInteger();
    case QCborValue::Double:
        return value.toDouble();
    case QCborValue::String:
        return value.toString();
    case QCborValue::ByteArray:
        return value.toByteArray();
    default:
        return Variant::Null();
    }
}

QCborMap ReadValues(const std::vector<TField*>& fields) {
    QCborMap values;
    for (const TField* field : fields)
        values.insert(field->FieldName(), ToCbor(*field));
    return values;
}

void WriteValues(TDataSet& dataSet, const QCborMap& values) {
    for (const auto& [name, value] : values)
        if (TField* field = dataSet.FindField(name.toString());
            field && field->CanModify() && field->DataType() != TFieldType::AutoInc)
            field->SetValue(FromCbor(value));
}

void PutOnClipboard(const QString& text, const QString& format, const QCborValue& values) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(format, values.toCbor());
    QGuiApplication::clipboard()->setMimeData(data);
}

QCborValue FromClipboard(const QString& format) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(format) ? QCborValue::fromCbor(data->data(format))
                                           : QCborValue();
}

QList<TGridColumn*> CopiedColumns(const TCoolGrid& grid) {
    QList<TGridColumn*> columns = grid.Columns().Shown();
    columns.removeIf(
        [](const TGridColumn* column) { return column->Options().testFlag(coNoCopy); });
    return columns;
}

QString CopiedText(const TGridColumn& column) {
    return column.EditStyle() & ebsCheck && !column.Field() ? column.ViewText() : column.EditText();
}

QString RecordLine(const QList<TGridColumn*>& columns) {
    QStringList cells;
    for (const TGridColumn* column : columns)
        cells.append(ToLf(CopiedText(*column)).replace(u'\n', u' ').replace(u'\t', u' '));
    return cells.join(u'\t') + u'\n';
}

bool TakesText(const TGridColumn& column) {
    const bool chosen = column.EditStyle().testAnyFlags(ebsPickList | ebsCheck) &&
                        !column.ReadOnly() && column.Field();
    return column.CellEditable() &&
           (column.AcceptsTyping() || (chosen && column.Field()->CanModify()));
}

void WriteLine(const QList<TGridColumn*>& columns, const QString& line) {
    const QStringList cells = line.split(u'\t');
    for (qsizetype i = 0; i < std::min(cells.size(), columns.size()); ++i)
        if (!cells[i].isEmpty() && TakesText(*columns[i]))
            columns[i]->SetEditText(cells[i]);
}

void AppendRecords(TCoolGrid& grid, qsizetype count,
                   const std::function<void(qsizetype index)>& fill) {
    for (qsizetype i = 0; i < count; ++i) {
        grid.DataSet()->Append();
        fill(i);
        grid.DataSet()->Post();
    }
}

/// Stores into the current cell as far as the user could.
void PasteIntoCurrent(TCoolGrid& grid, const QString& text, const QCborMap& values) {
    TGridColumn& column = *grid.SelectedColumn();
    if (!grid.View().CanChange())
        return;
    if (!column.CopyFields().isEmpty() && values.contains(column.FieldName())) {
        grid.Records().EditRecord();
        WriteValues(*grid.DataSet(), values);
    } else if (const QStringList items = column.ListItems();
               column.EditStyle().testFlag(ebsPickList) && items.contains(text)) {
        grid.Records().EditRecord();
        column.ChooseListItem(items, static_cast<int>(items.indexOf(text)));
    } else if (TakesText(column)) {
        grid.Records().EditRecord();
        column.SetEditText(text);
    }
}

} // namespace

void CopyRecords(TCoolGrid& grid) {
    if (grid.Records().Count() == 0)
        return;
    const QList<TGridColumn*> columns = CopiedColumns(grid);
    const std::vector<TField*> fields = grid.DataSet()->Fields().ListOrAll({});
    QString text;
    QCborArray records;
    const auto copy = [&] {
        text += RecordLine(columns);
        records.append(ReadValues(fields));
    };
    grid.Selection().IsEmpty() ? copy() : grid.Records().ReadRecords(true, copy);
    PutOnClipboard(text, RecordsFormat, records);
}

void CutRecords(TCoolGrid& grid) {
    CopyRecords(grid);
    grid.Records().DeleteRecords();
}

void PasteRecords(TCoolGrid& grid) {
    if (!grid.Records().CanModify(mkInsert))
        return;
    grid.Records().PostRecord();
    const QCborArray records = FromClipboard(RecordsFormat).toArray();
    const auto isField = [&](const auto& entry) {
        return grid.DataSet()->FindField(entry.first.toString()) != nullptr;
    };
    const QCborMap first = records.first().toMap();
    const QStringList lines = SplitLines(ClipboardText());
    grid.Notify(gnBeforePaste);
    try {
        if (std::any_of(first.begin(), first.end(), isField))
            AppendRecords(grid, records.size(),
                          [&](qsizetype i) { WriteValues(*grid.DataSet(), records[i].toMap()); });
        else
            AppendRecords(grid, lines.size(),
                          [&](qsizetype i) { WriteLine(CopiedColumns(grid), lines[i]); });
    } catch (...) {
        grid.Notify(gnAfterPaste);
        grid.Notify(gnModified);
        throw;
    }
    grid.Notify(gnAfterPaste);
    grid.Notify(gnModified);
}

bool ClipboardHasRecords() {
    if (FromClipboard(CellFormat).isMap())
        return false;
    const QString text = ClipboardText();
    return FromClipboard(RecordsFormat).isArray() || text.contains(u'\t') ||
           SplitLines(text).size() > 1;
}

void CopyCell(TCoolGrid& grid) {
    const TGridColumn* column = grid.SelectedColumn();
    if (!column || grid.Records().Count() == 0)
        return;
    const QString names =
        column->Field() ? column->FieldName() + u';' + column->CopyFields() : column->CopyFields();
    PutOnClipboard(ToLf(CopiedText(*column)), CellFormat,
                   ReadValues(grid.DataSet()->Fields().List(names)));
}

void PasteCell(TCoolGrid& grid) {
    if (!grid.SelectedColumn())
        return;
    const QCborValue values = FromClipboard(CellFormat);
    const QString text = values.isMap() ? ClipboardText() : SplitLines(ClipboardText()).value(0);
    bool changed = false;
    const auto paste = [&] {
        PasteIntoCurrent(grid, text, values.toMap());
        changed = changed || grid.Records().IsEditing();
        return true;
    };
    if (grid.Selection().IsEmpty())
        paste();
    else
        grid.Records().ForSelection(paste);
    if (changed)
        grid.View().EndChange(*grid.SelectedColumn(), TCellPart::Text);
}

void ClearCell(TCoolGrid& grid) {
    TGridColumn* column = grid.SelectedColumn();
    if (!column || grid.Records().Count() == 0 || !grid.View().CanChange())
        return;
    if (!column->AcceptsTyping() && column->ClearFields().isEmpty())
        return;
    grid.Records().EditRecord();
    if (column->AcceptsTyping())
        column->SetEditText({});
    for (TField* field : grid.DataSet()->Fields().List(column->ClearFields()))
        field->Clear();
    grid.View().EndChange(*column, TCellPart::Text);
}

} // namespace tessara
