#include "EditorFixture.h"

#include "columnedit/ResourcesTab.h"
#include "columnedit/TableDialogs.h"
#include "columnedit/model/TableEntries.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "support/Sandbox.h"

#include <QBuffer>
#include <QImage>

namespace tessara::test {
namespace {

using namespace columnedit;

QByteArray Png(QSize size, Qt::GlobalColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    return png;
}

class ResourcesTabTest : public EditorTest {
protected:
    ResourcesTabTest() {
        editor->InitProperties(enmXLC);
        page = PageWith({u"Цена"_s});
        editor->SetZorTemplate(page);
        Show();
    }
    TResourcesTab& Tab() { return control->ResourcesTab(); }
    TStaticSet& Rows() { return Tab().Set(); }
    Ref<IVariables> Stored() {
        const Variant value = page->Property(u"TemplateResources"_s);
        return value.IsObject() ? As<IVariables>(value.ToObject()) : nullptr;
    }
    void Add(const QString& name, int type) {
        Tab().NewResource();
        Tab().Rename(name);
        Tab().SetType(type);
    }

    Ref<IZorTemplate> page;
};

TEST_F(ResourcesTabTest, WithoutEditingAResourceTakesNoChange) {
    Add(u"Текст"_s, ResourceType::Text);
    editor->SetEnabledEditing(false);
    TCoolGrid& grid = Find<TCoolGrid>(control->Form(), u"cgResources");
    EXPECT_FALSE(grid.Records().CanModify(mkEdit));
    EXPECT_FALSE(Tab().Button(u"tbNewRes")->isEnabled());
    EXPECT_FALSE(Tab().Button(u"tbDelRes")->isEnabled());
    editor->SetEnabledEditing(true);
    EXPECT_TRUE(grid.Records().CanModify(mkEdit));
    EXPECT_TRUE(Tab().Button(u"tbNewRes")->isEnabled());
}

TEST_F(ResourcesTabTest, TextPictureLayoutAndTableAreStoredInThePage) {
    Add(u"Текст"_s, ResourceType::Text);
    Rows().Edit();
    Tab().SetResourceValue(u"первая\nвторая\n"_s);
    Rows().Post();
    Tab().Save();

    const QByteArray png = Png({4, 4}, Qt::red);
    const QString picture = WriteTempFile(u"logo.png"_s, png);
    Add(u"Логотип"_s, ResourceType::Picture);
    Tab().LoadFile(picture, true, false);

    Add(u"Макет"_s, ResourceType::Layout);
    TStaticSet table;
    table.AddField<TIntegerField>(u"Code"_s);
    table.AddField<TStringField>(u"Name"_s, 20);
    table.Open();
    table.Append();
    table.FieldByName(u"Code"_s).SetValue(7);
    table.FieldByName(u"Name"_s).SetValue(u"Семь"_s);
    table.Post();
    table.KeyFieldNames = u"Code"_s;
    TStream entry;
    WriteTableEntry(table, entry);
    Add(u"Коды"_s, ResourceType::Table);
    Rows().Edit();
    Tab().SetResourceValue(Variant(Ref<IUnknown>(MakeStream(entry.Bytes()))));
    Rows().Post();
    Tab().Save();

    const Ref<IVariables> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Count(), 4);
    const Ref<IVariables> text = As<IVariables>(stored->Value(u"Текст"_s).ToObject());
    // The last line break goes.
    EXPECT_EQ(text->Value(u"Value"_s).ToString(), u"первая\r\nвторая");
    EXPECT_TRUE(As<ITableInfoX>(
        As<IVariables>(stored->Value(u"Макет"_s).ToObject())->Value(u"Value"_s).ToObject()));

    // Reopened, all of it is there.
    editor->SetZorTemplate(page);
    EXPECT_EQ(Rows().RecordCount(), 4);
    ASSERT_TRUE(Rows().Locate(u"Name"_s, u"Логотип"_s));
    EXPECT_EQ(Rows().FieldByName(u"Value"_s).AsBytes(), png);
    ASSERT_TRUE(Rows().Locate(u"Name"_s, u"Коды"_s));
    TStream back(Rows().FieldByName(u"Value"_s).AsBytes());
    TStaticSet read;
    ReadTableEntryEx(read, back);
    EXPECT_EQ(read.FieldByName(u"Name"_s).AsString(), u"Семь");

    // The table's dialog exports it as registry XML.
    const QString xml = TempPath(u"codes.xml"_s);
    dialogs.Handle([&](QWidget& dialog) {
        dialogs.ChooseFile(xml);
        Trigger(dialog, u"btExport");
        Trigger(dialog, u"btCancel");
    });
    Tab().EditValue();
    EXPECT_TRUE(FileExists(xml));
    EXPECT_TRUE(FromWin1251(ReadFile(xml)).contains(u"Семь"));
}

TEST_F(ResourcesTabTest, ADamagedTableIsReportedAndKeptAsItWas) {
    const QByteArray damaged("Zgarbage");
    Add(u"Коды"_s, ResourceType::Table);
    Rows().Edit();
    Tab().SetResourceValue(Variant(Ref<IUnknown>(MakeStream(damaged))));
    Rows().Post();
    Tab().Save();

    // The error reaches the user; no table dialog opens over the damaged entry. Its first byte
    // names no storage version that a reader knows.
    EXPECT_EQ(ErrorOf([&] { Tab().EditValue(); }),
              u"ReadTableEntryEx: Неизвестный формат хранения таблицы");
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Rows().FieldByName(u"Value"_s).AsBytes(), damaged);
    Tab().Save();
    const Ref<IVariables> table = As<IVariables>(Stored()->Value(u"Коды"_s).ToObject());
    ASSERT_TRUE(table);
    const Ref<IStream> kept = As<IStream>(table->Value(u"Value"_s).ToObject());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Data().Bytes(), damaged);
}

TEST_F(ResourcesTabTest, LinksNamesAndTheLastDeletion) {
    const QString file = WriteTempFile(u"data.bin"_s, QByteArray("abc"));
    Add(u"Ссылка"_s, ResourceType::Binary);
    Tab().LoadFile(file, false, true);
    EXPECT_TRUE(Rows().FieldByName(u"External"_s).AsBoolean());
    const Ref<IVariables> link = As<IVariables>(Stored()->Value(u"Ссылка"_s).ToObject());
    EXPECT_EQ(link->Value(u"FileName"_s).ToString(), u"data.bin");
    EXPECT_FALSE(link->Exists(u"Value"_s));

    // A link that becomes a text is a text of the page from then on.
    Tab().SetType(ResourceType::Text);
    EXPECT_FALSE(Rows().FieldByName(u"External"_s).AsBoolean());
    EXPECT_TRUE(Rows().FieldByName(u"FileName"_s).AsString().isEmpty());

    EXPECT_THROW(Tab().Rename(u"1 плохое"_s), Exception);
    EXPECT_EQ(Rows().FieldByName(u"Name"_s).AsString(), u"Ссылка");
    Tab().DeleteResource();
    EXPECT_FALSE(page->HasProperty(u"TemplateResources"_s));
}

TEST_F(ResourcesTabTest, APictureLoadedThroughItsMenuGetsAThumbnailThatFollowsItsType) {
    const QByteArray png = Png({30, 10}, Qt::blue);
    const QString picture = WriteTempFile(u"wide.png"_s, png);
    // Named and typed in the grid, as a user does.
    Find<QTabWidget>(control->Form(), u"pcMain").setCurrentWidget(Tab().Page());
    Trigger(*Tab().Page(), u"tbNewRes");
    auto* grid = Tab().Page()->findChild<TCoolGrid*>(u"cgResources"_s);
    ASSERT_NE(grid, nullptr);
    Cell(*grid, 0, u"Name").Enter(u"Логотип"_s);
    Cell(*grid, 0, u"Type").Pick(u"Картинка"_s);
    EXPECT_EQ(Rows().FieldByName(u"Name"_s).AsString(), u"Логотип");
    EXPECT_EQ(Rows().FieldByName(u"Type"_s).AsInteger(), ResourceType::Picture);

    // The menu opens under the value cell, inside the grid.
    EXPECT_TRUE(QRect(grid->mapToGlobal(QPoint()), grid->size()).contains(Tab().MenuPosition()));
    dialogs.PickMenuItem(u"miLoadRes"_s).ChooseFile(picture);
    Cell(*grid, 0, u"Value").ClickEllipsis();
    EXPECT_TRUE(dialogs.IsDone());
    EXPECT_EQ(Rows().FieldByName(u"Value"_s).AsBytes(), png);
    ASSERT_EQ(Rows().FieldByName(u"ImageIndex"_s).AsInteger(), 0);
    ASSERT_EQ(Tab().Thumbnails().size(), 1);
    EXPECT_EQ(Tab().Thumbnails()[0].availableSizes().value(0), QSize(14, 14));

    // Read again, the thumbnail is made anew; no longer a picture, it has none.
    editor->SetZorTemplate(page);
    ASSERT_TRUE(Rows().Locate(u"Name"_s, u"Логотип"_s));
    EXPECT_EQ(Rows().FieldByName(u"ImageIndex"_s).AsInteger(), 0);
    EXPECT_EQ(Tab().Thumbnails().size(), 1);
    Tab().SetType(ResourceType::Text);
    EXPECT_EQ(Rows().FieldByName(u"ImageIndex"_s).AsInteger(), -1);
    EXPECT_TRUE(Rows().FieldByName(u"Value"_s).AsBytes().isEmpty());
}

} // namespace
} // namespace tessara::test
