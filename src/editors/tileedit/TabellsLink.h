#pragma once

#include "platform/api/Revudud.h"
#include "platform/com/Events.h"

#include <functional>

namespace tessara::cells {
class TCellDocument;
}

namespace tessara::tileedit {

/// The sink of the cell editor's document events. A handler's error is shown to the user with
/// the event's number, and the editor is told of success: the fault is not its document's.
class TCellsEvents : public TEventSink {
public:
    TCellsEvents();

    std::function<void()> OnChange;
    std::function<void(int button, int shift, int x, int y)> OnMouseUp;

    /// Its own interfaces, and its dispatch interface for the document events; nothing else.
    void* QueryInterface(const Guid& iid) override;
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) override;
};

/// The cells document of the template, edited in a Tabells of the program's own: sent whole,
/// taken back whole at each change that Tabells reports in the window it was sent to. Another
/// document that the user opens or writes there is not the template's, and stays in Tabells.
class TTabellsLink {
public:
    /// `document` is the cells document of the window; `changed` runs after each take-back.
    TTabellsLink(cells::TCellDocument& document, std::function<void()> changed);
    ~TTabellsLink();
    Q_DISABLE_COPY_MOVE(TTabellsLink)

    /// Takes the program's Tabells and listens to it. A Tabells that cannot be started now is
    /// started again by Send.
    void Connect();
    /// Closes every document of Tabells, opens a copy of this one there and shows it. Nothing
    /// that Tabells reports while it closes the others is taken.
    void Send();
    /// The window's document was replaced: what Tabells shows is no longer it, and none of its
    /// changes is taken until the document is sent again.
    void Forget() {
        m_sent = false;
        m_held = false;
    }
    bool Sent() const { return m_sent; }

    /// Reads the document that was sent into the window's document, when it is the active one
    /// of Tabells; false when another one is.
    bool TakeBack();
    /// Asked at each change that Tabells reports: while the window's document must stay as it
    /// is, it answers true and the change waits for TakeBackHeld.
    std::function<bool()> HoldBack;
    /// Takes back a change that waited, if any; an error is shown as the handler's would be.
    void TakeBackHeld();

private:
    Ref<IRevudud> Server();
    bool SentIsActive();

    cells::TCellDocument& m_document;
    std::function<void()> m_changed;
    Ref<IRevudud> m_server;
    Ref<TCellsEvents> m_sink;
    bool m_connected = false;
    bool m_sent = false;
    /// The Tabells window that holds the document sent.
    int m_handle = -1;
    bool m_held = false;
};

} // namespace tessara::tileedit
