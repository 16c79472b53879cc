#include "templates/model/EditorTools.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "support/Sandbox.h"

#include <QDir>

namespace tessara::templates {
namespace {

using namespace tessara::test;

TEST(EditorTools, ScriptErrorPlacesAreACommaText) {
    EXPECT_EQ(ScriptErrorPlacesText(0), u"");
    EXPECT_EQ(ScriptErrorPlacesText(9), u"колонках,общем скрипте");
    EXPECT_EQ(ScriptErrorPlacesText(127).split(u',').size(), 7);
    EXPECT_THAT(ScriptErrorPlacesText(64), HasText(u"щаблона"_s));
}

TEST(EditorTools, TextsCompareIgnoringCase) {
    EXPECT_TRUE(HasTextPrefix(u"@@Default.clm", u"@@"));
    EXPECT_TRUE(HasTextPrefix(u"@@SOURCE.clm", u"@@source"));
    EXPECT_FALSE(HasTextPrefix(u"@", u"@@"));
    EXPECT_EQ(IndexOfText(u".XLM"_s, {u".clm"_s, u".xlm"_s}), 1);
    EXPECT_EQ(IndexOfText(u".txt"_s, {u".clm"_s}), -1);
}

TEST(EditorTools, PadTextFillsWithBlocksOfBlanksAndCuts) {
    EXPECT_EQ(PadText(u"1.0"_s, 29), u"1.0"_s + QString(26, u' '));
    EXPECT_EQ(PadText(u"1234567890"_s, 4), u"1234");
    EXPECT_EQ(PadText({}, 3), u"   ");
}

TEST(EditorTools, ReadOnlyFilesAreMadeWritableOnlyWhenAsked) {
    EXPECT_TRUE(IsFileWritable(TempPath(u"нет.xlm"_s), true));
    EXPECT_FALSE(FileExists(TempPath(u"нет.xlm"_s)));
    const QString path = WriteTempFile(u"ro.xlm"_s, "x");
    QFile::setPermissions(path, QFile::ReadOwner);
    if (!IsReadOnlyFile(path))
        GTEST_SKIP() << "root may write anything";
    EXPECT_FALSE(IsFileWritable(path, false));
    EXPECT_TRUE(IsReadOnlyFile(path));
    EXPECT_FALSE(IsFileWritable(path, true));
    EXPECT_TRUE(IsFileWritable(path, false));
}

TEST(EditorTools, ExpandsNamesToFullPaths) {
    const QString path = WriteTempFile(u"Длинное имя.xlm"_s, "x");
    EXPECT_EQ(ExpandLongFileName(QDir::toNativeSeparators(path)), path);
    EXPECT_EQ(ExpandLongFileName(ExtractFilePath(path) + u"sub/../нет.xlm"_s),
              ExtractFilePath(path) + u"нет.xlm"_s);
    EXPECT_TRUE(QDir::isAbsolutePath(ExpandLongFileName(u"a.xlm"_s)));
}

TEST(EditorTools, DefaultButtonScriptHasItsLinesWithoutAFinalBreak) {
    const QStringList lines = SplitLines(GetDefaultButtonScript());
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0], u"включить \"\\Библиотеки\\Reports.lib\";");
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines[15], u"конец.");
    EXPECT_FALSE(GetDefaultButtonScript().endsWith(u"\n"_s));
}

TEST(SheetNames, TableRowNameIsDefinedWhereItStoodOrAtItsDefault) {
    const Ref book = CreateXLSContainer();
    SetTableRowName(book, 5, 0);
    ASSERT_EQ(FindSheetName(book, u"TableRow"_s), 1);
    EXPECT_EQ(FindSheetName(book, u"tablerow"_s), -1);
    const TNamePosition position = GetSheetNamePosition(book, u"TableRow"_s);
    EXPECT_EQ(position.column, 2);
    EXPECT_EQ(position.row, 3);
    EXPECT_EQ(GetSheetNamePosition(book, u"Нет"_s).row, -1);

    book->DeleteName(1);
    book->DefineName(u"TableRow1"_s, 7, 4, 7, 4);
    SetTableRowName(book, 2, 1);
    ASSERT_EQ(book->NameCount(), 1);
    EXPECT_EQ(book->NameRow(1), 7);
    EXPECT_EQ(book->NameCol(1), 4);
    SetTableRowName(nullptr, 2, 0);
}

TEST(SheetNames, FindsAColumnByItsTextIgnoringCase) {
    const Ref book = CreateXLSContainer();
    book->SetCellValue(2, 1, u"Код"_s);
    book->SetCellValue(2, 3, u"Сумма"_s);
    EXPECT_EQ(FindColumnByText(u"СУММА"_s, 2, 1, book), 3);
    EXPECT_EQ(FindColumnByText(u"Код"_s, 2, 2, book), -1);
}

} // namespace
} // namespace tessara::templates
