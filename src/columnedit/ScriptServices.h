#pragma once

#include "framework/model/IntfUnkModule.h"
#include "platform/api/HostServices.h"
#include "platform/api/Layers.h"
#include "platform/api/Registry.h"
#include "platform/api/ScriptHost.h"
#include "platform/data/DataSet.h"

#include <QPointer>

/// What the editor hands the host's script server: scripts kept in rows of its data sets, and the
/// services that the server asks its provider for.
namespace tessara::columnedit {

/// One script in a row of a data set, found again by the value of a key field. Without a data
/// set it is read-only and reads as its default text.
class TUlxProgramEntry : public TInterfacedObject<IUlxProgram> {
public:
    TUlxProgramEntry(TDataSet* dataSet, QString defaultText, QString keyField, QString textField);

    int Kind() override { return m_recordId; }
    int Flags() override { return 0; }
    /// The caption, then the key value in double quotes.
    QString GetName() override;
    void SetName(const QString& name) override { m_caption = name; }
    /// The row's text, or the default text when it is empty or the row is gone.
    QString GetText() override;
    /// Stores the text in the row; nothing without a data set or a row.
    void SetText(const QString& text) override;
    QString GetFullName() override { return m_keyValue; }
    bool GetReadOnly() override { return !m_dataSet; }

private:
    bool Locate();

    QPointer<TDataSet> m_dataSet;
    QString m_defaultText;
    QString m_keyField;
    QString m_textField;
    QString m_keyValue;
    int m_recordId = -1;
    QString m_caption;
};

/// The login that the editor hands the script server: it is always logged in, to the project
/// "Зеп".
class TZepLoginStub : public Implements<TIntfUnkModule, IZepLogin> {
public:
    TZepLoginStub() : Implements(u"TZepLoginStub"_s) {}

    int LoginState() override { return 0; }
    Variant LoginValue(const QString& name) override;
};

/// The provider of services that the editor gives the script server and the objects it connects:
/// the remote registry, the path manager, the layers, the login, the application server with its
/// queries, the caches and the script executor. What is made on first request is kept for the
/// editor's life; after one failed connection no application server is asked for again.
class TStubZorEdit : public TInterfacedObject<> {
public:
    void* QueryInterface(const Guid& iid) override;
    /// Lets the caches and the script executor go of the stub, which ends their cycle with it.
    void Disconnect();

    void SetRegistry(Ref<IRegistry> registry) { m_registry = std::move(registry); }
    /// The common functions, which answer IPathManager.
    void SetCommonFunctions(Ref<IUnknown> functions) { m_functions = std::move(functions); }
    void SetLayers(Ref<ILayersManager> layers) { m_layers = std::move(layers); }
    /// The login of a connected registry; from then on no application server is made.
    void AttachLogin(Ref<IZepLogin> login);

private:
    void* AppServer();
    void* DataService();
    template <class I>
    void* Connected(Ref<I>& held, const Guid& classId);

    Ref<IRegistry> m_registry;
    Ref<IUnknown> m_functions;
    Ref<ILayersManager> m_layers;
    Ref<IZepLogin> m_login;
    Ref<ILayerConnection> m_connection;
    Ref<IAppServer> m_appServer;
    Ref<IQueryManager> m_dataService;
    Ref<ICachesFactory> m_caches;
    Ref<IUlxServer> m_executor;
    bool m_noServer = false;
};

} // namespace tessara::columnedit
