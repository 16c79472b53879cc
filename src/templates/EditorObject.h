#pragma once

#include "platform/api/FixedEdit.h"
#include "platform/com/ComObject.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace tessara {
class TComServer;
class TLocalServer;
} // namespace tessara

namespace tessara::templates {

/// What the editor object needs of the program's main window.
class IModuleWindow {
public:
    virtual ~IModuleWindow() = default;

    /// Takes the module's template into the window; null lets the current module go and closes
    /// its pages. False when the user cancelled the save question and the old module stays.
    virtual bool AttachModule(const Ref<ITemplatesTextModule>& module) = 0;
    /// Never true while the module is read-only.
    virtual void SetModuleModified(bool value) = 0;
    /// Lets the module go but keeps a modified template's pages and its modified mark, with no
    /// file name, so that closing offers to save them to a file. False, with nothing changed,
    /// when the template is not modified.
    virtual bool KeepPagesWithoutModule() = 0;
    /// Offers a modified module's template for saving into the module, with Yes, No and Cancel;
    /// false when the user cancelled. Nothing is closed.
    virtual bool QueryCloseModule() = 0;
};

/// The object through which a host program edits a template that it keeps as text: Exec shows
/// the main window with the module's template, and letting the object go closes the pages
/// without a question. Both run only while the program is in its main loop with no dialog open
/// and no call of its own waiting, so that no page window is deleted under a dialog or a save: a
/// release waits for that, an Exec is refused.
class TCustomEditorObj : public TAutoObject<IFixedEdit> {
public:
    TCustomEditorObj();
    ~TCustomEditorObj() override;

    void Exec(const Ref<ITemplatesTextModule>& templateModule) override;
    bool QueryClose() override;

    /// The window that the objects of this process serve; the program sets it at start.
    static void SetWindow(QWidget* window, IModuleWindow* link);
    /// Whether a host holds an object of this process: the main window then only hides on
    /// closing, and the process ends when the host lets the object go.
    static bool HostHolds();
    /// The last object is gone. Once its release has run, `end` is called, unless the pages of a
    /// host that ended were kept: then the process lives on as the user's, and ends when its
    /// window closes.
    static void WhenReleased(std::function<void()> end);
    /// Whether the program could take a call now: it is in its main loop with no dialog open, and
    /// waits for no reply of another process and for no macro.
    static bool Idle();
    /// Runs what waited for the program to become idle; tests call it.
    static void RunPending();

private:
    static void LetGo(const Ref<ITemplatesTextModule>& module);

    /// The module of the last Exec that the window took.
    Ref<ITemplatesTextModule> m_module;
};

/// Starts an editor program's local server over its main window, which owns the server: the
/// window is the one the editor objects serve, a window started for a host stays hidden until the
/// host's first Exec, and the program ends once the host has let its object go.
TLocalServer& ServeEditorWindow(TComServer& classes, const QStringList& arguments, QWidget& window,
                                IModuleWindow& link);

} // namespace tessara::templates
