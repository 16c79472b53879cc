#pragma once

#include "host/store/Services.h"
#include "platform/api/HostServices.h"
#include "platform/api/Layers.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/ComObject.h"
#include "platform/data/QueryManager.h"

/// Stand-ins for the host's layer database: a table of names and aliases with the templates of
/// each layer, in an SQLite file of the user.
namespace tessara::host {

/// The file that "SERVER NAME" names, relative to the user's data folder; seeded when new.
QString LayerStorePath(const QString& serverName);
void SeedLayers(TQueryManager& store);

class TLayerConnection : public Implements<TComObject, ILayerConnection, IAppServer> {
public:
    void SetParams(const QString& params) override { m_params = params; }
    void Open() override;
    Ref<IAppServer> AppServer() override;
    Ref<IQueryManager> QueryManager() override;

private:
    QString m_params;
    TQueryManager m_store;
};

class TLayersManager : public Implements<TComObject, ILayersManager> {
public:
    void Connect(const Ref<IUnknown>& project) override;
    int IndexOfAlias(const QString& alias) override;
    QString LayerText(int index) override;

private:
    Ref<IQueryManager> m_queries;
};

/// Also the host's path manager, over the host's own store.
class TCommonFunctions : public Implements<TPathManager, ICommonFunctions> {
public:
    void FillTemplates(const Ref<ILayersManager>& layers, int index,
                       const Ref<IZorTemplates>& target) override;
};

/// Caches kept in memory for as long as the factory lives.
class TCachesFactory : public Implements<TComObject, ICachesFactory, IServiceClient> {
public:
    Ref<IVariables> Cache(const QString& name) override;
    void Clear() override { m_caches.clear(); }
    void SetServiceProvider(const Ref<IUnknown>& provider) override { m_provider = provider; }

private:
    QHash<QString, Ref<IVariables>> m_caches;
    Ref<IUnknown> m_provider;
};

} // namespace tessara::host
