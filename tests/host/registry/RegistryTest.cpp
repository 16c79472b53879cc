#include "platform/api/Registry.h"
#include "platform/api/ScriptProperties.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "platform/data/PackedTable.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RegistryTest : public testing::Test {
protected:
    static Ref<IRegistry> NewRegistry() { return CreateObject<IRegistry>(CLSID_FileRegistry); }

    Ref<IRegistry> registry = NewRegistry();
    Ref<IRegistryKey> key = registry->Key();
};

TEST_F(RegistryTest, NodesComeIntoBeingWhenWrittenOrIdentified) {
    const auto node = key->OpenNode("%ROOT%\\Один\\Два\\");
    EXPECT_EQ(node->Path(), "Зеп\\Один\\Два");
    EXPECT_EQ(node->Entry("Нет")->AsString(), "");
    EXPECT_THAT(node->ChildNames(), IsEmpty());
    EXPECT_THAT(node->Entry("Нет")->ParamNames(), IsEmpty());
    EXPECT_FALSE(node->Exists() || node->Parent()->Exists() || node->Audit() || node->Delete());

    node->Entry("Значение")->SetAsInteger(5);
    const auto same = NewRegistry()->Key()->OpenNode("зеп\\ОДИН\\два");
    EXPECT_EQ(same->Path(), "Зеп\\Один\\Два");
    EXPECT_EQ(same->Entry("значение")->AsInteger(), 5);

    EXPECT_EQ(key->NodeById(key->OpenNode("Верх")->Id())->Name(), "Верх");
    EXPECT_THAT(key->TopNames(), ElementsAre("Зеп", "Верх"));
    EXPECT_FALSE(key->OpenNode("Верх")->Parent());
    EXPECT_FALSE(key->NodeById(node->Entry("Значение")->Id()));
}

TEST_F(RegistryTest, ValuesKeepTheirTypeBytesParametersAndAudit) {
    const auto node = key->OpenNode("Узел");
    const auto entry = node->Entry("O'Имя; DROP TABLE items");
    entry->SetAsBoolean(true);
    EXPECT_EQ(std::pair(entry->DataType(), entry->Data()), std::pair(4, QByteArray("\xFF\xFF")));
    entry->SetDataType(RegType::Integer);
    EXPECT_EQ(entry->AsString(), "65535");
    entry->SetData(QByteArray("\0\1", 2), RegType::Program);
    EXPECT_EQ(entry->Data(), QByteArray("\0\1", 2));
    entry->SetAsString("Ё");
    EXPECT_EQ(std::pair(entry->DataType(), entry->Data()), std::pair(7, QByteArray("\xA8")));

    entry->Param("version")->SetAsString("1.2");
    const auto byId = node->EntryById(entry->Id());
    EXPECT_THAT(byId->ParamNames(), ElementsAre("version"));
    EXPECT_EQ(byId->Param("VERSION")->AsString(), "1.2");
    EXPECT_EQ(byId->Audit()->UpdateUser, UserName());
    EXPECT_NEAR(byId->Audit()->CreateDate, Now(), 0.01);
    EXPECT_FALSE(key->OpenNode("Зеп")->EntryById(entry->Id()));
}

TEST_F(RegistryTest, EachNameIsStoredAsItStandsWhenWritten) {
    // One string changed in place between writes, copies of it, and distinct literals.
    const auto node = key->OpenNode("Имена");
    QString name = u"Первое"_s;
    node->Entry(name)->SetAsInteger(1);
    const QString copy = name;
    node->Entry(copy)->SetAsInteger(2);
    name[0] = u'В';
    node->Entry(name)->SetAsInteger(3);
    name.chop(1);
    node->Entry(name)->SetAsInteger(4);
    node->Entry(u"А"_s)->SetAsInteger(5);
    node->Entry(u"Б"_s)->SetAsInteger(6);
    const auto again = NewRegistry()->Key()->OpenNode("Имена");
    EXPECT_THAT(again->EntryNames(), ElementsAre("Первое", "Вервое", "Верво", "А", "Б"));
    EXPECT_EQ(again->Entry("Первое")->AsInteger(), 2);
    EXPECT_EQ(again->Entry("Верво")->AsInteger(), 4);
}

TEST_F(RegistryTest, AScriptsPropertiesAreTheParametersOfItsEntry) {
    const auto provider = As<IScriptPropertyProvider>(registry);
    ASSERT_TRUE(provider);
    const auto node = key->OpenNode("Скрипты");
    const auto script = node->Entry("Расчет");
    EXPECT_FALSE(provider->Properties(*script));
    script->SetAsString("начало конец.");
    EXPECT_FALSE(provider->Properties(*script));
    script->Param("Version")->SetAsString("1.2");
    script->Param("crc32")->SetAsString("3735928559");
    script->Param("Строк")->SetAsInteger(12);
    const auto properties = provider->Properties(*script);
    ASSERT_TRUE(properties);
    EXPECT_THAT(properties->Names(), ElementsAre("Version", "crc32", "Строк"));
    EXPECT_EQ(properties->Value("version"), Variant(u"1.2"));
    EXPECT_EQ(properties->Value("CRC32").ToInt64(), 3735928559);
    EXPECT_EQ(properties->Value("строк"), Variant(12));
    EXPECT_TRUE(properties->Value("author").IsEmpty());
}

TEST_F(RegistryTest, RenamingKeepsOpenObjectsAndDeletingTakesTheSubtree) {
    const auto entry = key->OpenNode("А\\Б")->Entry("В");
    entry->SetAsString("текст");
    const int id = key->OpenNode("А\\Б")->Id();
    const auto top = key->OpenNode("А");
    top->SetName("а2");
    top->SetName("А2");
    entry->SetAsString("новый");
    EXPECT_EQ(key->NodeById(id)->Path(), "А2\\Б");
    EXPECT_EQ(key->NodeById(id)->Entry("В")->AsString(), "новый");

    EXPECT_THAT(ErrorOf([&] { top->SetName("зеп"); }), HasText(u"уже используется"));
    for (const QString name : {"", "а\\б", "漢"})
        EXPECT_THAT(ErrorOf([&] { top->SetName(name); }), HasText(u"Недопустимое имя"));
    EXPECT_THAT(ErrorOf([&] { key->OpenNode("")->Delete(); }), HasText(u"Не задан путь"));

    EXPECT_TRUE(top->Delete());
    EXPECT_FALSE(entry->Exists() || key->NodeById(id));
    EXPECT_THAT(key->TopNames(), ElementsAre("Зеп"));
}

QStringList RowsOf(const Ref<IStream>& packed, const QString& fieldNames) {
    TTransporter table(packed->Data());
    QStringList rows;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList texts;
        for (const TField* field : table.Fields().List(fieldNames))
            texts << field->AsString();
        rows << texts.join(u'|');
    }
    return rows;
}

TEST_F(RegistryTest, NodesAndValuesTravelAsPackedTables) {
    const auto branch = registry->Key("Иванов");
    EXPECT_THAT(RowsOf(branch->NodeTable(), "ID"), IsEmpty());
    const auto node = branch->OpenNode("А\\Б");
    node->Entry("Текст")->SetAsString("абв");
    node->Entry("Пусто")->SetDataType(RegType::Table);
    const int top = node->Parent()->Id();
    EXPECT_THAT(RowsOf(branch->NodeTable(), "ID;Name;ParentID"),
                ElementsAre(u"%1|А|0"_s.arg(top), u"%1|Б|%2"_s.arg(node->Id()).arg(top)));
    EXPECT_THAT(RowsOf(node->EntryTable(), "Name;DataType;Info"),
                ElementsAre("Текст|3|абв", "Пусто|6|"));
    EXPECT_EQ(RowsOf(node->EntryTable(), "ID;NodeID").first(),
              u"%1|%2"_s.arg(node->Entry("Текст")->Id()).arg(node->Id()));
}

TEST_F(RegistryTest, TransactionsNestAndHideUnfinishedWork) {
    const auto lost = key->OpenNode("Потерян");
    InTransaction(*registry, [&] {
        key->OpenNode("Внешний")->Id();
        ErrorOf([&] {
            InTransaction(*registry, [&] {
                lost->Id();
                key->OpenNode("Начат")->Entry("")->SetAsInteger(1);
            });
        });
        key->OpenNode("На его месте")->Id();
        EXPECT_FALSE(lost->Exists());
        EXPECT_THAT(NewRegistry()->Key()->TopNames(), ElementsAre("Зеп"));
    });
    EXPECT_THAT(NewRegistry()->Key()->TopNames(), ElementsAre("Зеп", "Внешний", "На его месте"));
    EXPECT_THAT(ErrorOf([&] { registry->Commit(); }), HasText(u"не начата"));
}

TEST_F(RegistryTest, WritesFindTheirPathAgainAfterRollbacksDeletesAndOtherConnections) {
    // The rolled-back nodes' identifiers are given out again, here to "Другой" and its entry.
    EXPECT_THAT(ErrorOf([&] {
                    InTransaction(*registry, [&] {
                        key->OpenNode("Отменен\\Лист")->Entry("Число")->SetAsInteger(1);
                        key->OpenNode("Отменен\\Лист")->Entry("")->SetAsInteger(1);
                    });
                }),
                HasText(u"Недопустимое имя"));
    InTransaction(*registry, [&] {
        key->OpenNode("Другой\\Лист")->Entry("Число")->SetAsInteger(2);
        key->OpenNode("Отменен\\Лист")->Entry("Число")->SetAsInteger(3);
    });
    const auto other = NewRegistry()->Key();
    EXPECT_EQ(other->OpenNode("Другой\\Лист")->Entry("Число")->AsInteger(), 2);
    EXPECT_EQ(other->OpenNode("Отменен\\Лист")->Entry("Число")->AsInteger(), 3);

    // Deleted here or by another connection, a node comes back on the next write to it.
    const auto entry = key->OpenNode("Общий\\Узел")->Entry("Текст");
    InTransaction(*registry, [&] { entry->SetAsString("первый"); });
    EXPECT_TRUE(other->OpenNode("Общий")->Delete());
    InTransaction(*registry, [&] { entry->SetAsString("второй"); });
    EXPECT_EQ(other->OpenNode("Общий\\Узел")->Entry("Текст")->AsString(), "второй");
    EXPECT_TRUE(key->OpenNode("Общий")->Delete());
    InTransaction(*registry,
                  [&] { key->OpenNode("Общий\\Узел")->Entry("Текст")->SetAsString("третий"); });
    EXPECT_EQ(other->OpenNode("Общий\\Узел")->Entry("Текст")->AsString(), "третий");
    EXPECT_THAT(other->TopNames(), ElementsAre("Зеп", "Другой", "Отменен", "Общий"));
}

TEST_F(RegistryTest, WhatAConnectionKnowsGivesWayToWritesOfItsOwnAndOfOthers) {
    const auto node = key->OpenNode("Зеп\\Знание");
    node->Entry("Первое")->SetAsInteger(1);
    node->Entry("Первое")->Param("Описание")->SetAsString("старое");
    const auto other = NewRegistry()->Key()->OpenNode("зеп\\знание");

    // Found missing, then made by another object of the same connection or by another one.
    const auto missing = node->Entry("Второе");
    const auto elsewhere = node->Entry("Третье");
    EXPECT_FALSE(missing->Exists() || elsewhere->Exists());
    node->Entry("второе")->SetAsInteger(2);
    other->Entry("третье")->SetAsInteger(3);
    EXPECT_EQ(missing->AsInteger(), 2);
    EXPECT_EQ(elsewhere->AsInteger(), 3);

    // What a reading transaction read ahead gives way to its own writes, and the next one sees
    // what another connection committed in between.
    WhileReading(*registry, [&] {
        EXPECT_THAT(node->EntryNames(), ElementsAre("Первое", "второе", "третье"));
        const auto first = node->Entry("Первое");
        EXPECT_EQ(first->Param("Описание")->AsString(), "старое");
        node->Entry("первое")->Param("описание")->SetAsString("своё");
        EXPECT_EQ(first->Param("Описание")->AsString(), "своё");
        EXPECT_THAT(first->ParamNames(), ElementsAre("Описание"));
    });
    other->Entry("Первое")->SetAsInteger(10);
    other->Entry("Первое")->Param("Новый")->SetAsInteger(1);
    // Data too big to be read ahead is read when asked for.
    const QByteArray big(100'000, 'x');
    other->Entry("Четвёртое")->SetData(big, RegType::Binary);
    WhileReading(*registry, [&] {
        EXPECT_THAT(node->EntryNames(), ElementsAre("Первое", "второе", "третье", "Четвёртое"));
        EXPECT_EQ(node->Entry("Четвёртое")->Data(), big);
        EXPECT_EQ(node->Entry("Первое")->AsInteger(), 10);
        EXPECT_THAT(node->Entry("Первое")->ParamNames(), ElementsAre("Описание", "Новый"));
    });
    // A failed reading transaction leaves nothing behind.
    EXPECT_THROW(WhileReading(*registry,
                              [&] {
                                  node->Entry("Пятое")->SetAsInteger(5);
                                  throw Exception("стоп");
                              }),
                 Exception);
    EXPECT_FALSE(node->Entry("Пятое")->Exists());
    EXPECT_FALSE(other->Entry("Пятое")->Exists());
}

TEST_F(RegistryTest, FullDiskKeepsTheOldValue) {
    const auto entry = key->OpenNode("Узел")->Entry("Данные");
    entry->SetAsString("было");
    {
        const TFullDisk disk(200'000);
        EXPECT_THAT(ErrorOf([&] { entry->SetData(QByteArray(1'000'000, 'x')); }),
                    HasText(u"Ошибка реестра"));
    }
    EXPECT_EQ(entry->AsString(), "было");
    entry->SetAsString("стало");
    EXPECT_EQ(NewRegistry()->Key()->OpenNode("Узел")->Entry("Данные")->AsString(), "стало");
}

TEST_F(RegistryTest, UsersHaveBranchesOfTheirOwn) {
    const int id = registry->Key("Иванов")->OpenNode("Свое")->Id();
    EXPECT_THAT(registry->Users(), ElementsAre("Иванов"));
    EXPECT_FALSE(key->OpenNode("Свое")->Exists() || key->NodeById(id));
    registry->DeleteUser("иванов");
    EXPECT_THAT(registry->Users(), IsEmpty());
    EXPECT_THAT(ErrorOf([&] { registry->DeleteUser(""); }), HasText(u"Системные данные"));
}

TEST_F(RegistryTest, OnlyAnExistingStoreOpens) {
    const auto file = Require<IRegistryFile>(registry);
    EXPECT_FALSE(file->Open(TempPath("нет.sqlite")));
    EXPECT_FALSE(FileExists(TempPath("нет.sqlite")));
    EXPECT_EQ(ErrorOf([&] { registry->Key(); }), "Нет подключения к реестру");

    const QByteArray text(500, 'x');
    const QString other = WriteTempFile("текст.txt", text);
    EXPECT_THAT(ErrorOf([&] { file->Open(other); }), HasText(u"не является базой данных"));
    EXPECT_EQ(ReadFile(other), text);

    const auto database = CreateObject<IRegistryDatabase>(CLSID_DatabaseRegistry);
    EXPECT_FALSE(database->Connect("AliasName=нет\nUSER NAME=а\npassword=тайна"));
    EXPECT_EQ(database->ErrorText(), "База данных \"нет\" не найдена");
    EXPECT_TRUE(database->Connect(u"AliasName=%1\nUSER NAME=а"_s.arg(UserRegistryFile)));
    EXPECT_THAT(Require<IRegistry>(database)->Key()->TopNames(), ElementsAre("Зеп"));
}

} // namespace
} // namespace tessara::test
