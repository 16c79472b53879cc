#pragma once

#include "platform/data/QueryManager.h"

namespace tessara {

/// A query manager that hands its statements to the host.
class TOleQueryManager : public TQueryManager {
public:
    using TQueryManager::TQueryManager;

    Ref<IQueryManager> Interface() override { return m_host; }
    void SetInterface(Ref<IQueryManager> host) { m_host = std::move(host); }

    bool Connected() const override { return bool(m_host); }
    std::unique_ptr<TDataSet> Select(const QString& sql,
                                     const std::vector<Variant>& values = {}) override;
    int Execute(const QString& sql, const std::vector<Variant>& values = {}) override;
    bool StartTransaction() override;
    bool Commit() override;
    bool RollBack() override;

private:
    IQueryManager& Host() const;

    Ref<IQueryManager> m_host;
};

} // namespace tessara
