#pragma once

#include "columnedit/ScriptServices.h"

#include <functional>
#include <optional>

class QLabel;

/// The editor's tie to the host's script server and the remote registry: handlers and button
/// scripts are compiled and edited there, and in the editor's own dialog when that fails.
namespace tessara::columnedit {

class TFScriptEditForm;

class TScriptHostLink {
public:
    struct THooks {
        /// The local script dialog.
        std::function<TFScriptEditForm&()> scriptForm;
        /// Asks for the connection text of a database registry; nothing when cancelled.
        std::function<std::optional<QString>()> login;
        /// Shows the state of the connection.
        std::function<void(const QString&)> status;
        /// The project whose registry class the settings name.
        std::function<QString()> project;
    };

    explicit TScriptHostLink(THooks hooks);
    ~TScriptHostLink();
    TScriptHostLink(const TScriptHostLink&) = delete;
    TScriptHostLink& operator=(const TScriptHostLink&) = delete;

    /// What the server and the objects of the editor ask for services.
    TStubZorEdit& Services() const { return *m_stub; }

    /// Opens the registry and the server, unless that was done and `reconnect` is false.
    void Connect(bool reconnect);
    /// Forgets what the server compiled.
    void Reset();
    bool Connected() const { return bool(m_server); }

    /// Compiles (`action` 1) or edits (2) the script in `valueField` of the current row of `ds`,
    /// named by `nameField`. A compile error marks the row and answers false. Without a
    /// connection (or when `connect` is false) editing goes to the local dialog and compiling
    /// raises.
    bool EditOrCompile(TDataSet& ds, int action, bool connect, const QString& valueField,
                       const QString& nameField, const QString& defaultText, const QString& caption,
                       const std::function<void()>& modified = {});
    /// Compiles every row; a connection failure warns and does not count as a fault.
    bool CompileScripts(TDataSet& ds, const QString& nameField, const QString& valueField);

private:
    void RunOnServer(TDataSet& ds, int action, const QString& valueField, const QString& nameField,
                     const QString& defaultText, const QString& caption, bool& result);

    THooks m_hooks;
    Ref<IUnknown> m_server;
    Ref<TStubZorEdit> m_stub = MakeRef<TStubZorEdit>();
};

/// The script that a column's button starts from.
QString DefaultButtonScript();

/// The connection text of a database registry, kept for the rest of the process once it worked.
QString& RememberedRegistryConnection();

} // namespace tessara::columnedit
