#pragma once

#include "platform/workbook/Workbook.h"

namespace tessara::workbook::xls {

/// Reads the records of a book. Raises EStreamError.
std::unique_ptr<TWorkbook> ReadBook(const QByteArray& records);

} // namespace tessara::workbook::xls
