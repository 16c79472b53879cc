#include "reportadmin/ReportAdmin.h"

#include "host/client/MainWindow.h"
#include "host/client/PageView.h"
#include "platform/grid/UpdatesButton.h"
#include "support/WindowTest.h"
#include "support/grid/GridDriver.h"

#include <QFile>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>

namespace tessara::test {
namespace {

using host::TZepHostWindow;
using reportadmin::TaxReportAdm;

constexpr int AdminPage = 4;

/// The message of what `action` raises; empty when it raises nothing.
QString Raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

#define EXPECT_THROW_MESSAGE(statement, text) EXPECT_EQ(Raised([&] { statement; }), text)

class ReportAdminTest : public WindowTest {
protected:
    std::unique_ptr<TZepHostWindow> window;
    TaxReportAdm* section = nullptr;

    void Open() {
        window = std::make_unique<TZepHostWindow>();
        Activate(*window);
        ASSERT_TRUE(window->ShowPage(AdminPage));
        Settle();
        section = dynamic_cast<TaxReportAdm*>(window->CurrentPage()->ActiveModule());
        ASSERT_TRUE(section) << window->CurrentPage()->ErrorText().toStdString();
    }
    void Close() { window.reset(); }
    QWidget& Form() { return section->Form(); }
    TCoolGrid& Captions() { return Find<TCoolGrid>(Form(), u"cgCaptions"); }
    TCoolGrid& Details() { return Find<TCoolGrid>(Form(), u"cgDetail"); }
    TStaticSet& Caption() { return section->Config().ssCaption; }
    TStaticSet& Detail() { return section->Config().ssDetail; }
    bool Go(int code) { return Caption().Locate(u"CLS"_s, code); }
    QStringList StatusTexts() {
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }
    void ApplyAll() { Trigger(section->UpdatesButton(), u"miApplyUpdates"); }
};

TEST_F(ReportAdminTest, TheSeededConfigurationShowsBaseReportsTheirSubReportsAndTheCount) {
    ASSERT_NO_FATAL_FAILURE(Open());
    SavePicture(*window, u"RevAdm"_s);
    ASSERT_TRUE(Go(120000));
    Settle();
    EXPECT_EQ(Cell(Captions(), Caption().RowIndex(), u"CLS").Text(), u"12.00.00");
    EXPECT_EQ(Captions().OnGetTitleText(), u"Описание элемента: \"Баланс\"");
    EXPECT_EQ(ColumnTexts(Details(), u"SubCLS"), (QStringList{u"01"_s, u"02"_s}));
    EXPECT_TRUE(StatusTexts().contains(u"Число записей"_s));
    EXPECT_TRUE(StatusTexts().contains(QString::number(Caption().RecordCount())));
    // The stored sub-report without a base stands under a base made up with its name.
    ASSERT_TRUE(Go(150000));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Расшифровка без основы");
    EXPECT_EQ(Caption()[u"FictiveRecord"_s].AsInteger(), 1);
    EXPECT_EQ(ColumnTexts(Details(), u"SubCLS"), QStringList{u"03"_s});
}

TEST_F(ReportAdminTest, RefusedEditsLeaveTheDataAsTheyWere) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(120000));
    EXPECT_THROW_MESSAGE(Caption().Delete(), u"Нельзя удалить запись с системным кодом");
    EXPECT_TRUE(Go(120000));

    ASSERT_TRUE(Go(3456));
    Caption().Edit();
    Caption()[u"CLS"_s].SetValue(3457);
    EXPECT_THROW_MESSAGE(Caption().Post(), u"Элемент имеет подэлементы");
    Caption().Cancel();

    Detail().First();
    Detail().Edit();
    Detail()[u"SubCLS"_s].SetValue(0);
    EXPECT_THROW_MESSAGE(Detail().Post(), u"Элемент не может иметь код 0");
    Detail()[u"SubCLS"_s].SetValue(100);
    EXPECT_THROW_MESSAGE(Detail().Post(), u"Элемент не может иметь код 100");
    Detail().Cancel();

    ASSERT_TRUE(Go(3470));
    Caption().Edit();
    Caption()[u"CLS"_s].SetValue(3480);
    EXPECT_THROW_MESSAGE(Caption().Post(),
                         u"Значение поля \"Класс элемента\" должно быть уникальным");
    Caption().Cancel();
    EXPECT_FALSE(section->Config().UpdatesPending());
}

TEST_F(ReportAdminTest, NewReportsAndSubReportsAreAppliedAndKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Caption().Append();
    Caption()[u"CLS"_s].SetValue(3457);
    Caption()[u"Name"_s].SetValue(u"Выписка"_s);
    Caption().Post();
    for (const QString& name : {u"Выписка: счет"_s, u"Выписка: период"_s}) {
        Detail().Append();
        Detail()[u"Name"_s].SetValue(name);
        if (name.endsWith(u"период"))
            EXPECT_EQ(Detail()[u"SubCLS"_s].AsInteger(), 2);
        Detail().Post();
    }
    ApplyAll();
    EXPECT_EQ(Caption()[u"CLS"_s].AsInteger(), 3457);
    EXPECT_FALSE(section->Config().UpdatesPending());
    Close();

    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3457));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Выписка");
    EXPECT_EQ(ColumnTexts(Details(), u"Name"),
              (QStringList{u"Выписка: счет"_s, u"Выписка: период"_s}));
}

TEST_F(ReportAdminTest, CodesMovedOntoEachOtherInOneApplyAreAllKept) {
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const auto& [code, name] : {std::pair{3501, u"Сводка"_s}, std::pair{3502, u"Реестр"_s}}) {
        Caption().Append();
        Caption()[u"CLS"_s].SetValue(code);
        Caption()[u"Name"_s].SetValue(name);
        Caption().Post();
    }
    ApplyAll();
    for (const auto& [from, to] : {std::pair{3502, 3503}, std::pair{3501, 3502}}) {
        ASSERT_TRUE(Go(from));
        Caption().Edit();
        Caption()[u"CLS"_s].SetValue(to);
        Caption().Post();
    }
    ApplyAll();
    Close();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(3502));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Сводка");
    ASSERT_TRUE(Go(3503));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Реестр");
    EXPECT_FALSE(Go(3501));
}

TEST_F(ReportAdminTest, ABaseOptionClearedReachesItsSubReportsWhichKeepTheirOwnBits) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Go(124010)); // options 1 | 16, its sub-report the same
    Caption().Edit();
    Caption()[u"Options"_s].SetValue(
        reportadmin::ChangeOption(Caption()[u"Options"_s].AsInteger(), 64, true));
    Caption().Post();
    EXPECT_EQ(Caption()[u"Options"_s].AsInteger(), 1 | 64);
    ApplyAll();
    ASSERT_TRUE(Go(124010));
    Detail().First();
    EXPECT_EQ(Detail()[u"Options"_s].AsInteger(), 1 | 64);
}

TEST_F(ReportAdminTest, AStoreThatRefusesWritingKeepsTheEditsPending) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString store = window->Project().Store()->Path();
    ASSERT_TRUE(Go(3470));
    Caption().Edit();
    Caption()[u"Name"_s].SetValue(u"Табель учета"_s);
    Caption().Post();
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
    dialogs.ExpectMessage(u"Ошибка сохранения потока"_s);
    ApplyAll();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_TRUE(section->Config().UpdatesPending());
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    ApplyAll();
    EXPECT_FALSE(section->Config().UpdatesPending());
    ASSERT_TRUE(Go(3470));
    EXPECT_EQ(Caption()[u"Name"_s].AsString(), u"Табель учета");
}

} // namespace
} // namespace tessara::test
