#include "platform/workbook/carrier/Spreadsheet.h"

#include "platform/core/Errors.h"
#include "platform/core/Process.h"
#include "platform/core/Settings.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace tessara {
namespace {

const QString SpreadsheetKey = u"Software\\tovena\\Tessara\\Spreadsheet"_s;
const QString DefaultSpreadsheet = u"localc"_s;

} // namespace

QString SpreadsheetProgram() {
    const QString named = TSettings(SpreadsheetKey).ReadString(u"Program"_s).trimmed();
    return named.isEmpty() ? DefaultSpreadsheet : named;
}

QString SpreadsheetProgramName() {
    const QString program = SpreadsheetProgram();
    if (program == DefaultSpreadsheet)
        return u"LibreOffice Calc"_s;
    return QFileInfo(program).fileName();
}

void CheckSpreadsheetProgram() {
    if (FindProgram(SpreadsheetProgram()).isEmpty())
        throw Exception(u"Для работы необходим Excel"_s);
}

void OpenInSpreadsheet(IXLSContainer& book) {
    CheckSpreadsheetProgram();
    // The program may read the file long after this call; the folder goes with the process.
    static QTemporaryDir folder;
    if (!folder.isValid())
        throw Exception(u"Не удалось создать временную папку: %1"_s.arg(folder.errorString()));
    static int shown = 0;
    const QString fileName = folder.filePath(u"book%1.xls"_s.arg(++shown));
    book.SaveFile(fileName);
    StartProgram(SpreadsheetProgram(), {fileName});
}

} // namespace tessara
