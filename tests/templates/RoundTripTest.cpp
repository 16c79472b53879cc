#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "support/DialogScript.h"
#include "support/OfficeDesktop.h"
#include "support/Sandbox.h"
#include "templates/OpenOfficeCalc.h"
#include "templates/SheetRoundTrip.h"
#include "templates/model/EditorTools.h"

#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest.h>

namespace tessara::templates {
namespace {

using namespace tessara::test;

TEST(OfficeUrl, EveryReservedCharacterIsEscapedAndSeparatorsStay) {
    const struct {
        QString file;
        QString url;
    } cases[] = {
        {u"/tmp/a b%20c.xls"_s, u"file:///tmp/a%20b%2520c.xls"_s},
        {u"/tmp/x#1?.xls"_s, u"file:///tmp/x%231%3F.xls"_s},
        {u"/tmp/a;b&c=d+e.xls"_s, u"file:///tmp/a%3Bb%26c%3Dd%2Be.xls"_s},
        {u"/tmp/папка\\лист.xls"_s,
         u"file:///tmp/%D0%BF%D0%B0%D0%BF%D0%BA%D0%B0/%D0%BB%D0%B8%D1%81%D1%82.xls"_s},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FileNameToURL(each.file), each.url) << each.file.toStdString();
}

/// The office's own window shows the book; these tests drive it as the user would.
class OfficeRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.Missing().isEmpty())
            GTEST_SKIP() << desktop.Missing().toStdString();
        page.resize(640, 480);
    }

    /// Starts an edit of a book whose A1 holds `text`.
    void StartWith(const QString& text) {
        roundTrip.Start(
            [&](const QString& fileName) {
                const Ref book = CreateXLSContainer();
                book->Clear();
                book->SetCellValue(1, 1, text);
                book->SaveFile(fileName);
            },
            u"в программе"_s, u"в окне"_s);
    }

    TSandbox sandbox;
    TOfficeDesktop desktop;
    QWidget page;
    QString readBack;
    TSheetRoundTrip roundTrip{page,
                              [this](const QString& fileName) {
                                  const Ref book = CreateXLSContainer();
                                  book->OpenFile(fileName);
                                  readBack = book->CellValue(1, 1).ToString();
                              },
                              true};
};

TEST_F(OfficeRoundTripTest, FinishingStoresTheBookTheUserChangedAndEndsTheOffice) {
    StartWith(u"до"_s);
    ASSERT_TRUE(roundTrip.Automated());
    EXPECT_TRUE(roundTrip.findChild<QLabel*>()->text().startsWith(u"в окне"_s));
    const QString file = roundTrip.FileName();
    const QString pipe = roundTrip.Calc()->PipeName();
    ASSERT_TRUE(desktop.Edit(
        pipe, file,
        u"document.getSheets().getByIndex(0).getCellByPosition(0, 0).setString('после')"_s));
    roundTrip.Accept(false);
    EXPECT_EQ(readBack, u"после"_s) << "the user need not save in the office";
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_FALSE(QFileInfo::exists(ExtractFilePath(file))) << "the edit's folder goes with it";
    EXPECT_FALSE(desktop.OfficeRuns(pipe)) << "no other book was open";
}

TEST_F(OfficeRoundTripTest, AnotherBookOfTheUserKeepsTheOfficeRunning) {
    StartWith(u"до"_s);
    ASSERT_TRUE(roundTrip.Automated());
    const QString pipe = roundTrip.Calc()->PipeName();
    ASSERT_TRUE(
        desktop.Edit(pipe, roundTrip.FileName(),
                     u"desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, ())"_s));
    roundTrip.Accept(false);
    EXPECT_EQ(readBack, u"до"_s);
    EXPECT_TRUE(desktop.OfficeRuns(pipe));
    desktop.Edit(pipe, {}, u"desktop.terminate()"_s);
}

TEST_F(OfficeRoundTripTest, ABookTheUserClosedHimselfIsToldAndComesBackAsHeSavedIt) {
    const struct {
        QString code;
        QString message;
        QString readBack;
    } cases[] = {
        {u"cell.setString('сохранено')\ndocument.store()\ncell.setString('брошено')"_s,
         u"принято то, что было в ней сохранено"_s, u"сохранено"_s},
        // "Don't Save" in the office: nothing is taken, and the user hears of it.
        {u"cell.setString('брошено')"_s, u"изменения, сделанные в ней, не приняты"_s, QString()},
    };
    for (const auto& each : cases) {
        readBack.clear();
        StartWith(u"до"_s);
        ASSERT_TRUE(roundTrip.Automated());
        ASSERT_TRUE(
            desktop.Edit(roundTrip.Calc()->PipeName(), roundTrip.FileName(),
                         u"cell = document.getSheets().getByIndex(0).getCellByPosition(0, 0)\n"_s +
                             each.code + u"\ndocument.close(True)"_s));
        TDialogScript dialogs;
        dialogs.ExpectMessage(each.message);
        roundTrip.Accept(false);
        EXPECT_TRUE(dialogs.IsDone());
        EXPECT_EQ(readBack, each.readBack);
        EXPECT_FALSE(roundTrip.Running());
    }
}

TEST_F(OfficeRoundTripTest, AFileTheOfficeCannotLoadEndsTheEditNamingIt) {
    QString written;
    try {
        roundTrip.Start(
            [&](const QString& fileName) {
                written = fileName;
                SaveFile(fileName, QByteArray(4000, '\x01'));
            },
            u"в программе"_s);
        ADD_FAILURE() << "the edit started";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(written)) << error.Message().toStdString();
    }
    EXPECT_FALSE(roundTrip.Running());
    EXPECT_FALSE(roundTrip.isVisible());
    EXPECT_FALSE(QFileInfo::exists(ExtractFilePath(written)));
}

} // namespace
} // namespace tessara::templates
