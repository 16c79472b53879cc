#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "support/WindowTest.h"
#include "templates/ClmCommands.h"
#include "templates/FileQuestions.h"
#include "templates/PageSwitcher.h"
#include "templates/RecentFiles.h"
#include "templates/WarningSwitches.h"

#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

namespace tessara::templates {
namespace {

using namespace tessara::test;

const TRecentPicture Pictures[] = {{u".TMF"_s, u"text-x-generic"_s},
                                   {u".xlm"_s, u"document-new"_s}};

QStringList Names(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(u"/tmp/шаблон%1.tmf"_s.arg(i));
    return names;
}

TEST(RecentFiles, MenuHoldsTenEntriesAfterASeparatorAndKeepsOtherItems) {
    QMenu menu;
    QAction* open = menu.addAction(u"Открыть"_s);
    QAction* exit = menu.addAction(u"Выход"_s);
    QStringList list = Names(12);
    int clicked = -1;
    for (int pass = 0; pass < 2; ++pass)
        FillRecentFilesMenu(menu, list, Pictures, exit, [&](int index) { clicked = index; });
    EXPECT_EQ(list.size(), 10);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 13);
    EXPECT_EQ(items[0], open);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), list[0]);
    EXPECT_FALSE(items[2]->icon().isNull()) << "the extension's letter case does not matter";
    EXPECT_EQ(items[12], exit);
    items[4]->trigger();
    EXPECT_EQ(clicked, 2);
}

TEST(RecentFiles, AFileOpenedAgainMovesToTheTopAndAMissingOneStays) {
    QMenu menu;
    QAction* exit = menu.addAction(u"Выход"_s);
    QString opened;
    TRecentFiles recent(menu, exit, {}, [&](const QString& name) { opened = name; });
    const QString existing = WriteTempFile(u"a.xlm"_s, "x");
    recent.SetCommaText(ToCommaText({u"/нет/b.xlm"_s, existing.toUpper(), u"/нет/c.xlm"_s}));
    recent.Add(existing);
    EXPECT_EQ(recent.Files(), (QStringList{existing, u"/нет/b.xlm"_s, u"/нет/c.xlm"_s}));
    recent.OpenRecent(0);
    EXPECT_EQ(opened, existing);
    EXPECT_THAT(ErrorOf([&] { recent.OpenRecent(1); }),
                HasText(u"Файл \"/нет/b.xlm\" не найден"_s));
    EXPECT_EQ(recent.Files().size(), 3);
    for (int i = 0; i < 12; ++i)
        recent.Add(u"/x%1.xlm"_s.arg(i));
    EXPECT_EQ(FromCommaText(recent.CommaText()).size(), 10);
}

TEST(WarningSwitches, StoredInvertedAndAnOldStateKeepsTheDefaults) {
    QWidget owner;
    TWarningSwitches warnings(&owner);
    EXPECT_TRUE(warnings.WarningEnabled(wrnxClmNotFound | wrnxAutoHide));
    warnings.Switch(wrnxAutoHide)->setChecked(false);
    EXPECT_FALSE(warnings.WarningEnabled(wrnxAutoHide));
    EXPECT_TRUE(warnings.WarningEnabled(wrnxAutoHide | wrnxReadOnly));
    TStream stream;
    warnings.Save(stream);
    EXPECT_EQ(stream.Bytes(), QByteArray("\0\0\0\1", 4));

    TWarningSwitches loaded(&owner);
    stream.Seek(0);
    loaded.Load(stream);
    EXPECT_FALSE(loaded.Switch(wrnxAutoHide)->isChecked());
    TStream empty;
    TWarningSwitches old(&owner);
    old.Load(empty);
    EXPECT_TRUE(old.WarningEnabled(wrnxAutoHide));
}

TEST(FileQuestions, ReadOnlyFileIsWrittenOnlyAfterYesOrWithTheWarningOff) {
    const QString path = WriteTempFile(u"ro.xlm"_s, "x");
    QFile::setPermissions(path, QFile::ReadOwner);
    if (!IsReadOnlyFile(path))
        GTEST_SKIP() << "root may write anything";
    TDialogScript dialogs;
    dialogs.Answer(Button::No, u"разрешен только для чтения"_s);
    EXPECT_FALSE(AllowWritingReadOnly(path, true));
    EXPECT_TRUE(IsReadOnlyFile(path));
    EXPECT_TRUE(AllowWritingReadOnly(path, false));
    EXPECT_FALSE(IsReadOnlyFile(path));
    EXPECT_TRUE(dialogs.IsDone());
}

class PageSwitcherTest : public WindowTest {
protected:
    PageSwitcherTest() {
        window.setCentralWidget(area);
        window.resize(700, 500);
        Activate(window);
    }

    QMdiSubWindow* AddPage(const QString& title) {
        auto* page = new QWidget;
        page->setWindowTitle(title);
        QMdiSubWindow* sub = area->addSubWindow(page);
        sub->show();
        area->setActiveSubWindow(sub);
        Settle();
        return sub;
    }

    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(area->activeSubWindow()->widget(), &event);
    }
    void CtrlTab() { Key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier); }
    void ReleaseCtrl() { Key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier); }

    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    int closedParams = 0;
    TPageSwitcher switcher{*area, [this] { ++closedParams; }};
};

TEST_F(PageSwitcherTest, TabUnderCtrlStepsBackThroughThePagesAndReleaseBringsOneForward) {
    QMdiSubWindow* c = AddPage(u"C"_s);
    QMdiSubWindow* b = AddPage(u"B"_s);
    QMdiSubWindow* a = AddPage(u"A"_s);
    CtrlTab();
    ASSERT_TRUE(switcher.Switcher().isVisible());
    EXPECT_EQ(switcher.Switcher().Selected(), 1);
    CtrlTab();
    CtrlTab();
    EXPECT_EQ(switcher.Switcher().Selected(), 0);
    CtrlTab();
    ReleaseCtrl();
    EXPECT_FALSE(switcher.Switcher().isVisible());
    EXPECT_EQ(area->activeSubWindow(), b);
    EXPECT_EQ(closedParams, 1);
    CtrlTab();
    CtrlTab();
    ReleaseCtrl();
    EXPECT_EQ(area->activeSubWindow(), c) << "B was in front, then A, then C";
    EXPECT_NE(a, c);
}

TEST_F(PageSwitcherTest, AButtonHoldsItsWholeCaption) {
    AddPage(u"Шаблон_2"_s);
    AddPage(QString(60, QChar(0x416)));
    CtrlTab();
    for (const auto* button : switcher.Switcher().findChildren<QToolButton*>()) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_GE(button->contentsRect().width(), text) << button->text().toStdString();
    }
    ReleaseCtrl();
}

TEST_F(PageSwitcherTest, OnePageLeavesCtrlTabAlone) {
    AddPage(u"A"_s);
    CtrlTab();
    EXPECT_FALSE(switcher.Switcher().isVisible());
}

TEST(PageSwitcher, CaptionsAreCutOrPaddedToSixtyCharacters) {
    EXPECT_EQ(TSelectDocDlg::ButtonCaption(u"/шаблоны/"_s + QString(70, QChar(0x44F))),
              QString(57, QChar(0x44F)) + u"..."_s);
    EXPECT_EQ(TSelectDocDlg::ButtonCaption(u"Остатки 10"_s), u"Остатки 10"_s + QString(50, u' '));
    EXPECT_EQ(TSelectDocDlg::ButtonCaption(u"c:\\a\\b.xlm"_s).trimmed(), u"b.xlm");
}

TEST(ClmSourceList, LayerSourcesPassAndAnEmptyListIsTheDefault) {
    TDialogScript dialogs;
    const QString layer = u"@@Source.clm:Остатки"_s;
    EXPECT_EQ(EditClmSourceList(layer), layer);
    dialogs.Handle([](QWidget& dialog) {
        EXPECT_EQ(Find<QListWidget>(dialog, u"lbClmSource").count(), 0);
        Press(dialog, u"Escape");
    });
    EXPECT_EQ(EditClmSourceList(u"@@Default.clm"_s), u"@@Default.clm");
    dialogs.Handle([](QWidget& dialog) {
        auto& list = Find<QListWidget>(dialog, u"lbClmSource");
        ASSERT_EQ(list.count(), 2);
        list.item(0)->setSelected(true);
        Trigger(dialog, u"tbDelClm");
        Press(dialog, u"Escape");
    });
    EXPECT_EQ(EditClmSourceList(u"a.clm\r\n  \r\n@@Default.clm\r\nb.clm"_s), u"b.clm");
    EXPECT_TRUE(dialogs.IsDone());
}

} // namespace
} // namespace tessara::templates
