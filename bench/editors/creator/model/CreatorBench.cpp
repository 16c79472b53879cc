#include "editors/creator/model/ClmDocument.h"
#include "platform/core/Files.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tessara::creator {
namespace {

/// A template of `count` columns, half of them its own and half taken from a linked file, each
/// linked one with a changed table name.
struct TLinkedTemplates {
    explicit TLinkedTemplates(int count) {
        base = folder.filePath(u"base.clm"_s);
        main = folder.filePath(u"main.clm"_s);
        TClmDocument linked;
        for (int index = 0; index < count / 2; ++index)
            AddRow(linked, u"Связанное%1"_s.arg(index));
        linked.SaveAs(base);
        TClmDocument own;
        for (int index = 0; index < count - count / 2; ++index)
            AddRow(own, u"Поле%1"_s.arg(index));
        own.SetFileName(main);
        own.Template().AddLinkedFile(u"base.clm"_s);
        own.ReloadLinkedFiles();
        own.Cols().First();
        while (!own.Cols().Eof()) {
            if (own.C().ReadOnly.AsBoolean()) {
                own.Cols().Edit();
                own.C().TableName.SetAsString(u"Зеп=DOCS"_s);
                own.Cols().Post();
            }
            own.Cols().Next();
        }
        own.Save();
    }
    static void AddRow(TClmDocument& document, const QString& name) {
        document.Cols().Append();
        document.C().FieldName.SetAsString(name);
        document.C().Caption.SetAsString(name);
        document.C().Type.SetAsInteger(TypeItem::Standard);
        document.Cols().Post();
    }
    QTemporaryDir folder;
    QString base, main;
};

void OpenAndSave(benchmark::State& state) {
    const int count = int(state.range(0));
    const TLinkedTemplates files(count);
    TClmDocument document;
    for (auto _ : state) {
        document.Open(files.main);
        if (!document.Save())
            state.SkipWithError("the template was not saved");
    }
    if (document.Cols().RecordCount() != count)
        state.SkipWithError("the rows do not hold every column");
}

BENCHMARK(OpenAndSave)
    ->Name("Creator/OpenAndSave")
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::creator
