#include "columnedit/model/TableEntries.h"
#include "host/registry/Database.h"
#include "platform/com/Activation.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/data/PackedTable.h"
#include "platform/data/RegistryRows.h"
#include "plugins/exchange/RegistryDataExchange.h"
#include "support/Sandbox.h"

namespace tessara::test {
namespace {

using namespace exchange;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

QByteArray TableBytes(const std::vector<std::pair<QString, int>>& rows, const QString& key) {
    TStaticSet table;
    table.AddField(u"ФИО"_s, TFieldType::String, 40);
    table.AddField(u"Сумма"_s, TFieldType::Integer);
    table.Open();
    for (const auto& [name, sum] : rows)
        table.AppendRecord({name, sum});
    table.KeyFieldNames = key;
    table.SetParam(columnedit::UserFieldsParam, u"\"Сумма\""_s);
    TStream stream;
    columnedit::WriteTableEntry(table, stream);
    return stream.Bytes();
}

QStringList TableRows(const QByteArray& bytes) {
    TStaticSet table;
    TStream stream(bytes);
    columnedit::ReadTableEntryEx(table, stream);
    QStringList rows;
    table.ForEachRecord(
        [&] { rows << table[u"ФИО"_s].AsString() + u'=' + table[u"Сумма"_s].AsString(); });
    return rows;
}

class ExchangeTest : public testing::Test {
protected:
    ExchangeTest() { exchange.SetRegistry(registry); }

    Ref<IRegistryNode> Node(const QString& path) const { return key->OpenNode(path); }
    QString Write(const QString& name, const QString& xml) {
        return WriteTempFile(
            name, ToWin1251(u"<?xml version=\"1.0\" encoding=\"windows-1251\"?>"_s + xml));
    }
    void Import(const QString& file, int flags = ExchangeFlag::Recursive,
                const QString& path = {}) {
        exchange.ImportFromFile(file, {}, FormatByExtension, flags, {}, path);
    }

    Ref<IRegistry> registry = CreateObject<IRegistry>(CLSID_FileRegistry);
    Ref<IRegistryKey> key = registry->Key();
    TRegistryDataExchange exchange{u"Зеп"_s};
};

struct TSample {
    QString Name;
    int Type;
    QByteArray Data;
};

const std::vector<TSample> Samples{
    {u"Целое"_s, RegType::Integer, QByteArray("\xFE\xFF\xFF\xFF", 4)},
    {u"Дробное"_s, RegType::Float, DecodeValueText(RegType::Float, u"1,5"_s)},
    {u"Строки"_s, RegType::String, ToWin1251(u"  первая\r\nвторая  "_s)},
    {u"Пробелы"_s, RegType::String, "   "},
    {u"Да"_s, RegType::Boolean, QByteArray("\xFF\xFF", 2)},
    {u"Картинка"_s, RegType::Binary, QByteArray("\x89PNG\0\x01", 6)},
    {u"Программа"_s, RegType::Program, ToWin1251(u"Сообщить(1);\r\n"_s)},
    {u"Файл"_s, RegType::FileName, "C:\\a.txt"},
    {u"Раскладка"_s, RegType::Layout, "<layout/>"},
    {u"Пусто"_s, RegType::None, "\x01\x02"},
};

void Fill(const Ref<IRegistryNode>& node) {
    for (const TSample& sample : Samples)
        node->Entry(sample.Name)->SetData(sample.Data, sample.Type);
    node->Entry(u"Таблица"_s)->SetData(TableBytes({{u"Иванов"_s, 1}}, u"ФИО"_s), RegType::Table);
    node->Entry(u"Программа"_s)->Param(u"Описание"_s)->SetAsString(u"Перед печатью"_s);
}

/// The table file carries no parameters, and no bytes of a value without a type.
void ExpectFilled(const Ref<IRegistryNode>& node, bool tableFile = false) {
    for (const TSample& sample : Samples) {
        if (tableFile && sample.Type == RegType::None)
            continue;
        const auto entry = node->Entry(sample.Name);
        EXPECT_EQ(std::pair(entry->DataType(), entry->Data()), std::pair(sample.Type, sample.Data))
            << sample.Name.toStdString();
    }
    const auto table = node->Entry(u"Таблица"_s);
    EXPECT_EQ(table->DataType(), RegType::Table);
    EXPECT_THAT(TableRows(table->Data()), ElementsAre("Иванов=1"));
    if (!tableFile)
        EXPECT_EQ(node->Entry(u"Программа"_s)->Param(u"Описание"_s)->AsString(), "Перед печатью");
}

TEST_F(ExchangeTest, ASubtreeComesBackFromXmlWithTypesBytesAndParameters) {
    Fill(Node(u"Зеп\\Настройки\\Печать"_s));
    Node(u"Зеп\\Настройки\\Пусто\\Глубже"_s)->Entry(u"X"_s)->SetAsInteger(7);
    const QString file = TempPath(u"out.xml"_s);
    exchange.ExportToFile(file, {}, FormatByExtension,
                          ExchangeFlag::Recursive | ExchangeFlag::RootMacro, {},
                          u"Зеп\\Настройки\\"_s);
    const QString text = FromWin1251(ReadFile(file));
    EXPECT_THAT(text.toStdString(), HasSubstr("<node path=\"%root%\\Настройки\">"));
    EXPECT_THAT(text.toStdString(), HasSubstr("<value type=\"2\" name=\"Дробное\">1,5</value>"));
    EXPECT_THAT(text.toStdString(),
                HasSubstr("<param value=\"Программа\" type=\"3\" name=\"Описание\">"));
    EXPECT_THAT(text.toStdString(),
                HasSubstr("<table key=\"ФИО\" userfields=\"&quot;Сумма&quot;\">"));

    ASSERT_TRUE(Node(u"Зеп\\Настройки"_s)->Delete());
    // The editor imports with no target path: an empty base path holds every path.
    Import(file, ExchangeFlag::Recursive | ExchangeFlag::NoProtocol);
    ExpectFilled(Node(u"Зеп\\Настройки\\Печать"_s));
    EXPECT_EQ(Node(u"Зеп\\Настройки\\Пусто\\Глубже"_s)->Entry(u"X"_s)->AsInteger(), 7);
    EXPECT_THAT(exchange.Changed(), Contains("Зеп\\Настройки\\Печать\\Целое"));
    EXPECT_FALSE(Node(ProtocolNode.toString())->Exists());
}

TEST_F(ExchangeTest, AFileIsWrittenAsTheDocumentTreeWouldBe) {
    // Every type, a parameter, empty nodes and values, markup and control characters, and a
    // table with an empty text.
    Fill(Node(u"Зеп\\Все\\Типы"_s));
    Node(u"Зеп\\Все\\Пустой\\Тоже"_s)->Entry(u"Пустая"_s)->SetAsString({});
    const auto marked = Node(u"Зеп\\Все\\<&\">"_s)->Entry(u"Знаки \"<&>\""_s);
    marked->SetAsString(u"a<b & \"c\" > d\x01\t€"_s);
    marked->Param(u"Пустой"_s)->SetAsString({});
    Node(u"Зеп\\Все\\Ещё таблица"_s)
        ->Entry(u"Таблица"_s)
        ->SetData(TableBytes({{u"<ё> & \"€\""_s, 2}, {QString(), 3}}, {}), RegType::Table);
    for (const int flags : {0, int(ExchangeFlag::NotFormatted)}) {
        const QString file = TempPath(u"streamed.xml"_s);
        exchange.ExportToFile(file, {}, FormatXml, ExchangeFlag::Recursive | flags, {},
                              u"Зеп\\Все"_s);
        TXmlDocument tree;
        exchange.ExportPath(tree, u"Зеп\\Все"_s, false);
        const QByteArray streamed = ReadFile(file);
        EXPECT_EQ(streamed, tree.ToBytes(!flags));
        EXPECT_THAT(FromWin1251(streamed).toStdString(), HasSubstr("d&#1;\t€"));
    }
}

TEST_F(ExchangeTest, TheTableFileKeepsLongNamesApartAndReadsBack) {
    const QString longName = QString(70, u'Я');
    const auto node = Node(u"Зеп\\Касса"_s);
    node->Entry(longName + u'1')->SetAsInteger(1);
    node->Entry(longName + u'2')->SetAsInteger(2);
    Fill(Node(u"Зеп\\Касса\\Печать"_s));
    const QString file = TempPath(u"out.rg"_s);
    exchange.ExportToFile(file, {}, FormatByExtension, ExchangeFlag::Recursive, {},
                          u"Зеп\\Касса"_s);
    ASSERT_TRUE(node->Delete());
    Import(file);
    EXPECT_EQ(node->Entry(longName + u'1')->AsInteger(), 1);
    EXPECT_EQ(node->Entry(longName + u'2')->AsInteger(), 2);
    ExpectFilled(Node(u"Зеп\\Касса\\Печать"_s), true);

    // A name filter and a base path limit what is read.
    Node(u"Зеп\\Касса"_s)->Delete();
    exchange.ImportFromFile(file, {}, FormatTable, 0, u"\"Целое\""_s, u"Зеп\\Касса\\Печать"_s);
    EXPECT_THAT(Node(u"Зеп\\Касса\\Печать"_s)->EntryNames(), ElementsAre("Целое"));
    EXPECT_FALSE(Node(u"Зеп\\Касса"_s)->Entry(longName + u'1')->Exists());

    // The registry dialog reads the same file.
    Node(u"Зеп\\Касса"_s)->Delete();
    ImportRegistryFile(file, *key);
    EXPECT_EQ(node->Entry(longName + u'2')->AsInteger(), 2);
    ExpectFilled(Node(u"Зеп\\Касса\\Печать"_s), true);
}

TEST_F(ExchangeTest, AFailingFileLeavesNoTraceAndStoresItsProtocol) {
    Node(u"Зеп\\Комплект"_s)->Entry(u"Старое"_s)->SetAsInteger(1);
    const QString file = Write(u"bad.xml"_s, uR"(<registry>
<delnode path="%root%\Комплект"/>
<node path="%root%\Комплект"><value type="1" name="Новое">5</value>
<value type="3" name="Плохое">&#x4E2D;</value></node></registry>)"_s);
    try {
        Import(file);
        FAIL();
    } catch (const EExchange& error) {
        EXPECT_THAT(ErrorText(error).toStdString(),
                    HasSubstr("При импорте \"Зеп\\Комплект\\Плохое\" возникла ошибка"));
    }
    EXPECT_EQ(Node(u"Зеп\\Комплект"_s)->Entry(u"Старое"_s)->AsInteger(), 1);
    EXPECT_FALSE(Node(u"Зеп\\Комплект"_s)->Entry(u"Новое"_s)->Exists());
    const auto protocols = Node(ProtocolNode.toString());
    ASSERT_EQ(protocols->ChildNames().size(), 1);
    const QString protocol =
        protocols->OpenNode(protocols->ChildNames()[0])->Entry(u"Протокол"_s)->AsString();
    EXPECT_THAT(protocol.toStdString(), HasSubstr("ERROR: "));
    EXPECT_THAT(protocols->ChildNames()[0].toStdString(), testing::EndsWith("_bad.xml"));
}

TEST_F(ExchangeTest, ANumberThatIsNoneIsRefusedByNameAndTheFileRollsBack) {
    const std::pair<QString, QString> cases[] = {
        {uR"(<value type="1" name="Копии">не число</value>)"_s,
         uR"(При импорте "Зеп\Числа\Копии" возникла ошибка:)"_s
         "\r\n"
         uR"("не число" не является целым числом)"_s},
        {uR"(<value type="2" name="Ставка">12,5%</value>)"_s,
         uR"(При импорте "Зеп\Числа\Ставка" возникла ошибка:)"_s
         "\r\n"
         uR"("12,5%" не является числом)"_s},
        {uR"(<value type="3" name="Текст">a</value><param value="Текст" type="1" name="Код">x</param>)"_s,
         uR"(При импорте "Зеп\Числа\Текст:Код" возникла ошибка)"_s},
    };
    Node(u"Зеп\\Числа"_s)->Entry(u"Было"_s)->SetAsInteger(3);
    for (const auto& [value, message] : cases) {
        const QString file = Write(u"numbers.xml"_s, uR"(<registry><delnode path="%root%\Числа"/>
<node path="%root%\Числа"><value type="1" name="Новое">5</value>)"_s +
                                                         value + u"</node></registry>"_s);
        try {
            Import(file, ExchangeFlag::Recursive | ExchangeFlag::NoProtocol);
            ADD_FAILURE() << value.toStdString();
        } catch (const EExchange& error) {
            EXPECT_THAT(ErrorText(error).toStdString(), HasSubstr(message.toStdString()));
        }
        EXPECT_EQ(Node(u"Зеп\\Числа"_s)->EntryNames(), QStringList{u"Было"_s});
    }
}

TEST_F(ExchangeTest, ElementFlagsDefaultsAndDeletionsFollowTheirRules) {
    const auto node = Node(u"Зеп\\Узел"_s);
    node->Entry(u"Есть"_s)->SetAsInteger(1);
    node->Entry(u"Удалить"_s)->SetAsInteger(1);
    Node(u"Зеп\\Чужой"_s)->Entry(u"A"_s)->SetAsInteger(1);
    Node(u"Зеп\\Узел\\Лишний"_s)->Entry(u"A"_s)->SetAsInteger(1);
    const QString file = Write(u"flags.xml"_s, uR"(<registry>
<delnode path="%root%\Чужой"/>
<node path="%root%\Узел" itemflags="1">
  <defparam type="3" name="Общий">для всех</defparam>
  <defparam type="3" name="Свой" recursive="1">только здесь</defparam>
  <delvalue name="Удалить"/><delvalue name="Нет"/>
  <delnode path="Лишний"/>
  <value type="1" name="Есть">5</value>
  <value type="1" name="Новое">6</value>
  <value type="1" name="Пропуск" flags="2">7</value>
  <node path="Вложенный"><value type="1" name="Б">8</value></node>
</node></registry>)"_s);
    Import(file, ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, u"Зеп\\Узел"_s);
    EXPECT_EQ(node->Entry(u"Есть"_s)->AsInteger(), 1);
    EXPECT_EQ(node->Entry(u"Новое"_s)->AsInteger(), 6);
    EXPECT_FALSE(node->Entry(u"Удалить"_s)->Exists());
    // Skipped as missing: no default parameter brings it into being.
    EXPECT_FALSE(node->Entry(u"Пропуск"_s)->Exists());
    EXPECT_TRUE(Node(u"Зеп\\Чужой"_s)->Exists());
    EXPECT_FALSE(Node(u"Зеп\\Узел\\Лишний"_s)->Exists());
    EXPECT_EQ(node->Entry(u"Есть"_s)->Param(u"Общий"_s)->AsString(), "для всех");
    EXPECT_EQ(node->Entry(u"Новое"_s)->Param(u"Свой"_s)->AsString(), "только здесь");
    const auto nested = Node(u"Зеп\\Узел\\Вложенный"_s)->Entry(u"Б"_s);
    EXPECT_EQ(nested->Param(u"Общий"_s)->AsString(), "для всех");
    EXPECT_FALSE(nested->Param(u"Свой"_s)->Exists());
    const QString log = exchange.Protocol().join(u'\n');
    EXPECT_THAT(log.toStdString(),
                HasSubstr("\"Зеп\\Узел\\Есть\" пропущено, так как оно существует"));
    EXPECT_THAT(log.toStdString(), HasSubstr("\"Зеп\\Узел\\Нет\" требуется удалить, но оно уже"));
    EXPECT_THAT(log.toStdString(), HasSubstr("- Зеп\\Узел\\Лишний\\"));
}

TEST_F(ExchangeTest, ATableMergesIntoTheStoredOneByKey) {
    const auto entry = Node(u"Зеп\\Т"_s)->Entry(u"Подписи"_s);
    entry->SetData(TableBytes({{u"Иванов"_s, 1}, {u"Петров"_s, 2}, {u"Сидоров"_s, 3}}, u"ФИО"_s),
                   RegType::Table);
    const QString file = Write(
        u"merge.xml"_s,
        uR"(<registry><node path="%root%\Т">
<value type="6" name="Подписи"><delete filter="Сумма = 3"/><table key="ФИО">)"_s +
            [&] {
                TXmlDocument doc("registry");
                TStaticSet t;
                TStream s(TableBytes({{u"Петров"_s, 20}, {u"Козлов"_s, 4}}, u"ФИО"_s));
                columnedit::ReadTableEntryEx(t, s);
                columnedit::AddTableNode(t, doc.Root(), u"x"_s, 0, u"y"_s);
                QString inner =
                    doc.Root().Child("node").Child("value").Child("table").Markup(false);
                return inner.mid(inner.indexOf(u'>') + 1).chopped(8);
            }() +
            u"</table></value></node></registry>"_s);
    Import(file, ExchangeFlag::Recursive | ExchangeFlag::NoProtocol);
    EXPECT_THAT(TableRows(entry->Data()),
                testing::UnorderedElementsAre("Иванов=1", "Петров=20", "Козлов=4"));
    EXPECT_THAT(exchange.Protocol().join(u'\n').toStdString(),
                HasSubstr("MESSAGE: Фильтр \"Сумма = 3\" удалил 1 строк."));
}

TEST_F(ExchangeTest, FormatsFilesAndMissingRegistryAreChecked) {
    Node(u"Зеп\\Ф"_s)->Entry(u"A"_s)->SetAsInteger(3);
    const QString xrg = TempPath(u"data.XRG"_s);
    exchange.ExportToFile(xrg, {}, FormatByExtension, 0, {}, u"Зеп\\Ф"_s);
    EXPECT_THAT(FromWin1251(ReadFile(xrg)).toStdString(), HasSubstr("<registry>"));
    EXPECT_THROW(exchange.ExportToFile(xrg, {}, 5, 0, {}, u"Зеп\\Ф"_s), Exception);
    try {
        Import(TempPath(u"нет.xml"_s));
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(ErrorText(error),
                  u"Не найден указанный файл ["_s + TempPath(u"нет.xml"_s) + u']');
    }
    // A missing node exports an empty registry element.
    exchange.ExportToFile(xrg, {}, FormatXml, ExchangeFlag::Recursive, {}, u"Зеп\\Нет"_s);
    EXPECT_THAT(FromWin1251(ReadFile(xrg)).toStdString(), HasSubstr("<registry/>"));

    TRegistryDataExchange idle(u"Зеп"_s);
    idle.ExportToFile(TempPath(u"idle.xml"_s), {}, FormatXml, 0, {}, u"Зеп"_s);
    EXPECT_FALSE(FileExists(TempPath(u"idle.xml"_s)));
}

TEST_F(ExchangeTest, AThousandValuesGoOutAndComeBackInAFewStatementsEach) {
    constexpr int Count = 1000;
    InTransaction(*registry, [&] {
        for (int i = 0; i < Count; ++i) {
            const auto entry =
                Node(u"Зеп\\Много\\Узел %1"_s.arg(i / 100))->Entry(u"Значение %1"_s.arg(i));
            entry->SetAsString(u"Текст %1"_s.arg(i));
            entry->Param(u"Описание"_s)->SetAsString(u"Параметр"_s);
        }
    });
    const QString file = TempPath(u"many.xml"_s);
    const qint64 before = host::TDatabase::Statements();
    exchange.ExportToFile(file, {}, FormatXml, ExchangeFlag::Recursive | ExchangeFlag::RootMacro,
                          {}, u"Зеп\\Много"_s);
    const qint64 exported = host::TDatabase::Statements() - before;
    EXPECT_LE(exported, 4 * Count);
    EXPECT_EQ(exchange.ValueCount(), Count);

    ASSERT_TRUE(Node(u"Зеп\\Много"_s)->Delete());
    const qint64 deleted = host::TDatabase::Statements();
    Import(file, ExchangeFlag::Recursive | ExchangeFlag::NoProtocol);
    EXPECT_LE(host::TDatabase::Statements() - deleted, 4 * Count);
    EXPECT_EQ(Node(u"Зеп\\Много\\Узел 9"_s)->Entry(u"Значение 999"_s)->AsString(), u"Текст 999");
    EXPECT_EQ(
        Node(u"Зеп\\Много\\Узел 0"_s)->Entry(u"Значение 0"_s)->Param(u"Описание"_s)->AsString(),
        u"Параметр");
}

TEST(ExchangeTextTest, NumbersReadWithEitherSeparatorAndShortBytesCountAsZero) {
    EXPECT_EQ(DecodeValueText(RegType::Float, u"2.25"_s),
              DecodeValueText(RegType::Float, u"2,25"_s));
    EXPECT_EQ(EncodeValueText(RegType::Float, DecodeValueText(RegType::Float, u" "_s)), "0");
    EXPECT_THROW(DecodeValueText(RegType::Float, u"x"_s), Exception);
    EXPECT_EQ(EncodeValueText(RegType::Integer, QByteArray("\x05", 1)), "5");
    EXPECT_EQ(EncodeValueText(RegType::Integer, QByteArray("\x05\0\0\0\x09", 5)), "5");
    EXPECT_EQ(DecodeValueText(RegType::Boolean, u"00"_s), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(DecodeValueText(RegType::Boolean, u"0"_s), QByteArray("\0\0", 2));
    EXPECT_EQ(DecodeValueText(RegType::Integer, {}), QByteArray(4, '\0'));
    EXPECT_EQ(DecodeValueText(RegType::Integer, u" -7 "_s), NumberBytes<qint32>(-7));
    EXPECT_THROW(DecodeValueText(RegType::Integer, u"abc"_s), Exception);
    EXPECT_THROW(DecodeValueText(RegType::String, u"中"_s), Exception);
    EXPECT_TRUE(PathWithin(u"Зеп\\A\\b"_s, u"Зеп\\a"_s, true));
    EXPECT_FALSE(PathWithin(u"Зеп\\AB"_s, u"Зеп\\A"_s, true));
    EXPECT_FALSE(PathWithin(u"Зеп\\A\\B"_s, u"Зеп\\A"_s, false));
    EXPECT_FALSE(PathWithin(u"ЗЕП"_s, u"Зеп"_s, false));
    EXPECT_TRUE(PathWithin(u"Зеп"_s, {}, false));
}

} // namespace
} // namespace tessara::test
