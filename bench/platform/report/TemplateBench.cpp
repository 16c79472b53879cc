#include "platform/core/Text.h"
#include "platform/report/Report.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace tessara::report {
namespace {

void FillColumn(IColumnInfoX& column, int number) {
    column.SetName(u"Колонка_%1"_s.arg(number));
    column.SetFieldName(u"FIELD%1"_s.arg(number));
    column.SetCaption(u"Сумма по статье %1"_s.arg(number));
    column.SetStyle(u"Деньги"_s);
    column.SetValueType(ColumnValueType::Fraction);
    column.SetGroup(ColumnGroup::Sum);
    column.SetWidth(80);
    column.SetProperty(u"_TitleColor"_s, number);
    column.SetProperty(u"_TableName"_s, u"Остатки");
    if (number % 4 == 0)
        column.SetScript(u"начало\r\n  Значение.КакДробное := FIELD1.КакДробное * 2;\r\nконец."_s);
}

QString WriteTemplate(const QTemporaryDir& folder, int columns) {
    const Ref content = NewTemplates();
    const Ref table = content->Add()->TableInfo();
    for (int i = 0; i < columns; ++i)
        FillColumn(*table->Add(), i);
    const QString path = folder.filePath(u"big.sts"_s);
    content->SaveToFile(path);
    return path;
}

void Load(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = WriteTemplate(folder, state.range());
    for (auto _ : state) {
        const Ref content = NewTemplates();
        content->LoadFromFile(path);
        if (content->Item(0)->TableInfo()->Count() != state.range())
            state.SkipWithError("columns were lost");
    }
}

void ParseQDom(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = WriteTemplate(folder, state.range());
    for (auto _ : state) {
        QDomDocument document;
        if (!document.setContent(ReadFile(path)))
            state.SkipWithError("the file was not parsed");
    }
}

/// The same file through a stream reader that visits every token and attribute, as a loader
/// written straight onto it would.
void ParseStream(benchmark::State& state) {
    const QTemporaryDir folder;
    const QString path = WriteTemplate(folder, state.range());
    for (auto _ : state) {
        QXmlStreamReader reader(ReadFile(path));
        qsizetype seen = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    seen += attribute.value().size();
            else if (reader.isCharacters())
                seen += reader.text().size();
        }
        benchmark::DoNotOptimize(seen);
        if (reader.hasError())
            state.SkipWithError("the file was not parsed");
    }
}

BENCHMARK(Load)->Name("Template/Load")->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseQDom)->Name("Template/ParseQDom")->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseStream)->Name("Template/ParseStream")->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::report
