#pragma once

#include <QByteArray>

/// The compound file around a book's records.
namespace tessara::workbook::xls {

/// Raises EStreamError for a file that is damaged, encrypted or of another format.
QByteArray UnpackBookStream(const QByteArray& file);

QByteArray PackBookStream(const QByteArray& stream);

/// These raise EStreamError.
[[noreturn]] void FailEncrypted();
[[noreturn]] void FailOtherFormat();

} // namespace tessara::workbook::xls
