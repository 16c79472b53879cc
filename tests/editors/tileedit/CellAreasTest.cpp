#include "editors/tileedit/CellAreas.h"
#include "cells/support/CellBuilding.h"
#include "editors/tileedit/PathResolver.h"
#include "platform/core/Errors.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tessara::tileedit {
namespace {

using namespace cells;
using namespace cells::test;

struct TResolveCase {
    const char16_t* base;
    const char16_t* path;
    const char16_t* expected;
};

TEST(ResolvePath, FollowsStepsUpRepeatsAndAppendsWithTheBasesSeparator) {
    const TResolveCase cases[] = {
        {u"C:\\Prog\\Bin", u"..\\Templates", u"C:\\Prog\\Templates"},
        {u"C:\\Prog\\Bin", u"", u"C:\\Prog\\Bin"},
        {u"C:\\Prog\\Bin", u".", u"C:\\Prog\\Bin"},
        {u"C:\\A\\B\\C", u".\\:1\\x", u"C:\\A\\B\\C\\B\\x"},
        {u"C:\\Prog\\Bin", u"Templates", u"Templates"},
        // Runs of separators count as one, and both kinds separate.
        {u"C:\\Prog\\Bin\\", u"..//Templates", u"C:\\Prog\\Templates"},
        // ".." with no separator before the last segment changes nothing.
        {u"Prog", u"..\\x", u"Prog/x"},
        // The drive, the first segment, is never repeated; nor is what the base lacks.
        {u"C:\\A", u".\\:1", u"C:\\A"},
        {u"C:\\A", u".\\:7", u"C:\\A"},
        // A Linux base: "/" is appended, and the root stands where the drive stands.
        {u"/opt/tessara/bin", u"../templates", u"/opt/tessara/templates"},
        {u"/opt/tessara/bin", u"./:2/x", u"/opt/tessara/bin/opt/x"},
        {u"/opt", u"./:1", u"/opt"},
        {u"base", u"./x", u"base/x"},
    };
    for (const TResolveCase& c : cases) {
        const QString base = QString::fromUtf16(c.base);
        const QString path = QString::fromUtf16(c.path);
        EXPECT_EQ(paths::ResolvePath(base, path), QString::fromUtf16(c.expected))
            << base.toStdString() << " + " << path.toStdString();
    }
    EXPECT_THROW(paths::ResolvePath(u"C:\\A"_s, u".\\:x"_s), Exception);
}

TEST(ResolvePath, AStoredRelativeFolderComesBackAndSourcesMoveWithTheTemplate) {
    for (const QString& folder : {u"/opt/data/templates"_s, u"/opt/data"_s, u"/srv/clm"_s}) {
        const QString stored = paths::RelativeToBase(u"/opt/data"_s, folder);
        EXPECT_TRUE(stored.startsWith(u'.')) << stored.toStdString();
        EXPECT_EQ(QDir::cleanPath(paths::ResolvePath(u"/opt/data"_s, stored)), folder);
    }
    const QString source = u"main.clm\r\nclm/extra.clm\r\n/abs/other.clm"_s;
    EXPECT_EQ(paths::RebaseSourceList(source, u"/work/a"_s, u"/work/b"_s),
              u"main.clm\r\n../a/clm/extra.clm\r\n../../abs/other.clm");
    EXPECT_EQ(paths::RebaseSourceList(u"@@Default.clm"_s, u"/a"_s, u"/b"_s), u"@@Default.clm");
}

/// Three rows of three cells; the second row is the copy area's table row.
class CellAreasTest : public testing::Test {
protected:
    CellAreasTest() { MakeGrid(document, 3, 3); }

    TCell& Row(int index) { return *document.Root().ChildAt(index); }

    TCellDocument document;
};

TEST_F(CellAreasTest, MarkingMovesTheMarkAndLooksInsideTheCopyArea) {
    MarkArea(document, Row(1), TableRowTab);
    MarkArea(document, Row(2), TableRowTab);
    EXPECT_TRUE(Row(1).Tab().isEmpty()) << "only one cell bears the table row's bookmark";
    EXPECT_EQ(FindAreaCell(document, u"copyrow"_s), &Row(2));

    At(document, 2, 0).SetTab(u"Сумма"_s);
    EXPECT_EQ(FindColumnCell(document, u"СУММА"_s), &At(document, 2, 0));
    EXPECT_EQ(ColumnCellNote(FindColumnCell(document, u"Сумма"_s)), u"(Без имени), Сумма  ");

    // Once a copy area exists, a table row outside it is not found.
    Row(0).SetTab(u"leftover"_s);
    MarkCopyArea(document, Row(0));
    EXPECT_EQ(Row(0).Name(), CopyAreaName);
    EXPECT_TRUE(Row(0).Tab().isEmpty()) << "the copy area loses its bookmark";
    EXPECT_EQ(FindAreaCell(document, TableRowTab), nullptr);
    EXPECT_EQ(FindColumnCell(document, u"Сумма"_s), nullptr);
    EXPECT_EQ(ColumnCellNote(nullptr), u"Ячейка не задана    ");

    MarkCopyArea(document, Row(2));
    EXPECT_TRUE(Row(0).Name().isEmpty()) << "the previous copy area loses its name";
    EXPECT_EQ(document.FindCell(CopyAreaName), &Row(2));
    EXPECT_TRUE(Row(2).Tab().isEmpty());
    EXPECT_TRUE(document.Modified());
}

TEST_F(CellAreasTest, ReplaceReachesFormulasFormatsAndBookmarksInAnyCase) {
    At(document, 0, 0).SetFormula(u"[СУММА] + [сумма]"_s);
    At(document, 1, 1).SetTab(u"Сумма"_s);
    At(document, 2, 2).SetFormat(u"Сумма: 0,00"_s);
    At(document, 2, 1).SetFormula(u"[Количество]"_s);
    document.SetModified(false);

    EXPECT_EQ(ReplaceInCells(document, u"Сумма"_s, u"Итого"_s), 3);
    EXPECT_EQ(At(document, 0, 0).Formula(), u"[Итого] + [Итого]");
    EXPECT_EQ(At(document, 1, 1).Tab(), u"Итого");
    EXPECT_EQ(At(document, 2, 2).Format(), u"Итого: 0,00");
    EXPECT_EQ(At(document, 2, 1).Formula(), u"[Количество]");
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(ReplaceInCells(document, u""_s, u"x"_s), 0);
}

} // namespace
} // namespace tessara::tileedit
