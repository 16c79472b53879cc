// A branch of values exported to registry XML, deleted and imported again: every tenth value is a
// table, every value has a parameter. The peer does the same work on the same rows and the same
// XML the direct way: SQLite's own interface with prepared statements in one transaction each
// way, QXmlStreamWriter and QXmlStreamReader.

#include "columnedit/model/TableEntries.h"
#include "platform/com/Activation.h"
#include "platform/core/Convert.h"
#include "platform/core/Encoding.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"
#include "plugins/exchange/RegistryDataExchange.h"

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

namespace tessara::exchange {
namespace {

QByteArray Table() {
    TStaticSet table;
    table.AddField(u"Код"_s, TFieldType::Integer);
    table.AddField(u"Имя"_s, TFieldType::String, 40);
    table.Open();
    for (int i = 1; i <= 5; ++i)
        table.AppendRecord({i, u"Строка %1"_s.arg(i)});
    table.KeyFieldNames = u"Код"_s;
    TStream stream;
    columnedit::WriteTableEntry(table, stream);
    return stream.Bytes();
}

struct TBranch {
    Ref<IRegistry> Registry;
    Ref<IRegistryKey> Key;
    QString Path;
};

/// Count values below "Зеп\\<name><count>", a hundred to a node.
TBranch Fill(const QString& name, int count) {
    TBranch branch{CreateObject<IRegistry>(CLSID_FileRegistry), nullptr,
                   u"Зеп\\%1%2"_s.arg(name).arg(count)};
    branch.Key = branch.Registry->Key();
    const QByteArray table = Table();
    InTransaction(*branch.Registry, [&] {
        for (int i = 0; i < count; ++i) {
            const auto entry = branch.Key->OpenNode(branch.Path + u"\\Узел %1"_s.arg(i / 100))
                                   ->Entry(u"Значение %1"_s.arg(i));
            if (i % 10 == 0)
                entry->SetData(table, RegType::Table);
            else
                entry->SetAsString(u"Текст значения %1"_s.arg(i));
            entry->Param(u"Описание"_s)->SetAsString(u"Параметр"_s);
        }
    });
    return branch;
}

/// The nodes side by side below the branch, each with its values and their parameters.
bool CameBack(IRegistryKey& key, const QString& branch, int count) {
    const int nodes = (count + 99) / 100;
    const Ref<IRegistryNode> last = key.OpenNode(branch + u"\\Узел %1"_s.arg(nodes - 1));
    const int value = (nodes - 1) * 100 + 1;
    return key.OpenNode(branch)->ChildNames().size() == nodes &&
           last->EntryNames().size() == count - (nodes - 1) * 100 &&
           last->Entry(u"Значение %1"_s.arg(value))->AsString() ==
               u"Текст значения %1"_s.arg(value) &&
           last->Entry(u"Значение %1"_s.arg(value))->Param(u"Описание"_s)->AsString() ==
               u"Параметр";
}

QString BenchFile() {
    return QDir(UserDataFolder()).absoluteFilePath(u"bench.xml"_s);
}

void ExportImport(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto [registry, key, branch] = Fill(u"Тест"_s, count);
    TRegistryDataExchange exchange(u"Зеп"_s);
    exchange.SetRegistry(registry);
    const QString file = BenchFile();
    for (auto _ : state) {
        exchange.ExportToFile(file, {}, FormatXml,
                              ExchangeFlag::Recursive | ExchangeFlag::RootMacro, {}, branch);
        key->OpenNode(branch)->Delete();
        exchange.ImportFromFile(file, {}, FormatXml,
                                ExchangeFlag::Recursive | ExchangeFlag::NoProtocol, {}, {});
    }
    if (!CameBack(*key, branch, count))
        state.SkipWithError("the values did not come back");
}

/// The peer: one connection of its own, statements prepared once.
class TPeer {
public:
    explicit TPeer(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw Exception(u"the peer cannot open the registry"_s);
        m_children =
            Prepare("SELECT id, name FROM items WHERE parent = ? AND kind = ? ORDER BY id");
        m_values = Prepare(
            "SELECT id, name, type, data FROM items WHERE parent = ? AND kind = ? ORDER BY id");
        m_find = Prepare("SELECT id FROM items WHERE parent = ? AND kind = ? AND folded = ?");
        m_insert =
            Prepare("INSERT INTO items (parent, kind, name, folded, type, data, create_user, "
                    "update_user, create_date, update_date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)");
        m_delete =
            Prepare("WITH RECURSIVE doomed(id) AS (SELECT ? UNION SELECT items.id FROM items "
                    "JOIN doomed ON items.parent = doomed.id) DELETE FROM items WHERE id IN "
                    "doomed");
        m_user = UserName().toUtf8();
    }
    ~TPeer() {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }

    /// The node of a path below the main branch; 0 when it is missing.
    int Find(const QStringList& names) {
        int id = FindChild(0, 0, {});
        for (const QString& name : names)
            id = id == 0 ? 0 : FindChild(id, 1, name);
        return id;
    }

    void Export(const QString& path, const QString& file) {
        Exec("BEGIN");
        QString text;
        QXmlStreamWriter writer(&text);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(-1);
        writer.writeStartElement(u"registry"_s);
        WriteNode(writer, Find(path.split(u'\\')), u"%root%"_s + path.mid(path.indexOf(u'\\')));
        writer.writeEndElement();
        Exec("COMMIT");
        SaveFile(file, "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + ToWin1251(text));
    }

    void Delete(int id) {
        sqlite3_bind_int(m_delete, 1, id);
        Step(m_delete);
    }

    void Import(const QString& file) {
        m_now = Now();
        Exec("BEGIN IMMEDIATE");
        const QByteArray bytes = ReadFile(file);
        QXmlStreamReader reader(FromWin1251(bytes.mid(bytes.indexOf("?>") + 2)));
        std::vector<int> nodes;
        QHash<QString, int> values;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == u"node")
                nodes.pop_back();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = reader.name();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (name == u"node") {
                const QString path = attributes.value(QLatin1String("path")).toString();
                int parent = nodes.empty() ? 0 : nodes.back();
                QStringList steps{path};
                if (nodes.empty()) {
                    steps = path.mid(path.indexOf(u'\\') + 1).split(u'\\');
                    parent = Find({u"Зеп"_s});
                }
                for (const QString& step : steps) {
                    const int found = FindChild(parent, 1, step);
                    parent = found != 0 ? found : Insert(parent, 1, step, 0, {});
                }
                nodes.push_back(parent);
                values.clear();
            } else if (name == u"value") {
                const int type = attributes.value(QLatin1String("type")).toInt();
                const QString value = attributes.value(QLatin1String("name")).toString();
                const QByteArray data = type == RegType::Table
                                            ? ReadTable(reader)
                                            : ToWin1251(reader.readElementText());
                values.insert(value, Insert(nodes.back(), 2, value, type, data));
            } else if (name == u"param") {
                const int owner = values.value(attributes.value(QLatin1String("value")).toString());
                const int type = attributes.value(QLatin1String("type")).toInt();
                const QString param = attributes.value(QLatin1String("name")).toString();
                Insert(owner, 3, param, type, ToWin1251(reader.readElementText()));
            }
        }
        if (reader.hasError())
            throw Exception(reader.errorString());
        Exec("COMMIT");
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(m_db)));
        m_statements.push_back(statement);
        return statement;
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    void Step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw Exception(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(statement);
    }
    static void BindText(sqlite3_stmt* statement, int column, const QByteArray& utf8) {
        sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    static QString Text(sqlite3_stmt* statement, int column) {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    }

    int FindChild(int parent, int kind, const QString& name) {
        sqlite3_bind_int(m_find, 1, parent);
        sqlite3_bind_int(m_find, 2, kind);
        BindText(m_find, 3, name.toCaseFolded().toUtf8());
        const int id = sqlite3_step(m_find) == SQLITE_ROW ? sqlite3_column_int(m_find, 0) : 0;
        sqlite3_reset(m_find);
        return id;
    }
    int Insert(int parent, int kind, const QString& name, int type, const QByteArray& data) {
        sqlite3_bind_int(m_insert, 1, parent);
        sqlite3_bind_int(m_insert, 2, kind);
        BindText(m_insert, 3, name.toUtf8());
        BindText(m_insert, 4, name.toCaseFolded().toUtf8());
        sqlite3_bind_int(m_insert, 5, type);
        sqlite3_bind_blob(m_insert, 6, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        BindText(m_insert, 7, m_user);
        BindText(m_insert, 8, m_user);
        sqlite3_bind_double(m_insert, 9, m_now);
        sqlite3_bind_double(m_insert, 10, m_now);
        Step(m_insert);
        return int(sqlite3_last_insert_rowid(m_db));
    }

    void WriteNode(QXmlStreamWriter& writer, int id, const QString& path) {
        writer.writeStartElement(u"node"_s);
        writer.writeAttribute(u"path"_s, path);
        struct TValue {
            int Id;
            QString Name;
            int Type;
            QByteArray Data;
        };
        std::vector<TValue> values;
        sqlite3_bind_int(m_values, 1, id);
        sqlite3_bind_int(m_values, 2, 2);
        while (sqlite3_step(m_values) == SQLITE_ROW) {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_values, 3));
            values.push_back({sqlite3_column_int(m_values, 0), Text(m_values, 1),
                              sqlite3_column_int(m_values, 2),
                              QByteArray(blob, sqlite3_column_bytes(m_values, 3))});
        }
        sqlite3_reset(m_values);
        for (const TValue& value : values) {
            writer.writeStartElement(u"value"_s);
            writer.writeAttribute(u"type"_s, QString::number(value.Type));
            writer.writeAttribute(u"name"_s, value.Name);
            if (value.Type == RegType::Table)
                WriteTable(writer, value.Data);
            else
                writer.writeCharacters(FromWin1251(value.Data));
            writer.writeEndElement();
            sqlite3_bind_int(m_values, 1, value.Id);
            sqlite3_bind_int(m_values, 2, 3);
            while (sqlite3_step(m_values) == SQLITE_ROW) {
                writer.writeStartElement(u"param"_s);
                writer.writeAttribute(u"value"_s, value.Name);
                writer.writeAttribute(u"type"_s, QString::number(sqlite3_column_int(m_values, 2)));
                writer.writeAttribute(u"name"_s, Text(m_values, 1));
                const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_values, 3));
                writer.writeCharacters(
                    FromWin1251(QByteArray(blob, sqlite3_column_bytes(m_values, 3))));
                writer.writeEndElement();
            }
            sqlite3_reset(m_values);
        }
        std::vector<std::pair<int, QString>> children;
        sqlite3_bind_int(m_children, 1, id);
        sqlite3_bind_int(m_children, 2, 1);
        while (sqlite3_step(m_children) == SQLITE_ROW)
            children.emplace_back(sqlite3_column_int(m_children, 0), Text(m_children, 1));
        sqlite3_reset(m_children);
        for (const auto& [child, name] : children)
            WriteNode(writer, child, name);
        writer.writeEndElement();
    }

    /// The bench's tables hold an integer and a text field.
    static void WriteTable(QXmlStreamWriter& writer, const QByteArray& data) {
        TStaticSet table;
        TStream stream(data);
        columnedit::ReadTableEntryEx(table, stream);
        writer.writeStartElement(u"table"_s);
        writer.writeAttribute(u"key"_s, table.KeyFieldNames);
        writer.writeStartElement(u"FDL"_s);
        for (const TField* field : table.Fields()) {
            const bool text = field->DataType() == TFieldType::String;
            writer.writeEmptyElement(u"FD"_s);
            writer.writeAttribute(u"CN"_s, text ? u"TStringField"_s : u"TIntegerField"_s);
            writer.writeAttribute(u"N"_s, field->FieldName());
            if (text)
                writer.writeAttribute(u"S"_s, QString::number(field->Size()));
            writer.writeAttribute(u"FDT"_s, text ? u"1"_s : u"3"_s);
        }
        writer.writeEndElement();
        writer.writeStartElement(u"RL"_s);
        table.ForEachRecord([&] {
            writer.writeStartElement(u"R"_s);
            for (const TField* field : table.Fields()) {
                writer.writeStartElement(u"V"_s);
                writer.writeAttribute(u"N"_s, field->FieldName());
                writer.writeCharacters(field->AsString());
                writer.writeEndElement();
            }
            writer.writeEndElement();
        });
        writer.writeEndElement();
        writer.writeEndElement();
    }

    static QByteArray ReadTable(QXmlStreamReader& reader) {
        TStaticSet table;
        QString key;
        std::vector<Variant> row;
        while (!(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"value")) {
            if (reader.tokenType() == QXmlStreamReader::EndElement && reader.name() == u"FDL")
                table.Open();
            if (reader.tokenType() == QXmlStreamReader::EndElement && reader.name() == u"R") {
                table.AppendRecord(row);
                row.clear();
            }
            if (reader.tokenType() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (reader.name() == u"table") {
                key = attributes.value(QLatin1String("key")).toString();
            } else if (reader.name() == u"FD") {
                const bool text = attributes.value(QLatin1String("FDT")) == u"1";
                table.AddField(attributes.value(QLatin1String("N")).toString(),
                               text ? TFieldType::String : TFieldType::Integer,
                               text ? attributes.value(QLatin1String("S")).toInt() : 0);
            } else if (reader.name() == u"V") {
                const bool text = table.Fields()[int(row.size())].DataType() == TFieldType::String;
                const QString value = reader.readElementText();
                row.push_back(text ? Variant(value) : Variant(value.toInt()));
            }
        }
        table.KeyFieldNames = key;
        TStream stream;
        columnedit::WriteTableEntry(table, stream);
        return stream.Bytes();
    }

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    sqlite3_stmt* m_children = nullptr;
    sqlite3_stmt* m_values = nullptr;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    QByteArray m_user;
    double m_now = 0;
};

void PeerExportImport(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto [registry, key, branch] = Fill(u"Пир"_s, count);
    const QString file = BenchFile();
    TPeer peer(QDir(UserDataFolder()).absoluteFilePath(UserRegistryFile.toString()));
    for (auto _ : state) {
        peer.Export(branch, file);
        peer.Delete(peer.Find(branch.split(u'\\')));
        peer.Import(file);
    }
    key->Refresh();
    if (!CameBack(*key, branch, count) ||
        key->OpenNode(branch + u"\\Узел 0"_s)->Entry(u"Значение 0"_s)->Data() != Table())
        state.SkipWithError("the values did not come back");
}

BENCHMARK(ExportImport)
    ->Name("Exchange/ExportImport")
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerExportImport)
    ->Name("Exchange/PeerExportImport")
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessara::exchange
