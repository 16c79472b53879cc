#include "platform/workbook/XlsFile.h"

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/workbook/xls/BookReader.h"
#include "platform/workbook/xls/BookWriter.h"
#include "platform/workbook/xls/CompoundFile.h"

namespace tessara::workbook {

std::unique_ptr<TWorkbook> ReadXls(const QByteArray& bytes) {
    return xls::ReadBook(xls::UnpackBookStream(bytes));
}

std::unique_ptr<TWorkbook> LoadXlsFile(const QString& path) {
    try {
        return ReadXls(ReadFile(path));
    } catch (const EStreamError& error) {
        throw EStreamError(u"Не удалось прочитать \"%1\".\r\n%2"_s.arg(path, error.Message()));
    }
}

QByteArray WriteXls(const TWorkbook& book) {
    return xls::PackBookStream(xls::WriteBook(book));
}

void SaveXlsFile(const TWorkbook& book, const QString& path) {
    SaveFile(path, WriteXls(book));
}

} // namespace tessara::workbook
