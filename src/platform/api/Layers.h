#pragma once

#include "platform/api/HostQueryManager.h"
#include "platform/api/ReportTemplates.h"

/// The database layers: named sets of column settings that the host keeps in its database.
namespace tessara {

inline constexpr Guid CLASS_LayerConnection = "{3F7A9C20-8D24-4B6E-A153-2E9C47D0B8F6}";
inline constexpr Guid CLASS_LayersManager = "{3F7A9C21-8D24-4B6E-A153-2E9C47D0B8F6}";
inline constexpr Guid CLASS_CommonFunctions = "{3F7A9C22-8D24-4B6E-A153-2E9C47D0B8F6}";

/// What a connection serves: statements on its database.
class IAppServer : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D20-8D24-4B6E-A153-2E9C47D0B8F6}";
    virtual Ref<IQueryManager> QueryManager() = 0;
};

/// A connection to the database of the layers.
class ILayerConnection : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D21-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// "NAME=value" lines: "DriverName", "SERVER NAME", "USER NAME", "PASSWORD" and others.
    virtual void SetParams(const QString& params) = 0;
    /// Raises when the database cannot be opened.
    virtual void Open() = 0;
    virtual Ref<IAppServer> AppServer() = 0;
};

/// The layers of the database. It works for a project, which answers IAppServer.
class ILayersManager : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D22-8D24-4B6E-A153-2E9C47D0B8F6}";
    virtual void Connect(const Ref<IUnknown>& project) = 0;
    /// -1 when no layer has the alias.
    virtual int IndexOfAlias(const QString& alias) = 0;
    /// The stored templates of the layer, as IZorTemplates::Text gives them.
    virtual QString LayerText(int index) = 0;
};

/// The host's routines shared by its sections.
class ICommonFunctions : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3F7A9D23-8D24-4B6E-A153-2E9C47D0B8F6}";
    /// Fills `target` with the templates of layer `index`.
    virtual void FillTemplates(const Ref<ILayersManager>& layers, int index,
                               const Ref<IZorTemplates>& target) = 0;
};

} // namespace tessara
