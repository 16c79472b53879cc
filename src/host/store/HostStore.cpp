#include "host/store/HostStore.h"

#include "platform/api/Registry.h"
#include "platform/core/Files.h"
#include "platform/core/Installation.h"

namespace tessara::host {
namespace {

const QString CreateTables[] = {
    u"CREATE TABLE IF NOT EXISTS Strings (Code INTEGER PRIMARY KEY, Value TEXT NOT NULL)"_s,
    u"CREATE TABLE IF NOT EXISTS Streams (Code INTEGER PRIMARY KEY, Data BLOB NOT NULL)"_s,
    u"CREATE TABLE IF NOT EXISTS Sections (Section INTEGER PRIMARY KEY, Data BLOB NOT NULL)"_s,
    u"CREATE TABLE IF NOT EXISTS ReportParams (Ord INTEGER PRIMARY KEY, Id TEXT NOT NULL, "
    u"Name TEXT NOT NULL, Level INTEGER NOT NULL)"_s,
    u"CREATE TABLE IF NOT EXISTS Dynamic (ReportId INTEGER NOT NULL, Value TEXT NOT NULL, "
    u"Text TEXT NOT NULL, PRIMARY KEY (ReportId, Value))"_s,
};

/// Stream code, configuration section.
constexpr std::pair<int, int> StreamSections[] = {
    {0, 10}, {2, 11}, {4, 12}, {7, 15}, {8, 16}, {13, 21},
};

std::optional<QByteArray> Blob(TDatabase& database, const QString& sql, int key) {
    const auto rows = database.Query(sql, {key});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0].toByteArray();
}

} // namespace

std::shared_ptr<TDatabase> OpenHostStore() {
    auto database =
        std::make_shared<TDatabase>(LocatePath(HostStoreFile.toString(), UserDataFolder()));
    InTransaction(*database, [&] {
        for (const QString& sql : CreateTables)
            database->Query(sql);
    });
    return database;
}

std::optional<int> SectionOfStream(int code) {
    for (const auto& [stream, section] : StreamSections)
        if (stream == code)
            return section;
    return std::nullopt;
}

THostData::THostData(std::shared_ptr<TDatabase> database) : m_database(std::move(database)) {}

bool THostData::ReadOnly() const {
    return IsReadOnlyFile(m_database->Path());
}

void THostData::CheckWritable() const {
    if (ReadOnly())
        throw Exception(u"Файл \"%1\" доступен только для чтения"_s.arg(m_database->Path()),
                        HResult::AccessDenied);
}

std::optional<QString> THostData::String(int code) {
    const auto rows = m_database->Query(u"SELECT Value FROM Strings WHERE Code = ?"_s, {code});
    if (rows.empty())
        return std::nullopt;
    return rows[0][0].toString();
}

void THostData::SetString(int code, const QString& value) {
    CheckWritable();
    m_database->Query(u"INSERT OR REPLACE INTO Strings VALUES (?, ?)"_s, {code, value});
}

std::optional<QByteArray> THostData::Section(int section) {
    return Blob(*m_database, u"SELECT Data FROM Sections WHERE Section = ?"_s, section);
}

void THostData::SetSection(int section, const QByteArray& data) {
    CheckWritable();
    // An empty blob would be read back as NULL.
    m_database->Query(u"INSERT OR REPLACE INTO Sections VALUES (?, ?)"_s,
                      {section, data.isNull() ? QByteArray("") : data});
}

std::optional<QByteArray> THostData::Stream(int code) {
    if (const auto section = SectionOfStream(code))
        return Section(*section);
    return Blob(*m_database, u"SELECT Data FROM Streams WHERE Code = ?"_s, code);
}

void THostData::SetStream(int code, const QByteArray& data) {
    CheckWritable();
    if (const auto section = SectionOfStream(code))
        return SetSection(*section, data);
    m_database->Query(u"INSERT OR REPLACE INTO Streams VALUES (?, ?)"_s,
                      {code, data.isNull() ? QByteArray("") : data});
}

QString THostData::DynamicText(int reportId, const QString& value) {
    const auto rows = m_database->Query(
        u"SELECT Text FROM Dynamic WHERE ReportId = ? AND Value = ?"_s, {reportId, value});
    return rows.empty() ? QString() : rows[0][0].toString();
}

void THostData::SetDynamicText(int reportId, const QString& value, const QString& text) {
    CheckWritable();
    if (text.isEmpty())
        m_database->Query(u"DELETE FROM Dynamic WHERE ReportId = ? AND Value = ?"_s,
                          {reportId, value});
    else
        m_database->Query(u"INSERT OR REPLACE INTO Dynamic VALUES (?, ?, ?)"_s,
                          {reportId, value, text});
}

QByteArray StreamBytes(const Ref<IUnknown>& object) {
    const Ref<IStream> stream = As<IStream>(object);
    if (!stream)
        throw Exception(u"Передан не поток"_s, HResult::InvalidArgument);
    return stream->Data().Bytes();
}

} // namespace tessara::host
