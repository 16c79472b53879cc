#include "platform/core/Errors.h"
#include "platform/workbook/XlsFile.h"
#include "platform/workbook/xls/BookReader.h"

using namespace tessara;
using namespace tessara::workbook;

namespace {

void ShowAndSave(const TWorkbook& book) {
    const TSheet& sheet = book.Sheet(1);
    sheet.Cells().ForEach(TCellRange::All(), [&](TCellPos pos, const TCell&) {
        sheet.DisplayText(pos);
        sheet.FormulaText(pos);
    });
    WriteXls(book);
}

} // namespace

/// The input is tried as a whole file and as the bare records inside one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto read : {ReadXls, xls::ReadBook}) {
        try {
            ShowAndSave(*read(bytes));
        } catch (const Exception&) {
            // A refusal is a proper answer to such input.
        }
    }
    return 0;
}
