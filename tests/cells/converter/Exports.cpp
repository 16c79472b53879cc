#include "platform/api/Cells.h"
#include "platform/core/Errors.h"
#include "platform/core/Text.h"

#include <QFile>

namespace {

using tessara::ICell;
using tessara::Ref;

void WriteLeaves(ICell& cell, QStringList& lines) {
    Ref<ICell> child = cell.GetFirstChild();
    if (!child) {
        lines << cell.GetText();
        return;
    }
    for (; child; child = child->GetNext())
        WriteLeaves(*child, lines);
}

} // namespace

extern "C" Q_DECL_EXPORT void WriteLeafTexts(ICell* root, const char16_t* fileName) {
    QStringList lines;
    WriteLeaves(*root, lines);
    QFile file(QString::fromUtf16(fileName));
    if (!file.open(QFile::WriteOnly | QFile::Truncate))
        throw tessara::Exception(QStringLiteral("Не могу записать файл %1").arg(file.fileName()));
    file.write(lines.join(u'\n').toUtf8());
}
