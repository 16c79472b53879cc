#include "editors/tileedit/TabellsLink.h"

#include "cells/model/CellDocument.h"
#include "framework/model/EventPoints.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Stream.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

namespace tessara::tileedit {
namespace {

void ShowHandlerError(const std::exception& error, DispId id) {
    ShowMessageBox(u"Ошибка в обработчике (Cells):\r\n"_s + ErrorText(error) +
                   u"\r\nКод события : "_s + QString::number(id));
}

/// The number of the document change event.
constexpr DispId DocumentChange = 1;

} // namespace

TCellsEvents::TCellsEvents() {
    On(DocumentChange, [this](std::span<Variant>) {
        if (OnChange)
            OnChange();
        return Variant();
    });
    On(2, [this](std::span<Variant> arguments) {
        if (OnMouseUp) {
            const auto at = [&](std::size_t i) {
                return i < arguments.size() ? arguments[i].ToInt() : 0;
            };
            OnMouseUp(at(0), at(1), at(2), at(3));
        }
        return Variant();
    });
}

void* TCellsEvents::QueryInterface(const Guid& iid) {
    if (void* own = TEventSink::QueryInterface(iid))
        return own;
    return iid == IRevududEvents::Iid ? static_cast<IDispatch*>(this) : nullptr;
}

Variant TCellsEvents::Invoke(DispId id, InvokeKind kind, std::span<Variant> arguments) {
    try {
        TEventSink::Invoke(id, kind, arguments);
    } catch (const std::exception& error) {
        ShowHandlerError(error, id);
    }
    return {};
}

TTabellsLink::TTabellsLink(cells::TCellDocument& document, std::function<void()> changed)
    : m_document(document), m_changed(std::move(changed)), m_sink(MakeRef<TCellsEvents>()) {
    m_sink->OnChange = [this] {
        if (!m_sent || !SentIsActive())
            return;
        if (HoldBack && HoldBack())
            m_held = true;
        else
            TakeBack();
    };
}

TTabellsLink::~TTabellsLink() {
    if (!m_server)
        return;
    try {
        DisconnectEvents(m_server, IRevududEvents::Iid);
    } catch (const Exception&) {
        // A Tabells that has gone took its connections with it.
    }
    m_server = nullptr;
    tabells::ReleaseTabellsServer();
}

Ref<IRevudud> TTabellsLink::Server() {
    const Ref<IRevudud> server = tabells::GetTabellsServer();
    if (server != m_server || !m_connected) {
        // A Tabells that stopped answering was replaced by a new one, which needs the sink too.
        m_server = server;
        m_connected = false;
        ConnectEvents(m_server, m_sink, IRevududEvents::Iid);
        m_connected = true;
    }
    return m_server;
}

void TTabellsLink::Connect() {
    try {
        Server();
    } catch (const Exception& error) {
        AppLog().Error(error.Message());
    }
}

void TTabellsLink::Send() {
    const Ref<IRevudud> server = Server();
    const Ref<IStream> stream = MakeStream(m_document.SaveToStream());
    // Tabells may ask about its other documents while it closes them, and report their changes
    // meanwhile: none of them is the template's.
    Forget();
    server->CloseAll();
    // A document that the user kept open there is not overwritten: this one gets a window of
    // its own.
    m_handle = server->ActiveHandle() < 0 ? server->ReadDoc(stream, {})
                                          : server->CreateFromStream(stream, {});
    m_sent = true;
    server->Show();
}

void TTabellsLink::TakeBackHeld() {
    if (!std::exchange(m_held, false) || !m_sent)
        return;
    try {
        TakeBack();
    } catch (const std::exception& error) {
        ShowHandlerError(error, DocumentChange);
    }
}

bool TTabellsLink::SentIsActive() {
    return m_server->ActiveHandle() == m_handle;
}

bool TTabellsLink::TakeBack() {
    // Writing a document clears its modified mark in Tabells: another one is left alone.
    if (!SentIsActive())
        return false;
    const Ref<IStream> stream = MakeStream();
    m_server->WriteDoc(stream);
    stream->Data().Seek(0);
    m_document.LoadFromStream(stream->Data().Bytes());
    if (m_changed)
        m_changed();
    return true;
}

} // namespace tessara::tileedit
