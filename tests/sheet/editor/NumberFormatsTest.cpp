#include "platform/com/Activation.h"
#include "platform/grid/CoolGrid.h"
#include "sheet/editor/NumberFormatsDlg.h"
#include "sheet/editor/SheetMainForm.h"
#include "support/Sandbox.h"
#include "support/WindowTest.h"

#include <QLineEdit>

namespace tessara::sheet {
namespace {

using namespace tessara::test;

/// The formats of the installed Styles.ini, "Деньги" among them with "#,##0.00".
class NumberFormatsTest : public WindowTest {
protected:
    /// Shows the dialog of the main window, `act` works in it, and it is closed afterwards.
    void Run(bool privileged, const std::function<void(TNumberFormatsDlg&)>& act) {
        TNumberFormatsDlg dialog(nullptr, privileged);
        dialogs.Handle([&](QWidget& shown) {
            act(dialog);
            shown.close();
        });
        dialog.Execute();
        EXPECT_TRUE(dialogs.IsDone());
    }
    static void Go(TNumberFormatsDlg& dialog, const QString& name) {
        ASSERT_TRUE(dialog.Formats().Locate(u"Name"_s, name));
    }
    static TGridColumn& Column(TNumberFormatsDlg& dialog, const QString& name) {
        return dialog.Grid().Columns().ColumnByName(name);
    }
    static bool Editable(TNumberFormatsDlg& dialog, const QString& name) {
        return Column(dialog, name).CellEditable();
    }
    /// The book's number dialog, which takes `mask`.
    void AnswerMask(const QString& mask) {
        dialogs.Handle([mask](QWidget& shown) {
            Retype(Find<QLineEdit>(shown, u"edMask"), mask);
            Trigger(shown, u"btOk");
        });
    }
    static Ref<IZorStorage> Stored() { return CreateObject<IZorStorage>(CLSID_StylesStorage); }

    TSandbox sandbox;
};

TEST_F(NumberFormatsTest, AUserAddsOwnFormatsAndCannotTouchTheCentralizedOnes) {
    Run(false, [&](TNumberFormatsDlg& dialog) {
        Go(dialog, u"Деньги"_s);
        EXPECT_EQ(dialog.PreviewText(), u"144,00");
        EXPECT_FALSE(dialog.findChild<QAction*>(u"tbDelete"_s)->isEnabled());
        EXPECT_FALSE(Editable(dialog, u"cgName"_s));
        EXPECT_FALSE(Editable(dialog, u"cgCentralizedMask"_s));
        EXPECT_FALSE(Editable(dialog, u"cgIsUser"_s));
        // The button of the shared mask does nothing either: no dialog opens.
        Column(dialog, u"cgCentralizedMask"_s).PressEditButton();

        dialog.tbAddClick();
        EXPECT_EQ(dialog.Formats()[u"IsUser"_s].AsInteger(), 1);
        dialog.Formats()[u"Name"_s].SetAsString(u"деньги"_s);
        EXPECT_THAT(ErrorOf([&] { dialog.Formats().Post(); }),
                    HasText(u"Формат с именем \"деньги\" уже существует"_s));
        dialog.Formats()[u"Name"_s].SetAsString(u"Мой"_s);
        AnswerMask(u"0.0"_s);
        Column(dialog, u"cgUserMask"_s).PressEditButton();
        EXPECT_EQ(dialog.Formats()[u"Mask"_s].AsString(), u"0.0");
        EXPECT_EQ(dialog.PreviewText(), u"144,0");
        EXPECT_TRUE(dialog.findChild<QAction*>(u"tbDelete"_s)->isEnabled());

        // A shared mask that reached the record some other way is not saved.
        Go(dialog, u"Целое"_s);
        dialog.Formats().Edit();
        dialog.Formats()[u"CentralizedMask"_s].SetAsString(u"0.00"_s);
        dialog.Formats().Post();
        dialogs.ExpectMessage(u"Числовые форматы сохранены"_s);
        dialog.tbSaveStylesClick();
    });
    const Ref<IZorStorage> storage = Stored();
    EXPECT_EQ(storage->UserMask(u"Мой"_s), u"0.0");
    EXPECT_EQ(storage->CentralizedMask(u"Мой"_s), u"");
    EXPECT_EQ(storage->CentralizedMask(u"Деньги"_s), u"#,##0.00");
    EXPECT_EQ(storage->CentralizedMask(u"Целое"_s), u"0");
}

TEST_F(NumberFormatsTest, ThePrivilegedUserChangesAndDeletesCentralizedFormats) {
    Run(true, [&](TNumberFormatsDlg& dialog) {
        Go(dialog, u"Целое"_s);
        EXPECT_TRUE(Editable(dialog, u"cgName"_s));
        EXPECT_FALSE(Editable(dialog, u"cgIsUser"_s)) << "there is no user's mask to switch to";
        AnswerMask(u"0.00"_s);
        Column(dialog, u"cgCentralizedMask"_s).PressEditButton();
        EXPECT_EQ(dialog.PreviewText(), u"144,00");
        Go(dialog, u"Текст"_s);
        dialog.tbDeleteClick();
        // a mask that the book refuses shows the refusal
        dialog.tbAddClick();
        dialog.Formats()[u"Name"_s].SetAsString(u"Плохой"_s);
        dialog.Formats()[u"CentralizedMask"_s].SetAsString(u"0;0;0;0;0"_s);
        dialog.Formats().Post();
        EXPECT_EQ(dialog.Formats()[u"IsUser"_s].AsInteger(), 0);
        EXPECT_EQ(dialog.PreviewText(), u"Неверный числовой формат");
        dialogs.ExpectMessage(u"Числовые форматы сохранены"_s);
        dialog.tbSaveStylesClick();
    });
    const Ref<IZorStorage> storage = Stored();
    EXPECT_EQ(storage->CentralizedMask(u"Целое"_s), u"0.00");
    EXPECT_FALSE(storage->StyleNames().contains(u"Текст"));
    EXPECT_EQ(storage->CentralizedMask(u"Деньги"_s), u"#,##0.00");
}

TEST_F(NumberFormatsTest, ANewFormatsMaskIsTypedInPlaceAndEnterKeepsTheDialogOpen) {
    Run(false, [&](TNumberFormatsDlg& dialog) {
        TCoolGrid& grid = dialog.Grid();
        EXPECT_FALSE(Column(dialog, u"cgUserMask"_s).Visible());
        Trigger(dialog, u"acShowUserMask");
        Trigger(dialog, u"acShowCentralizedMask");
        EXPECT_TRUE(Column(dialog, u"cgUserMask"_s).Visible());
        EXPECT_TRUE(Column(dialog, u"cgCentralizedMask"_s).Visible());

        Trigger(dialog, u"tbAdd");
        grid.SetSelectedColumn(Column(dialog, u"cgName"_s));
        Type(grid, u"Проценты\n");
        grid.SetSelectedColumn(Column(dialog, u"cgMask"_s));
        Type(grid, u"0.0%\n");
        ASSERT_TRUE(dialog.isVisible()) << "Enter commits the cell only";
        EXPECT_EQ(dialog.Formats()[u"Name"_s].AsString(), u"Проценты");
        EXPECT_EQ(dialog.Formats()[u"UserMask"_s].AsString(), u"0.0%");
        EXPECT_EQ(dialog.PreviewText(), u"14400,0%");
        // Enter on a cell that takes no typing does nothing either.
        grid.SetSelectedColumn(Column(dialog, u"cgPreview"_s));
        Press(grid, u"Return");
        ASSERT_TRUE(dialog.isVisible());

        // The user's own mask column takes typing too; a shared format's mask does not.
        grid.SetSelectedColumn(Column(dialog, u"cgUserMask"_s));
        Type(grid, u"0.00%\n");
        EXPECT_EQ(dialog.Formats()[u"Mask"_s].AsString(), u"0.00%");
        Go(dialog, u"Деньги"_s);
        EXPECT_FALSE(Editable(dialog, u"cgMask"_s));
        dialogs.ExpectMessage(u"Числовые форматы сохранены"_s);
        Trigger(dialog, u"tbSaveStyles");
    });
    const Ref<IZorStorage> storage = Stored();
    EXPECT_EQ(storage->UserMask(u"Проценты"_s), u"0.00%");
    EXPECT_EQ(storage->CentralizedMask(u"Деньги"_s), u"#,##0.00");
}

TEST_F(NumberFormatsTest, TheLogonDomainComesFromTheAccountName) {
    const struct {
        QString account;
        QString domain;
    } cases[] = {
        {u"ZIDOZI4\\ivanov"_s, u"ZIDOZI4"_s},
        {u"ivanov@zidozi4.local"_s, u"zidozi4.local"_s},
        {u"ivanov"_s, u""_s},
        {u"WORKSTATION\\ivanov"_s, u""_s}, // a local logon
        {u"\\ivanov"_s, u""_s},
        {u"ivanov@"_s, u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogonDomainOf(c.account, u"workstation"_s), c.domain) << c.account.toStdString();
    EXPECT_EQ(EditorAccountName(), u"");
    EXPECT_FALSE(IsPrivilegedUser({}));
    InstallSetting(u"Editor.ini"_s, u"Settings"_s, u"EditorAccountName"_s, u"ZIDOZI4"_s);
    EXPECT_EQ(EditorAccountName(), u"ZIDOZI4");
    // The test runs under a plain local account, which no domain makes privileged.
    EXPECT_FALSE(IsPrivilegedUser(EditorAccountName()));
}

TEST_F(NumberFormatsTest, TheMainWindowOpensTheFormats) {
    TSheetMainForm window;
    window.show();
    QString title;
    int formats = 0;
    dialogs.Handle([&](QWidget& shown) {
        title = shown.windowTitle();
        formats = dynamic_cast<TNumberFormatsDlg&>(shown).Formats().RecordCount();
        shown.close();
    });
    Trigger(window, u"miStyles");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(title, u"Числовые форматы");
    EXPECT_EQ(formats, 7);
}

} // namespace
} // namespace tessara::sheet
