#pragma once

#include "platform/workbook/Workbook.h"

/// Books as .xls files (BIFF8). docs/workbook.md says what a file keeps.
namespace tessara::workbook {

/// Raises EStreamError for a file that is damaged, encrypted or of another format.
std::unique_ptr<TWorkbook> ReadXls(const QByteArray& bytes);
std::unique_ptr<TWorkbook> LoadXlsFile(const QString& path);

/// Raises for a book that the format cannot hold.
QByteArray WriteXls(const TWorkbook& book);
void SaveXlsFile(const TWorkbook& book, const QString& path);

} // namespace tessara::workbook
