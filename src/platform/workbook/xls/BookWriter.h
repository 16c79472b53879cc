#pragma once

#include "platform/workbook/Workbook.h"

namespace tessara::workbook::xls {

/// The records of a book.
QByteArray WriteBook(const TWorkbook& book);

} // namespace tessara::workbook::xls
