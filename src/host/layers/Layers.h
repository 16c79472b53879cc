#pragma once

#include "platform/api/Layers.h"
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

class TCommonFunctions : public Implements<TComObject, ICommonFunctions> {
public:
    void FillTemplates(const Ref<ILayersManager>& layers, int index,
                       const Ref<IZorTemplates>& target) override;
};

} // namespace tessara::host
