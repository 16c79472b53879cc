#include "platform/data/Fields.h"

#include <algorithm>

namespace tessara {

TField& TFields::operator[](int index) const {
    CheckIndex(index, Count());
    return *m_fields[index];
}

int TFields::IndexOf(const TField& field) const {
    const auto found = std::ranges::find(m_fields, &field);
    return found == m_fields.end() ? -1 : int(found - m_fields.begin());
}

TField* TFields::Find(const QString& name) const {
    TField* field = m_byName.value(name);
    return field ? field : m_byName.value(FoldCase(name));
}

TField& TFields::ByName(const QString& name) const {
    TField* field = Find(name);
    if (!field)
        throw EDatabaseError(u"Поле \"%1\" не найдено"_s.arg(name));
    return *field;
}

std::vector<TField*> TFields::List(const QString& names) const {
    if (TField* only = Find(names))
        return {only};
    std::vector<TField*> fields;
    for (const QString& name : SplitFieldNames(names))
        fields.push_back(&ByName(name));
    return fields;
}

std::vector<TField*> TFields::ListOrAll(const QString& names) const {
    return names.trimmed().isEmpty() ? m_fields : List(names);
}

QStringList TFields::Names() const {
    QStringList names;
    for (const TField* field : m_fields)
        names.append(field->FieldName());
    return names;
}

void TFields::CheckName(const TField& field, const QString& name) const {
    if (name.isEmpty())
        throw EDatabaseError(u"Не задано имя поля"_s);
    if (const TField* other = Find(name); other && other != &field)
        throw EDatabaseError(u"Поле \"%1\" уже существует"_s.arg(name));
}

void TFields::Add(TField& field) {
    m_fields.push_back(&field);
    Index(field);
}

void TFields::Remove(TField& field) {
    std::erase(m_fields, &field);
    m_byName.remove(field.FieldName());
    m_byName.remove(FoldCase(field.FieldName()));
}

void TFields::Move(TField& field, int index) {
    std::erase(m_fields, &field);
    m_fields.insert(m_fields.begin() + std::clamp(index, 0, Count()), &field);
}

void TFields::Reindex() {
    m_byName.clear();
    for (TField* field : m_fields)
        Index(*field);
}

void TFields::Index(TField& field) {
    m_byName.insert(field.FieldName(), &field);
    m_byName.insert(FoldCase(field.FieldName()), &field);
}

QStringList SplitFieldNames(const QString& names) {
    QStringList list = QString(names).replace(u',', u';').split(u';');
    for (QString& name : list)
        name = name.trimmed();
    list.removeAll(QString());
    return list;
}

} // namespace tessara
