#pragma once

#include "platform/workbook/Sheet.h"

/// The records of a sheet other than its cells: lines, merges and the window.
namespace tessara::workbook::xls {

class TRecord;
class TRecordWriter;
class TStyleReader;
class TStyleWriter;

/// Takes the record if it is one of these or belongs to the page setup.
void ReadLayoutRecord(TRecord& record, TSheet& sheet, const TStyleReader& styles);

/// What stands before the cells, the page setup included.
void WriteLayoutHead(TRecordWriter& out, const TSheet& sheet, TStyleWriter& styles);
/// What follows the cells.
void WriteLayoutTail(TRecordWriter& out, const TSheet& sheet, bool isActive);

} // namespace tessara::workbook::xls
