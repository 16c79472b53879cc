#include "columnedit/LayerClm.h"

#include "columnedit/model/ClmTemplate.h"
#include "framework/model/AutoObjectModule.h"
#include "platform/api/ScriptHost.h"
#include "platform/com/Activation.h"
#include "platform/core/IniFile.h"
#include "platform/core/Installation.h"
#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridColumns.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"

#include <QDialog>

namespace tessara::columnedit {
namespace {

/// The project that the layers manager works for: it answers for the common functions, the
/// connection's server and the script executor.
class TStubProject : public TAutoObjectModule {
public:
    TStubProject(Ref<IUnknown> functions, Ref<IAppServer> server, Ref<IUnknown> executor)
        : m_functions(std::move(functions)), m_server(std::move(server)),
          m_executor(std::move(executor)) {}

    void* QueryInterface(const Guid& iid) override {
        if (void* own = TAutoObjectModule::QueryInterface(iid))
            return own;
        if (void* shared = m_functions ? m_functions->QueryInterface(iid) : nullptr)
            return shared;
        if (iid == IAppServer::Iid)
            return m_server->QueryInterface(iid);
        if (iid == IUlxServer::Iid && m_executor)
            return m_executor->QueryInterface(iid);
        return nullptr;
    }

private:
    Ref<IUnknown> m_functions;
    Ref<IAppServer> m_server;
    Ref<IUnknown> m_executor;
};

/// "Слои": the layers of the database, to choose one.
class TSelectLayerDlg : public QDialog {
public:
    explicit TSelectLayerDlg(QWidget* parent) : QDialog(parent) {
        setObjectName(u"SelectLayerDlg"_s);
        setWindowTitle(u"Слои"_s);
        resize(420, 320);
        cgLayers->SetReadOnly(true);
        cgLayers->SetOptions(goTitles | goIndicator | goColumnResize | goLines | goStretchLast);
        Column{cgLayers, OkCancel{}}.AttachTo(this);
    }
    void Show(TDataSet& layers) {
        cgLayers->SetDataSet(&layers);
        cgLayers->Columns().Add(
            {.fieldName = u"Name"_s, .caption = u"Имя слоя"_s, .width = 200, .sortable = true});
        cgLayers->Columns().Add(
            {.fieldName = u"Alias"_s, .caption = u"Алиас"_s, .width = 140, .sortable = true});
    }
    TCoolGrid* cgLayers = Make<TCoolGrid>(u"cgLayers");
};

} // namespace

bool ReadLayerConnectionParams(QString& params) {
    const TIniFile ini = LoadModuleIni(u"ZorEdit.ini"_s);
    const QString section = u"DataBaseKestor"_s;
    const QString server = ini.ReadString(section, u"AliasName");
    // The default password is a setting of the installation; it is passed on and never shown.
    const QString password =
        ini.ReadString(section, u"Password", ini.ReadString(u"DataBase", u"DefaultPassword"));
    params = u"DriverName=%1\r\nSERVER NAME=%2\r\nUSER NAME=%3\r\nPASSWORD=%4\r\n"
             u"LANGDRIVER=ancyrr\r\nDatabaseName=EditorInside"_s.arg(
                 ini.ReadString(section, u"DriverName", u"INTRBASE"_s), server,
                 ini.ReadString(section, u"UserName", u"SYSDBA"_s), password);
    return !server.trimmed().isEmpty();
}

TLayerClm::TLayerClm() {
    try {
        QString params;
        if (!ReadLayerConnectionParams(params))
            return;
        m_connection = CreateObject<ILayerConnection>(CLASS_LayerConnection);
        m_connection->SetParams(params);
        m_connection->Open();
        m_appServer = m_connection->AppServer();
        m_queries.SetInterface(m_appServer->QueryManager());
        m_layers = CreateObject<ILayersManager>(CLASS_LayersManager);
        m_functions = CreateObject<ICommonFunctions>(CLASS_CommonFunctions);
        m_project = MakeRef<TStubProject>(m_functions, m_appServer, CreateObject(CLSID_UlxServer));
        m_layers->Connect(m_project);
        m_connected = true;
    } catch (const std::exception&) {
        m_connected = false;
    }
}

TLayerClm::~TLayerClm() = default;

bool TLayerClm::LoadTemplate(const Ref<IZorTemplate>& entry, const QString& alias) {
    if (!m_connected)
        return false;
    const int index = m_layers->IndexOfAlias(alias);
    if (index < 0)
        return false;
    const Ref<IZorTemplates> filled = CreateObject<IZorTemplates>(CLSID_Templates);
    m_functions->FillTemplates(m_layers, index, filled);
    if (filled->Count() == 0)
        return false;
    entry->TableInfo()->Assign(filled->Item(0)->TableInfo());
    entry->Parameters()->Assign(filled->Item(0)->Parameters());
    return true;
}

QString TLayerClm::SelectLayer(const QString& oldValue) {
    if (!m_connected)
        return oldValue;
    const std::unique_ptr<TDataSet> layers =
        m_queries.Select(u"select * from Layers order by Name"_s);
    TModal<TSelectLayerDlg> dialog;
    dialog->Show(*layers);
    QString alias;
    if (IsLayerSource(oldValue, &alias))
        layers->Locate(u"Alias"_s, alias, loCaseInsensitive);
    if (!dialog.Execute() || layers->IsEmpty())
        return oldValue;
    return u"@@Source.clm:"_s + layers->FieldByName(u"Alias"_s).AsString();
}

} // namespace tessara::columnedit
