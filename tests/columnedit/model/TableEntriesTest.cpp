#include "columnedit/model/TableEntries.h"
#include "platform/core/Files.h"
#include "platform/data/NumericFields.h"
#include "platform/data/TextFields.h"
#include "support/Sandbox.h"

#include <QDir>

namespace tessara::columnedit {
namespace {

/// A table of codes and names whose "Note" is the user's own.
void Fill(TStaticSet& table, const std::vector<std::tuple<int, QString, QString>>& rows) {
    if (table.Fields().Count() == 0) {
        table.AddField<TIntegerField>(u"Code"_s);
        table.AddField<TStringField>(u"Name"_s, 40);
        table.AddField<TStringField>(u"Note"_s, 40);
    }
    if (!table.Active())
        table.Open();
    for (const auto& [code, name, note] : rows) {
        table.Append();
        table.FieldByName(u"Code"_s).SetValue(code);
        table.FieldByName(u"Name"_s).SetValue(name);
        if (!note.isEmpty())
            table.FieldByName(u"Note"_s).SetValue(note);
        table.Post();
    }
}

QString Names(TStaticSet& table) {
    QStringList names;
    table.ForEachRecord([&] {
        names << table.FieldByName(u"Name"_s).AsString() + u'/' +
                     table.FieldByName(u"Note"_s).AsString();
    });
    return names.join(u',');
}

TEST(TableEntriesTest, EntriesKeepKeysAndUserFieldsAndMergeByKey) {
    TStaticSet source;
    Fill(source, {{1, u"Первый"_s, {}}, {2, u"Второй"_s, u"из реестра"_s}});
    source.KeyFieldNames = u"Code"_s;
    source.SetParam(UserFieldsParam, u"\"Note\""_s);
    TStream stream;
    WriteTableEntry(source, stream);

    TStaticSet read;
    stream.Seek(0);
    ReadTableEntryEx(read, stream);
    EXPECT_EQ(read.KeyFieldNames, u"Code");
    EXPECT_EQ(read.GetParam(UserFieldsParam), u"\"Note\"");
    EXPECT_EQ(Names(read), u"Первый/,Второй/из реестра");

    // Merged: a known key takes the new values, but a user field keeps what the user wrote.
    TStaticSet mine;
    Fill(mine, {{2, u"Старый"_s, u"моё"_s}, {3, u"Третий"_s, {}}});
    mine.KeyFieldNames = u"Code"_s;
    mine.SetParam(UserFieldsParam, u"\"Note\""_s);
    CombineTableDataSet(mine, source, 0);
    EXPECT_EQ(Names(mine), u"Второй/моё,Третий/,Первый/");
}

TEST(TableEntriesTest, EmptyAndDamagedStreams) {
    TStaticSet table;
    TStream empty;
    ReadTableEntryEx(table, empty);
    EXPECT_EQ(table.RecordCount(), 0);

    // an unknown storage version is told as such; a known one that is damaged by the reader
    TStream unknown(QByteArray("Zgarbage"));
    EXPECT_EQ(test::ErrorOf([&] { ReadTableEntryEx(table, unknown); }),
              u"ReadTableEntryEx: Неизвестный формат хранения таблицы");
    Fill(table, {{1, u"Один"_s, {}}});
    TStream truncated(QByteArray("1\x05\x00", 3));
    const QString damaged = test::ErrorOf([&] { ReadTableEntryEx(table, truncated); });
    EXPECT_FALSE(damaged.isEmpty());
    EXPECT_FALSE(damaged.contains(u"Неизвестный формат"_s)) << damaged.toStdString();
    EXPECT_EQ(Names(table), u"Один/");
}

TEST(TableEntriesTest, ExportsRegistryXmlAndAppends) {
    TStaticSet table;
    Fill(table, {{1, u"Один & <два>"_s, {}}});
    table.KeyFieldNames = u"Code"_s;
    const QString file = test::TempPath(u"table.xml"_s);
    ExportTableToXML(table, file, u"\\Отчеты\\Таблицы"_s, 0, u"Коды"_s);
    ExportTableToXML(table, file, u"\\Отчеты\\Hex"_s, ExportFlag::Append | ExportFlag::Hex,
                     u"Коды"_s);
    const TXmlDocument document = TXmlDocument::Load(file);
    XmlElement node = document.Root().Child("node");
    EXPECT_EQ(node.Attribute("path"), u"\\Отчеты\\Таблицы");
    EXPECT_EQ(node.Child("value").Attribute("type"), u"6");
    EXPECT_EQ(node.Child("value").Child("table").Attribute("key"), u"Code");
    XmlElement hex = node.Next("node");
    ASSERT_TRUE(hex);
    EXPECT_FALSE(hex.Child("value").Text().trimmed().isEmpty());
}

} // namespace
} // namespace tessara::columnedit
