#include "platform/workbook/TestCells.h"
#include "platform/workbook/xls/BookReader.h"
#include "platform/workbook/xls/RecordWriter.h"

/// Records that other programs write and we do not.
namespace tessara::workbook::xls {
namespace {

using test::ErrorOf;
using test::HasText;
using testing::AllOf;
using Writer = std::function<void(TRecordWriter&)>;

QByteArray Records(const Writer& writeGlobals, const Writer& writeSheet) {
    const auto globals = [&](qsizetype sheetOffset) {
        TRecordWriter out;
        out.WriteBof(Substream::Globals);
        writeGlobals(out);
        out.Begin(RecordId::BoundSheet).Long(sheetOffset).Word(0).ShortText(u"Лист");
        return out.Begin(RecordId::Eof).Bytes();
    };
    TRecordWriter sheet;
    sheet.WriteBof(Substream::Worksheet);
    writeSheet(sheet);
    return globals(globals(0).size()) + sheet.Begin(RecordId::Eof).Bytes();
}

void Nothing(TRecordWriter&) {}

TRecordWriter& BeginCell(TRecordWriter& out, RecordId id, QStringView cell) {
    return out.Begin(id).Word(At(cell).row - 1).Word(At(cell).col - 1).Word(0);
}

TEST(XlsRecordsTest, SharedStringChangesWidthBetweenRecords) {
    const auto book = ReadBook(Records(
        [](TRecordWriter& out) {
            out.Begin(RecordId::SharedStrings)
                .Long(2)
                .Long(2)
                .Word(4)
                .Byte(text_bits::Rich.Put(true))
                .Word(1)
                .Raw("ab");
            out.Begin(RecordId::Continue).Characters(u"вг").Zeros(2);
            out.Begin(RecordId::Continue).Zeros(2).Text(u"д");
        },
        [](TRecordWriter& out) {
            BeginCell(out, RecordId::SharedLabel, u"A1").Long(0);
            BeginCell(out, RecordId::SharedLabel, u"A2").Long(1);
        }));
    EXPECT_EQ(book->Sheet(1).DisplayText(At(u"A1")), u"abвг");
    EXPECT_EQ(book->Sheet(1).DisplayText(At(u"A2")), u"д");
}

TEST(XlsRecordsTest, ReadsRkRunsAndSharedFormulasAndSkipsCharts) {
    const auto book = ReadBook(Records(Nothing, [](TRecordWriter& out) {
        BeginCell(out, RecordId::MulRk, u"A1")
            .Long(-5 * 4 + 2)
            .Word(0)
            .Long(1234 * 4 + 3)
            .Word(0)
            .Long(0x3FF80000)
            .Word(2);
        const auto useShared = [&](QStringView cell) {
            BeginCell(out, RecordId::Formula, cell)
                .Double(0)
                .Zeros(6)
                .Word(5)
                .Byte(Ptg::Shared)
                .Word(1)
                .Word(0);
        };
        useShared(u"A2");
        out.Begin(RecordId::SharedFormula)
            .Zeros(8)
            .Word(5)
            .Byte(Ptg::RelativeCell)
            .Word(-1)
            .Word(0xC000);
        useShared(u"C2");
        out.WriteBof(Substream{0x20});
        BeginCell(out, RecordId::Number, u"B1").Double(999);
        out.Begin(RecordId::Eof);
    }));
    const TSheet& sheet = book->Sheet(1);
    EXPECT_EQ(sheet.Value(At(u"B1")), TCellValue(12.34));
    EXPECT_EQ(sheet.Value(At(u"A2")), TCellValue(-5.0));
    EXPECT_EQ(sheet.FormulaText(At(u"C2")), u"C1");
    EXPECT_EQ(sheet.Value(At(u"C2")), TCellValue(1.5));
}

TEST(XlsRecordsTest, ExplainsWhatItRefuses) {
    const auto errorOf = [](const Writer& globals, const Writer& sheet) {
        return ErrorOf([&] { ReadBook(Records(globals, sheet)); });
    };
    EXPECT_THAT(errorOf([](auto& out) { out.Begin(RecordId::FilePass).Zeros(6); }, Nothing),
                HasText(u"зашифрован"));
    EXPECT_THAT(
        errorOf(Nothing, [](auto& out) { out.Begin(RecordId::Rk).Word(0).Word(MaxCols).Zeros(6); }),
        AllOf(HasText(u"колонка 257"), HasText(u"позиция")));
    EXPECT_THAT(
        errorOf(Nothing, [](auto& out) { BeginCell(out, RecordId::SharedLabel, u"A1").Long(0); }),
        HasText(u"несуществующую строку"));

    const QByteArray whole =
        Records(Nothing, [](auto& out) { BeginCell(out, RecordId::Label, u"A1").Text(u"текст"); });
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_THROW(ReadBook(whole.left(size)), EStreamError) << size;
}

} // namespace
} // namespace tessara::workbook::xls
