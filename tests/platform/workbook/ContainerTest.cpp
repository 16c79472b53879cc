#include "platform/api/SheetCarrier.h"
#include "platform/com/Activation.h"
#include "platform/workbook/TestCells.h"

namespace tessara::workbook {
namespace {

Ref<IXLSContainer> NewContainer() {
    return CreateObject<IXLSContainer>(CLSID_XLSContainer);
}

TEST(ContainerTest, ValuesAndNamesPassThroughAStream) {
    const Variant values[] = {u"=A1", 12.5, true, Variant::Date(45356), Variant()};
    const auto source = NewContainer();
    for (int col = 1; const Variant& value : values)
        source->SetCellValue(3, col++, value);
    source->DefineName(u"Лишнее"_s, 1, 1, 1, 1);
    source->DefineName(u"TableRow"_s, 3, 2, 5, 2);
    source->DeleteName(1);
    const Ref<IStream> stream = MakeStream(QByteArray(100'001, 'x'));
    source->SaveToStream(stream);

    const auto copy = NewContainer();
    stream->Data().Seek(0);
    copy->LoadFromStream(stream);
    for (int col = 1; const Variant& value : values) {
        EXPECT_EQ(copy->CellValue(3, col).Type(), value.Type());
        EXPECT_EQ(copy->CellValue(3, col++), value);
    }
    EXPECT_EQ(std::tuple(copy->LastRow(), copy->LastCol(), copy->NameCount()), std::tuple(3, 4, 1));
    EXPECT_EQ(std::tuple(copy->NameText(1), copy->NameRow(1), copy->NameCol(1)),
              std::tuple(u"TableRow"_s, 3, 2));
    EXPECT_THROW(copy->NameText(0), EListError);
}

TEST(ContainerTest, CopiedRowKeepsItsLookAndMergesAcrossIt) {
    const auto container = NewContainer();
    TSheet& sheet = container->Book().Sheet(1);
    sheet.SetFormula(At(u"B2"), u"A2*2");
    sheet.Rows().SetSize(2, 400);
    sheet.Merges().Add(Range(u"D1:D3"));
    container->InsertRowCopy(2);
    EXPECT_EQ(sheet.FormulaText(At(u"B3")), u"A3*2");
    EXPECT_EQ(sheet.Rows().Size(3), 400);
    EXPECT_EQ(sheet.Merges().At(At(u"D1")), Range(u"D1:D4"));
    container->DeleteRow(2);
    EXPECT_EQ(sheet.FormulaText(At(u"B2")), u"A2*2");
    EXPECT_EQ(container->LastRow(), 2);
}

TEST(ContainerTest, SavesByNameAndSurvivesAFailedLoad) {
    const auto container = As<IXLSContainer>(CreateOleObject(u"SheetCarrier.XLSContainer"_s));
    container->SetCellValue(1, 1, u"Отчёт");
    Variant fileName[] = {test::TempPath(u"отчёт.xls"_s)};
    container->Invoke(container->FindMember(u"SaveFile"_s).value(), InvokeKind::Method, fileName);
    container->CloseFile();
    EXPECT_EQ(container->LastRow(), 0);

    container->OpenFile(fileName[0].ToString());
    EXPECT_THROW(container->OpenFile(test::WriteTempFile(u"bad.xls"_s, "<html>")), EStreamError);
    EXPECT_EQ(container->CellValue(1, 1), Variant(u"Отчёт"));
}

} // namespace
} // namespace tessara::workbook
