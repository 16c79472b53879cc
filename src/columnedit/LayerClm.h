#pragma once

#include "platform/api/Layers.h"
#include "platform/data/OleQueryManager.h"

#include <memory>

/// Column-settings templates kept in the layers of the host's database.
namespace tessara::columnedit {

/// The connection text of the layer database from the module settings, section
/// "DataBaseKestor"; false when it names no server.
bool ReadLayerConnectionParams(QString& params);

class TLayerClm {
public:
    /// Connects at once; any failure leaves it unconnected, and then it does nothing.
    TLayerClm();
    ~TLayerClm();

    bool Connected() const { return m_connected; }
    /// Copies the templates of the layer with that alias into `entry`; false when there is none.
    bool LoadTemplate(const Ref<IZorTemplate>& entry, const QString& alias);
    /// Lets the user choose a layer: "@@Source.clm:" and its alias, or `oldValue`.
    QString SelectLayer(const QString& oldValue);

private:
    bool m_connected = false;
    Ref<ILayerConnection> m_connection;
    Ref<IAppServer> m_appServer;
    TOleQueryManager m_queries;
    Ref<ILayersManager> m_layers;
    Ref<ICommonFunctions> m_functions;
    Ref<IUnknown> m_project;
};

} // namespace tessara::columnedit
