#pragma once

#include "platform/workbook/Sheet.h"
#include "platform/workbook/xls/Record.h"
#include "platform/workbook/xls/RecordWriter.h"

/// The records of a sheet's page setup and page breaks.
namespace tessara::workbook::xls {

/// Takes the record if it is one of these.
void ReadPageRecord(TRecord& record, TSheet& sheet);

void WritePageRecords(TRecordWriter& out, const TSheet& sheet);

} // namespace tessara::workbook::xls
