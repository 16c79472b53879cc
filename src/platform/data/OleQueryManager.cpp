#include "platform/data/OleQueryManager.h"

#include "platform/data/PackedTable.h"

namespace tessara {

std::unique_ptr<TDataSet> TOleQueryManager::Select(const QString& sql,
                                                   const std::vector<Variant>& values) {
    const Ref<IStream> rows = Require<IStream>(Host().Select(sql, Variant::Array(values)));
    return std::make_unique<TTransporter>(rows->Data());
}

int TOleQueryManager::Execute(const QString& sql, const std::vector<Variant>& values) {
    return Host().Execute(sql, Variant::Array(values));
}

bool TOleQueryManager::StartTransaction() {
    const bool started = Host().StartTransaction();
    SetInTransaction(true);
    return started;
}

bool TOleQueryManager::Commit() {
    const bool ended = Host().Commit();
    SetInTransaction(false);
    return ended;
}

bool TOleQueryManager::RollBack() {
    SetInTransaction(false);
    return Host().RollBack();
}

IQueryManager& TOleQueryManager::Host() const {
    if (!m_host)
        throw EDatabaseError(u"Нет доступа к IQueryManager"_s);
    return *m_host;
}

} // namespace tessara
