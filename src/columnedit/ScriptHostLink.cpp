#include "columnedit/ScriptHostLink.h"

#include "columnedit/ScriptEditForm.h"
#include "platform/com/Activation.h"
#include "platform/core/IniFile.h"
#include "platform/core/Installation.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

namespace tessara::columnedit {
namespace {

constexpr int EventScriptBit = 0x800;
const QString EventScriptKey = u"EventScript"_s;

void SetErrorLine(TDataSet& ds, const QString& message) {
    TField* flags = ds.FindField(u"EnumErrorNotify"_s);
    TField* text = ds.FindField(u"ErrorText"_s);
    if (!flags || !text)
        return;
    QStringList lines = text->AsString().isEmpty() ? QStringList() : SplitLines(text->AsString());
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& line) {
                                   return line.startsWith(EventScriptKey + u'=',
                                                          Qt::CaseInsensitive);
                               }),
                lines.end());
    QString flat = message;
    flat.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ');
    if (!message.isEmpty())
        lines << EventScriptKey + u'=' + flat;
    const int bits = message.isEmpty() ? flags->AsInteger() & ~EventScriptBit
                                       : flags->AsInteger() | EventScriptBit;
    if (bits == flags->AsInteger() && JoinLines(lines) == text->AsString())
        return;
    if (!ds.IsEditing())
        ds.Edit();
    flags->SetValue(bits);
    text->SetValue(JoinLines(lines));
    ds.Post();
}

/// An object that the services may do without; none when it cannot be made.
template <class I>
Ref<I> Optional(const Guid& classId) {
    try {
        return CreateObject<I>(classId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

QString DefaultButtonScript() {
    return u"включить \"\\Библиотеки\\Reports.lib\";\r\n"
           u"включить \"\\Библиотеки\\Documents.lib\";\r\n"
           u"включить \"\\Библиотеки\\LibRU.lib\";\r\n"
           u"Событие (Параметры : IVariables);\r\n"
           u"переменные\r\n"
           u"  Поле :IField;\r\n"
           u"начало\r\n"
           u"  Поле := Параметры.Значение(\"Поле\");\r\n"
           u"конец."_s;
}

QString& RememberedRegistryConnection() {
    static QString text;
    return text;
}

TScriptHostLink::TScriptHostLink(THooks hooks) : m_hooks(std::move(hooks)) {}

TScriptHostLink::~TScriptHostLink() {
    if (const Ref<IServiceClient> client = As<IServiceClient>(m_server))
        client->SetServiceProvider(nullptr);
    m_stub->Disconnect();
}

void TScriptHostLink::Connect(bool reconnect) {
    if (m_server && !reconnect)
        return;
    m_server = nullptr;
    if (m_hooks.status)
        m_hooks.status(u"  Удаленный реестр не подключен"_s);
    const TIniFile ini = LoadModuleIni(u"ZorEdit.ini"_s);
    const QString project = m_hooks.project ? m_hooks.project() : u"Зеп"_s;
    const QString classText = ini.ReadString(u"Registry", project);
    const Guid classId = Guid::FromString(classText.trimmed()).value_or(CLSID_FileRegistry);
    const Ref<IRegistry> registry = CreateObject<IRegistry>(
        classId, u"Не могу создать реестр.\r\nЗарегистрируйте HostRegistry"_s);
    QString status;
    if (const Ref<IRegistryFile> file = As<IRegistryFile>(registry)) {
        const QString fileName = ini.ReadString(u"DataBase", u"FileName").trimmed();
        if (fileName.isEmpty())
            throw Exception(u"Не задано подключение к удаленному реестру."_s);
        status = u" Удаленный реестр "_s + fileName;
        if (!file->Open(fileName)) {
            if (m_hooks.status)
                m_hooks.status(status);
            throw Exception(u"Файл \"%1\" не найден"_s.arg(fileName));
        }
    } else if (const Ref<IRegistryDatabase> database = As<IRegistryDatabase>(registry)) {
        QString connection = RememberedRegistryConnection();
        if (connection.isEmpty()) {
            const std::optional<QString> entered =
                m_hooks.login ? m_hooks.login() : std::optional<QString>();
            if (!entered)
                throw EAbort();
            connection = *entered;
        }
        status = u" Удаленный реестр "_s + GetValuePart(connection.split(u'\n').value(0).trimmed());
        if (!database->Connect(connection)) {
            if (m_hooks.status)
                m_hooks.status(status);
            throw Exception(database->ErrorText());
        }
        RememberedRegistryConnection() = connection;
    }
    if (m_hooks.status)
        m_hooks.status(status);
    const Ref<IUnknown> server =
        CreateObject(CLSID_UlxServer, IUnknown::Iid,
                     u"Не могу создать сервер скриптов.\r\nЗарегистрируйте UlxServer"_s);
    m_stub->SetCommonFunctions(Optional<IUnknown>(CLASS_CommonFunctions));
    m_stub->SetLayers(Optional<ILayersManager>(CLASS_LayersManager));
    m_stub->AttachLogin(MakeRef<TZepLoginStub>());
    m_stub->SetRegistry(registry);
    if (const Ref<IServiceClient> client = As<IServiceClient>(server))
        client->SetServiceProvider(Ref<IUnknown>(m_stub));
    m_server = server;
}

void TScriptHostLink::Reset() {
    if (const Ref<IUlxServer> engine = As<IUlxServer>(m_server))
        engine->Reset();
}

void TScriptHostLink::RunOnServer(TDataSet& ds, int action, const QString& valueField,
                                  const QString& nameField, const QString& defaultText,
                                  const QString& caption, bool& result) {
    const Ref<TUlxProgramEntry> entry =
        MakeRef<TUlxProgramEntry>(&ds, defaultText, nameField, valueField);
    entry->SetName(caption);
    const Ref<IUlxServer> engine = As<IUlxServer>(m_server);
    if (!engine)
        return;
    SetErrorLine(ds, {});
    // A handler of one line is not compiled.
    if (!ds.FieldByName(valueField).AsString().contains(u'\n') && action != 2)
        return;
    try {
        if (const Ref<IUlxEnvironment> environment = As<IUlxEnvironment>(m_server))
            environment->SetValue(u"Project"_s,
                                  Variant(CreateObject(CLSID_UlxProject, IUnknown::Iid, {})));
        engine->Execute(action == 2 ? UlxAction::Edit : UlxAction::Compile,
                        Ref<IUlxProgram>(entry));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        result = false;
        SetErrorLine(ds, QString::fromUtf8(error.what()));
    }
}

bool TScriptHostLink::EditOrCompile(TDataSet& ds, int action, bool connect,
                                    const QString& valueField, const QString& nameField,
                                    const QString& defaultText, const QString& caption,
                                    const std::function<void()>& modified) {
    bool result = true;
    try {
        if (!connect)
            throw Exception(u"Нет подключения к реестру"_s);
        Connect(false);
        RunOnServer(ds, action, valueField, nameField, defaultText, caption, result);
        return result;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        if (connect)
            m_server = nullptr;
        else
            Reset();
        if (action != 2)
            throw;
        QString text = ds.FieldByName(valueField).AsString();
        if (text.trimmed().isEmpty())
            text = defaultText;
        text = ToCrLf(text);
        const QString title = u"%1 \"%2\""_s.arg(caption, ds.FieldByName(nameField).AsString());
        if (m_hooks.scriptForm &&
            m_hooks.scriptForm().EditEventScript(
                title, text, QString::fromUtf8(error.what()) + u"\r\n"_s, connect)) {
            if (!ds.IsEditing())
                ds.Edit();
            ds.FieldByName(valueField).SetValue(text);
            ds.Post();
            if (modified)
                modified();
        }
    }
    return result;
}

bool TScriptHostLink::CompileScripts(TDataSet& ds, const QString& nameField,
                                     const QString& valueField) {
    Reset();
    bool result = true;
    if (!ds.Active() || ds.IsEmpty())
        return result;
    try {
        for (ds.First(); !ds.Eof(); ds.Next())
            result = EditOrCompile(ds, 1, true, valueField, nameField, {}, {}) && result;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        MessageView(u"Проверка скриптов не будет выполнена из-за ошибки подключения к реестру: "
                    u"\r\n"_s +
                        QString::fromUtf8(error.what()),
                    u"Предупреждение"_s, MsgType::Warning);
    }
    return result;
}

} // namespace tessara::columnedit
