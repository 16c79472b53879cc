#pragma once

#include "platform/data/DataSet.h"

// Whole records and whole tables. An empty field list stands for all fields.
namespace tessara {

/// The value of one field, or an array for several.
Variant FieldValues(const TDataSet& dataSet, const QString& fieldNames);
void SetFieldValues(TDataSet& dataSet, const QString& fieldNames, const Variant& values);

/// Sets the first fields of the record being edited; an empty value leaves its field alone.
void SetFields(TDataSet& dataSet, const std::vector<Variant>& values);
/// Appends or inserts a record with these values and posts it; on failure no record is left.
void AddRecord(TDataSet& dataSet, const std::vector<Variant>& values, bool append);
/// Appends records in bulk, as TDataSet::LoadRecords does.
void LoadValues(TDataSet& dataSet, const std::vector<std::vector<Variant>>& records);
/// Clears every data field of the record being edited.
void ClearFields(TDataSet& dataSet);

/// The current record as an array.
Variant CopyRecord(const TDataSet& dataSet, const QString& fieldNames = {});
enum TPasteOption { poSkipNulls = 1, poKeepFilled = 2 };
/// Writes such an array into the current record, which it edits and does not post. Calculated
/// and auto-increment fields are passed over.
void PasteRecord(TDataSet& dataSet, const Variant& values, const QString& fieldNames = {},
                 QFlags<TPasteOption> options = {});

QString AllFieldNames(const TDataSet& dataSet, QChar delimiter = u';');
/// The field's texts in all shown records, or in the first `count`, joined by `delimiter`.
QString ListField(const TDataSet& dataSet, const QString& fieldName, const QString& delimiter,
                  int count = -1);

/// Closes `target` and gives it, in place of its fields, data fields like those of `source`.
void AssignFields(TDataSet& target, const TDataSet& source, const QString& fieldNames = {});

/// The pairs (target name, source name) of a mapping such as "NOTE=RPRT_NAME, ID". An empty
/// mapping pairs each field of `source` with its own name.
QList<std::pair<QString, QString>> ParseMapping(const QString& mapping, const TDataSet& source);
/// As AssignFields, for the fields that a mapping names and under their new names.
void AssignMappedFields(TDataSet& target, const TDataSet& source, const QString& mapping);
/// Opens `target` and appends the shown records of `source`, or the first `count`. Names that
/// either side lacks are passed over. The cursor of `source` stays.
void PumpMappedData(TDataSet& target, const TDataSet& source, const QString& mapping = {},
                    TUpdateStatus status = TUpdateStatus::Unmodified, int count = -1);
/// Makes `target` an open copy of the fields and the shown records of `source`.
void AssignData(TDataSet& target, const TDataSet& source);
/// Fills `target`, which may be `source`, with one record for each combination of `groupFields`.
/// Floats and plain integers are summed; other fields keep the group's first value.
void GroupData(TDataSet& target, const TDataSet& source, const QString& groupFields);

} // namespace tessara
