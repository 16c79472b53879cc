#include "host/client/InterfaceObject.h"

#include "host/client/Configuration.h"
#include "platform/api/SectionClasses.h"
#include "platform/core/Errors.h"
#include "platform/data/PackedTable.h"
#include "platform/data/StaticSet.h"

namespace tessara::host {
namespace {

class TInterfaceFields : public Implements<TComObject, IInterfaceFields> {
public:
    explicit TInterfaceFields(QStringList names) : m_names(std::move(names)) {}

    int Count() override { return int(m_names.size()); }
    QString Name(int index) override {
        if (index < 0 || index >= Count())
            throw Exception(u"Нет поля с номером %1"_s.arg(index), HResult::BadIndex);
        return m_names[index];
    }

private:
    QStringList m_names;
};

} // namespace

THostInterfaceObject::THostInterfaceObject(std::shared_ptr<TDatabase> database)
    : m_data(std::move(database)) {}

void THostInterfaceObject::SetInterface(const QString& code) {
    TStaticSet table;
    table.AddField(u"Cls"_s, TFieldType::String, 20);
    table.AddField(u"Name"_s, TFieldType::String, 50);
    table.Open();
    const std::optional<QByteArray> stored = m_data.Section(HostSection::InterfaceFields);
    if (stored && !stored->isEmpty()) {
        TStream stream(*stored);
        UnPackStoredData(stream, table, DefaultUnpackOptions & ~pkReplaceFields);
    }
    QStringList fields;
    table.ForEachRecord([&] {
        if (table[u"Cls"_s].AsString().trimmed() == code.trimmed())
            fields << table[u"Name"_s].AsString();
    });
    m_fields = fields;
}

Ref<IInterfaceFields> THostInterfaceObject::Fields() {
    return MakeRef<TInterfaceFields>(m_fields);
}

Ref<TClassFactory> InterfaceObjectFactory(std::shared_ptr<TDatabase> database) {
    return MakeRef<TClassFactory>(
        CLASS_HostInterfaceObject, u"ZepHost.InterfaceObject"_s,
        [database] { return Ref<TComObject>(MakeRef<THostInterfaceObject>(database)); });
}

} // namespace tessara::host
