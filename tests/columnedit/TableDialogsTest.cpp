#include "columnedit/TableDialogs.h"
#include "columnedit/TableFieldDialogs.h"
#include "columnedit/TmpEditor.h"
#include "columnedit/model/TableEntries.h"
#include "platform/api/ZorEditor.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "platform/grid/CoolGrid.h"
#include "support/grid/GridDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tessara::test {
namespace {

using namespace columnedit;

void Tick(QListWidget& list, const QString& text, bool ticked = true) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    found.first()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

/// A table entry of three records: Code, Name and the bytes Pic.
class TableDialogTest : public WindowTest {
protected:
    TableDialogTest() { MakeEntry({}); }

    void MakeEntry(const QString& keys) {
        TStaticSet table;
        table.AddField<TIntegerField>(u"Code"_s);
        table.AddField<TStringField>(u"Name"_s, 20);
        table.AddField(u"Pic"_s, TFieldType::Blob);
        table.Open();
        table.AppendRecord({1, u"Один"_s, QByteArray("\x01\x02")});
        table.AppendRecord({2, u"Два"_s, Variant::Null()});
        table.AppendRecord({3, u"Три"_s, Variant::Null()});
        table.KeyFieldNames = keys;
        entry.Clear();
        WriteTableEntry(table, entry);
    }

    /// The entry as the dialog left it.
    void ReadBack(TStaticSet& table) {
        entry.Seek(0);
        ReadTableEntryEx(table, entry);
    }
    QString ReadBackText() {
        TStaticSet table;
        ReadBack(table);
        QStringList rows;
        table.ForEachRecord([&] {
            QStringList values;
            for (const TField* field : table.Fields())
                values << field->FieldName() + u'=' + field->AsString();
            rows << values.join(u' ');
        });
        return rows.join(u"; "_s);
    }

    TStream entry;
    TfmRegEditTable dialog;
};

TEST_F(TableDialogTest, KeysAndUserFieldsAreChosenShownAndSaved) {
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        EXPECT_EQ(Titles(grid), (QStringList{u"Code"_s, u"Name"_s, u"Pic"_s}));
        dialogs.Handle([&](QWidget& properties) {
            auto& users = Find<QListWidget>(properties, u"clUserFields");
            EXPECT_FALSE(users.isEnabled());
            Tick(Find<QListWidget>(properties, u"clKeyFields"), u"Name"_s);
            EXPECT_TRUE(users.isEnabled());
            Tick(users, u"Code"_s);
            Trigger(properties, u"btOk");
        });
        Trigger(grid, u"miProperties");
        // Keys are pale yellow and sorted by, user fields pale blue.
        EXPECT_EQ(GridColumn(grid, u"Name").Color(), QColor(255, 255, 224));
        EXPECT_EQ(GridColumn(grid, u"Code").Color(), QColor(224, 255, 255));
        EXPECT_FALSE(GridColumn(grid, u"Pic").Color().isValid());
        EXPECT_EQ(grid.Order().Direction(GridColumn(grid, u"Name")), sdAscending);
        EXPECT_EQ(ColumnTexts(grid, u"Name"), (QStringList{u"Два"_s, u"Один"_s, u"Три"_s}));
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, u"Software\\Test"_s, true, u"Коды"_s));
    TStaticSet back;
    ReadBack(back);
    EXPECT_EQ(back.KeyFieldNames, u"Name");
    EXPECT_EQ(back.GetParam(UserFieldsParam), u"\"Code\"");
    EXPECT_FALSE(dialog.Data().Active());
}

TEST(KeyFieldDialogTest, UserFieldsNeedAKey) {
    TDialogScript dialogs;
    TfmKeyFieldDlg keyDialog;
    QString keys, users = u"\"B\""_s;
    dialogs.Handle([&](QWidget&) {
        EXPECT_FALSE(keyDialog.UserFields().isEnabled());
        dialogs.Answer(Button::Ok, u"Нельзя назначать пользовательские поля"_s);
        Trigger(keyDialog, u"btOk");
        EXPECT_TRUE(keyDialog.isVisible());
        Tick(keyDialog.KeyFields(), u"A"_s);
        Tick(keyDialog.KeyFields(), u"C"_s);
        Trigger(keyDialog, u"btOk");
    });
    ASSERT_TRUE(keyDialog.Execute({u"A"_s, u"B"_s, u"C"_s}, keys, users));
    EXPECT_EQ(keys, u"A;C");
    EXPECT_EQ(users, u"\"B\"");
    EXPECT_TRUE(dialogs.IsDone());

    // Cancelled, nothing changes.
    dialogs.Cancel();
    EXPECT_FALSE(keyDialog.Execute({u"A"_s, u"B"_s}, keys, users));
    EXPECT_EQ(keys, u"A;C");
}

TEST_F(TableDialogTest, FieldsAreAddedAndRemovedWithTheRecords) {
    MakeEntry(u"Code;Name"_s);
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        dialogs.Handle([&](QWidget& newField) {
            auto& add = Find<QPushButton>(newField, u"btAdd");
            EXPECT_FALSE(add.isEnabled());
            Type(Find<QLineEdit>(newField, u"edFieldName"), u"Qty");
            Choose(Find<QComboBox>(newField, u"cbFieldType"), u"Целое"_s);
            Trigger(newField, u"btAdd");
        });
        Trigger(grid, u"miNewField");
        EXPECT_EQ(dialog.Data().FieldByName(u"Qty"_s).DataType(), TFieldType::Integer);
        EXPECT_EQ(ColumnTexts(grid, u"Name"), (QStringList{u"Один"_s, u"Два"_s, u"Три"_s}));
        Cell(grid, 1, u"Qty").Enter(u"5");

        // A name the table has already is refused, and nothing changes.
        dialogs.Handle([&](QWidget& newField) {
            Type(Find<QLineEdit>(newField, u"edFieldName"), u"code");
            Trigger(newField, u"btAdd");
        });
        dialogs.ExpectMessage(u"уже есть"_s);
        Trigger(grid, u"miNewField");
        EXPECT_EQ(dialog.Data().FieldCount(), 4);

        grid.SetSelectedColumn(GridColumn(grid, u"Name"));
        Trigger(grid, u"miDeleteField");
        EXPECT_FALSE(dialog.Data().FindField(u"Name"_s));
        EXPECT_EQ(Titles(grid), (QStringList{u"Code"_s, u"Pic"_s, u"Qty"_s}));
        EXPECT_EQ(GridColumn(grid, u"Code").Color(), QColor(255, 255, 224));
        // The fields are stored in the order of the columns.
        grid.Columns().Move(GridColumn(grid, u"Qty"), 0);
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, {}, true, u"Коды"_s));
    EXPECT_EQ(ReadBackText(), u"Qty= Code=1 Pic=\x01\x02; Qty=5 Code=2 Pic=; Qty= Code=3 Pic=");
    TStaticSet back;
    ReadBack(back);
    EXPECT_EQ(back.KeyFieldNames, u"Code");
}

TEST_F(TableDialogTest, ANewTableStartsWithItsFirstField) {
    entry.Clear();
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        // Nothing to export yet, and nothing to choose keys from.
        Trigger(dialog, u"btExport");
        dialogs.Cancel();
        Trigger(grid, u"miProperties");
        dialogs.Handle([&](QWidget& newField) {
            Type(Find<QLineEdit>(newField, u"edFieldName"), u"Code");
            Trigger(newField, u"btAdd");
        });
        Trigger(grid, u"miNewField");
        EXPECT_EQ(Titles(grid), QStringList{u"Code"_s});
        Press(grid, u"Insert");
        Type(grid, u"A17\n");
        EXPECT_EQ(ColumnTexts(grid, u"Code"), QStringList{u"A17"_s});
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, {}, true, u"Коды"_s));
    EXPECT_EQ(ReadBackText(), u"Code=A17");

    // Without its last field the table is empty again.
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        grid.SetSelectedColumn(GridColumn(grid, u"Code"));
        Trigger(grid, u"miDeleteField");
        EXPECT_EQ(dialog.Data().FieldCount(), 0);
        EXPECT_EQ(grid.Columns().Count(), 0);
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, {}, true, u"Коды"_s));
    EXPECT_EQ(entry.Size(), 0);
}

TEST_F(TableDialogTest, ARecordThatCannotBePostedKeepsTheDialogOpen) {
    dialogs.Handle([&](QWidget&) {
        TStaticSet& data = dialog.Data();
        data.FieldByName(u"Code"_s).SetRequired(true);
        data.Append();
        data.FieldByName(u"Name"_s).SetValue(u"Без кода"_s);
        dialogs.Answer(Button::Ok);
        Trigger(dialog, u"btSave");
        EXPECT_TRUE(dialog.isVisible());
        data.FieldByName(u"Code"_s).SetValue(4);
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, {}, true, u"Коды"_s));
    EXPECT_TRUE(ReadBackText().endsWith(u"Code=4 Name=Без кода Pic="));
}

TEST_F(TableDialogTest, BytesAreLoadedFromAndSavedToFiles) {
    const QString picture = WriteTempFile(u"in.bin"_s, QByteArray("\x10\x20\x30"));
    const QString saved = TempPath(u"out.bin"_s);
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        EXPECT_EQ(Cell(grid, 1, u"Pic").Items(),
                  (QStringList{u"Загрузить данные"_s, u"Сохранить данные"_s}));
        dialogs.ChooseFile(picture);
        Cell(grid, 1, u"Pic").Pick(u"Загрузить данные"_s);
        dialogs.ChooseFile(saved);
        Cell(grid, 0, u"Pic").Pick(u"Сохранить данные"_s);
        Trigger(dialog, u"btSave");
    });
    ASSERT_TRUE(dialog.Edit(entry, {}, true, u"Коды"_s));
    EXPECT_EQ(ReadFile(saved), QByteArray("\x01\x02"));
    TStaticSet back;
    ReadBack(back);
    ASSERT_TRUE(back.Locate(u"Code"_s, 2));
    EXPECT_EQ(back.FieldByName(u"Pic"_s).AsBytes(), QByteArray("\x10\x20\x30"));
}

TEST_F(TableDialogTest, ExportOffersTheKeysAndTakesTheSelectedRows) {
    const QString xml = TempPath(u"codes.xml"_s);
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& grid = dialog.Grid();
        TStaticSet& data = dialog.Data();
        grid.Selection().SelectRange({data.BookmarkAt(0), data.BookmarkAt(2)});
        // Without keys the properties come first; still without them, a question.
        dialogs.Cancel();
        dialogs.Answer(Button::Yes, u"Не задано ключевое поле"_s);
        dialogs.ChooseFile(xml);
        Trigger(dialog, u"btExport");
        const QString first = FromWin1251(ReadFile(xml));
        EXPECT_TRUE(first.contains(u"Один"));
        EXPECT_TRUE(first.contains(u"Три"));
        EXPECT_FALSE(first.contains(u"Два"));

        // The whole table, keyed, appended to the same file.
        grid.Selection().Clear();
        dialogs.Handle([&](QWidget& properties) {
            Tick(Find<QListWidget>(properties, u"clKeyFields"), u"Code"_s);
            Trigger(properties, u"btOk");
        });
        Trigger(grid, u"miProperties");
        dialogs.ChooseFile(xml);
        dialogs.Answer(Button::Yes, u"Файл существует. Дописать его?"_s);
        Trigger(dialog, u"btExport");
        const QString both = FromWin1251(ReadFile(xml));
        EXPECT_EQ(both.count(u"<node "), 2);
        EXPECT_TRUE(both.contains(u"key=\"Code\""));
        EXPECT_TRUE(both.contains(u"Два"));
        // The table itself is untouched by the export.
        EXPECT_EQ(data.RecordCount(), 3);
        Trigger(dialog, u"btCancel");
    });
    EXPECT_FALSE(dialog.Edit(entry, u"Software\\Test"_s, true, u"Коды"_s));
    EXPECT_EQ(ReadBackText(),
              u"Code=1 Name=Один Pic=\x01\x02; Code=2 Name=Два Pic=; Code=3 Name=Три Pic=");
}

class LayoutDialogTest : public WindowTest {};

TEST_F(LayoutDialogTest, PreviewFollowsTheEditorAndGivesBackItsWidths) {
    const Ref<ITableInfoX> layout = CreateObject<ITableInfoX>(CLSID_TableInfo);
    const Ref<IColumnInfoX> code = layout->Add();
    code->SetName(u"Code"_s);
    code->SetCaption(u"Код"_s);
    code->SetWidth(80);
    const Ref<IColumnInfoX> hidden = layout->Add();
    hidden->SetName(u"Secret"_s);
    hidden->SetCaption(u"Скрыт"_s);
    hidden->SetHidden(true);
    TEditTableInfoDlg layoutDialog;
    dialogs.Handle([&](QWidget&) {
        TCoolGrid& preview = layoutDialog.Preview();
        ASSERT_EQ(preview.Columns().Count(), 2);
        EXPECT_EQ(preview.Columns()[0].objectName(), u"Column0");
        EXPECT_EQ(preview.Columns()[0].Caption(), u"Код");
        EXPECT_EQ(preview.Columns()[0].Width(), 80);
        EXPECT_FALSE(preview.Columns()[1].Visible());
        EXPECT_EQ(preview.DataSet()->RecordCount(), 1);

        auto& inner = dynamic_cast<TTmpEditor&>(layoutDialog.Editor());
        Trigger(inner.Form(), u"tbNew");
        ASSERT_EQ(preview.Columns().Count(), 3);
        // The new column stands after the current one.
        ASSERT_EQ(inner.ColumnIndex(), 1);
        EXPECT_EQ(preview.Columns()[2].Caption(), u"Скрыт");
        Row(inner.Inspector().Inspector(), u"ColTitle").Enter(u"Новая");
        EXPECT_EQ(preview.Columns()[1].Caption(), u"Новая");
        EXPECT_EQ(preview.Columns()[1].objectName(), u"Column1");
        // Moved in the editor, the column moves in the row.
        Trigger(inner.Form(), u"tbUp");
        EXPECT_EQ(preview.Columns()[0].Caption(), u"Новая");
        EXPECT_EQ(preview.Columns()[0].objectName(), u"Column0");
        Trigger(inner.Form(), u"tbDown");
        EXPECT_EQ(preview.Columns()[1].Caption(), u"Новая");
        // A width set in the row goes back with the layout.
        preview.Columns()[1].SetWidth(123);
        Trigger(layoutDialog, u"btOk");
    });
    ASSERT_TRUE(layoutDialog.Execute(layout, nullptr));
    ASSERT_EQ(layout->Count(), 3);
    EXPECT_EQ(layout->Item(0)->Width(), 80);
    EXPECT_EQ(layout->Item(1)->Caption(), u"Новая");
    EXPECT_EQ(layout->Item(1)->Width(), 123);
    EXPECT_TRUE(layout->Item(2)->Hidden());

    // Once more on the same dialog: the row starts again from the layout.
    dialogs.Handle([&](QWidget&) {
        EXPECT_EQ(layoutDialog.Preview().Columns().Count(), 3);
        Trigger(layoutDialog, u"btCancel");
    });
    EXPECT_FALSE(layoutDialog.Execute(layout, nullptr));
}

} // namespace
} // namespace tessara::test
