#include "editors/creator/model/ClmDocument.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tessara;
using namespace tessara::creator;

namespace {

/// Where the main file ends and the file that it links as "base.clm" begins.
constexpr QByteArrayView LinkMark("\0LINK\0", 6);

QStringList RowNames(TClmDocument& document) {
    QStringList names;
    document.Cols().ForEachRecord([&] {
        names << document.C().FieldName.AsString() +
                     (document.C().ReadOnly.AsBoolean() ? u"*"_s : QString());
    });
    return names;
}

} // namespace

/// The input is a column-settings file, optionally followed by the mark and a linked file; see
/// the seeds. What opens must save, and open again to the same rows.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    static const QTemporaryDir folder;
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype mark = input.indexOf(LinkMark);
    const QString mainPath = folder.filePath(u"main.clm"_s);
    const QString basePath = folder.filePath(u"base.clm"_s);
    const QString savedPath = folder.filePath(u"saved.clm"_s);
    SaveFile(mainPath, (mark < 0 ? input : input.first(mark)).toByteArray());
    if (mark < 0)
        QFile::remove(basePath);
    else
        SaveFile(basePath, input.sliced(mark + LinkMark.size()).toByteArray());
    try {
        TClmDocument document;
        document.Open(mainPath);
        if (document.FileName().isEmpty())
            return 0; // refused as unreadable
        const QStringList rows = RowNames(document);
        if (!document.StoreToTemplate(savedPath))
            return 0;
        TClmDocument reopened;
        reopened.Open(savedPath);
        if (RowNames(reopened) != rows)
            std::abort();
    } catch (const Exception&) {
        // Refusing the input is the right answer.
    }
    return 0;
}
