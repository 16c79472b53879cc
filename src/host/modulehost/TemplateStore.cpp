#include "host/modulehost/TemplateStore.h"

#include "platform/core/Text.h"

#include <QDateTime>

namespace tessara::host {

TTemplateStore::TTemplateStore(const QString& path) : m_database(path) {
    m_database.Query(u"CREATE TABLE IF NOT EXISTS templates (id INTEGER PRIMARY KEY, name TEXT "
                     "NOT NULL, caption TEXT NOT NULL, text TEXT NOT NULL, read_only INTEGER NOT "
                     "NULL DEFAULT 0, saved TEXT NOT NULL DEFAULT '')"_s);
}

std::vector<TTemplateRow> TTemplateStore::Rows() {
    std::vector<TTemplateRow> rows;
    for (const TSqlRow& row : m_database.Query(
             u"SELECT id, name, caption, read_only, saved FROM templates ORDER BY id"_s))
        rows.push_back({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toBool(),
                        row[4].toString()});
    return rows;
}

int TTemplateStore::Add(const QString& name, const QString& caption, const QString& text) {
    m_database.Query(u"INSERT INTO templates (name, caption, text) VALUES (?, ?, ?)"_s,
                     {name, caption, text});
    return m_database.QueryInt(u"SELECT max(id) FROM templates"_s);
}

void TTemplateStore::Delete(int id) {
    m_database.Query(u"DELETE FROM templates WHERE id = ?"_s, {id});
}

QVariant TTemplateStore::Value(const QString& column, int id) {
    const std::vector<TSqlRow> rows =
        m_database.Query(u"SELECT %1 FROM templates WHERE id = ?"_s.arg(column), {id});
    if (rows.empty())
        throw Exception(u"Шаблон удален из списка хоста"_s);
    return rows.front().front();
}

QString TTemplateStore::Text(int id) {
    return Value(u"text"_s, id).toString();
}

QString TTemplateStore::SetText(int id, const QString& text) {
    Value(u"id"_s, id);
    const QString saved = QDateTime::currentDateTime().toString(u"dd.MM.yyyy HH:mm:ss"_s);
    m_database.Query(u"UPDATE templates SET text = ?, saved = ? WHERE id = ?"_s, {text, saved, id});
    return saved;
}

QString TTemplateStore::Caption(int id) {
    return Value(u"caption"_s, id).toString();
}

bool TTemplateStore::ReadOnly(int id) {
    return Value(u"read_only"_s, id).toBool();
}

void TTemplateStore::SetReadOnly(int id, bool value) {
    m_database.Query(u"UPDATE templates SET read_only = ? WHERE id = ?"_s, {value ? 1 : 0, id});
}

TTemplateModule::TTemplateModule(std::shared_ptr<TTemplateStore> store, int id,
                                 std::function<void(int, const QString&)> onSaved)
    : m_store(std::move(store)), m_id(id), m_onSaved(std::move(onSaved)) {}

QString TTemplateModule::Text() {
    return m_store->Text(m_id);
}

void TTemplateModule::SetText(const QString& value) {
    const QString saved = m_store->SetText(m_id, value);
    if (m_onSaved)
        m_onSaved(m_id, saved);
}

QString TTemplateModule::Caption() {
    return m_store->Caption(m_id);
}

void TTemplateModule::SetCaption(const QString&) {
    throw Exception(u"Хост не меняет имя шаблона по просьбе редактора"_s);
}

bool TTemplateModule::ReadOnly() {
    return m_store->ReadOnly(m_id);
}

void TTemplateModule::SetReadOnly(bool) {
    throw Exception(u"Хост не меняет права на шаблон по просьбе редактора"_s);
}

} // namespace tessara::host
