#include "columnedit/ScriptServices.h"

#include "columnedit/LayerClm.h"
#include "platform/com/Activation.h"
#include "platform/core/Text.h"

namespace tessara::columnedit {

TUlxProgramEntry::TUlxProgramEntry(TDataSet* dataSet, QString defaultText, QString keyField,
                                   QString textField)
    : m_dataSet(dataSet), m_defaultText(std::move(defaultText)), m_keyField(std::move(keyField)),
      m_textField(std::move(textField)) {
    if (!dataSet)
        return;
    m_keyValue = dataSet->FieldByName(m_keyField).AsString();
    if (const TField* id = dataSet->FindField(u"Id"_s))
        m_recordId = id->AsInteger();
}

QString TUlxProgramEntry::GetName() {
    return m_caption + u" \"%1\""_s.arg(m_keyValue);
}

bool TUlxProgramEntry::Locate() {
    return m_dataSet && (SameText(m_dataSet->FieldByName(m_keyField).AsString(), m_keyValue) ||
                         m_dataSet->Locate(m_keyField, m_keyValue));
}

QString TUlxProgramEntry::GetText() {
    const QString text = Locate() ? m_dataSet->FieldByName(m_textField).AsString() : QString();
    return text.isEmpty() ? m_defaultText : text;
}

void TUlxProgramEntry::SetText(const QString& text) {
    if (!Locate())
        return;
    if (!m_dataSet->IsEditing())
        m_dataSet->Edit();
    m_dataSet->FieldByName(m_textField).SetValue(text);
    m_dataSet->Post();
}

Variant TZepLoginStub::LoginValue(const QString& name) {
    return SameText(name, u"Project") ? Variant(u"Зеп"_s) : Variant();
}

void TStubZorEdit::AttachLogin(Ref<IZepLogin> login) {
    m_login = std::move(login);
    m_noServer = true;
}

void* TStubZorEdit::QueryInterface(const Guid& iid) {
    if (iid == IUnknown::Iid)
        return TInterfacedObject<>::QueryInterface(iid);
    if (iid == IRegistry::Iid)
        return m_registry ? m_registry->QueryInterface(iid) : nullptr;
    if (iid == IPathManager::Iid)
        return m_functions ? m_functions->QueryInterface(iid) : nullptr;
    if (iid == ILayersManager::Iid)
        return m_layers ? m_layers->QueryInterface(iid) : nullptr;
    if (iid == IZepLogin::Iid)
        return m_login ? m_login->QueryInterface(iid) : nullptr;
    if (iid == IAppServer::Iid)
        return AppServer();
    if (iid == IQueryManager::Iid)
        return DataService();
    if (iid == ICachesFactory::Iid)
        return Connected(m_caches, CLASS_CachesFactory);
    if (iid == IUlxServer::Iid)
        return Connected(m_executor, CLSID_UlxServer);
    return nullptr;
}

void* TStubZorEdit::AppServer() {
    if (m_noServer)
        return nullptr;
    if (!m_appServer) {
        try {
            QString params;
            if (ReadLayerConnectionParams(params)) {
                const Ref<ILayerConnection> connection =
                    CreateObject<ILayerConnection>(CLASS_LayerConnection);
                connection->SetParams(params);
                connection->Open();
                m_appServer = connection->AppServer();
                m_connection = connection;
            }
        } catch (const std::exception&) {
            // an object that asks simply gets no server
            m_appServer = nullptr;
        }
    }
    if (!m_appServer) {
        m_noServer = true;
        return nullptr;
    }
    return m_appServer->QueryInterface(IAppServer::Iid);
}

void* TStubZorEdit::DataService() {
    if (!m_dataService) {
        const Ref<IAppServer> server = As<IAppServer>(static_cast<IUnknown*>(this));
        try {
            m_dataService = server ? server->QueryManager() : nullptr;
        } catch (const std::exception&) {
            m_dataService = nullptr;
        }
    }
    return m_dataService ? m_dataService->QueryInterface(IQueryManager::Iid) : nullptr;
}

template <class I>
void* TStubZorEdit::Connected(Ref<I>& held, const Guid& classId) {
    if (!held) {
        try {
            held = CreateObject<I>(classId);
        } catch (const std::exception&) {
            return nullptr;
        }
        if (const Ref<IServiceClient> client = As<IServiceClient>(held))
            client->SetServiceProvider(Ref<IUnknown>(this));
    }
    return held->QueryInterface(I::Iid);
}

void TStubZorEdit::Disconnect() {
    for (const Ref<IUnknown>& object : {Ref<IUnknown>(m_caches), Ref<IUnknown>(m_executor)})
        if (const Ref<IServiceClient> client = As<IServiceClient>(object))
            client->SetServiceProvider(nullptr);
    m_caches = nullptr;
    m_executor = nullptr;
}

} // namespace tessara::columnedit
