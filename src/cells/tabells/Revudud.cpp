#include "cells/tabells/Revudud.h"

#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/PrintCommands.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tessara::cells {
namespace {

QPointer<TTabellsWindow>& ServedWindow() {
    static QPointer<TTabellsWindow> window;
    return window;
}

TTabellsWindow& Window(const QPointer<TTabellsWindow>& window) {
    if (!window)
        throw Exception(u"Главное окно Tabells закрыто"_s);
    return *window;
}

TStream& StreamOf(const Ref<IUnknown>& stream) {
    const Ref<IStream> data = As<IStream>(stream);
    if (!data)
        throw Exception(u"Параметр Stm не является потоком"_s, HResult::InvalidArgument);
    return data->Data();
}

void CloseWithoutAsking(TDocumentWindow& document) {
    document.Document().SetModified(false);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(document.parentWidget()))
        frame->close();
}

} // namespace

TRevudud::TRevudud() : m_window(ServedWindow()) {
    if (m_window)
        m_window->SetDocumentListener(this);
}

TRevudud::~TRevudud() {
    // The window outlives the object: it must not call into it any more.
    if (m_window)
        m_window->RemoveDocumentListener(this);
}

void TRevudud::SetWindow(TTabellsWindow* window) {
    ServedWindow() = window;
}

void TRevudud::Show() {
    TTabellsWindow& window = Window(m_window);
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

void TRevudud::Hide() {
    Window(m_window).hide();
}

void TRevudud::Close() {
    Window(m_window).close();
}

TDocumentWindow& TRevudud::NewDocument() {
    return *Window(m_window).CreateDocument(false);
}

TDocumentWindow* TRevudud::Find(int handle) {
    return Window(m_window).FindDocumentByHandle(static_cast<quint32>(handle));
}

int TRevudud::Load(TDocumentWindow& document, const Ref<IUnknown>& stream, const QString& name) {
    return static_cast<int>(document.LoadFromOleStream(StreamOf(stream), name));
}

int TRevudud::CreateFromStream(const Ref<IUnknown>& stream, const QString& name) {
    return Load(NewDocument(), stream, name);
}

int TRevudud::LoadFromStream(int handle, const Ref<IUnknown>& stream, const QString& name) {
    TDocumentWindow* document = Find(handle);
    return Load(document ? *document : NewDocument(), stream, name);
}

bool TRevudud::CloseRoot(int handle) {
    TDocumentWindow* document = Find(handle);
    if (document)
        CloseWithoutAsking(*document);
    return document;
}

bool TRevudud::PrintRoot(int handle) {
    TDocumentWindow* document = Find(handle);
    if (document)
        Window(m_window).Printing().PrintDocument(*document);
    return document;
}

bool TRevudud::RootValid(int handle) {
    return Find(handle);
}

void TRevudud::CloseAll() {
    TTabellsWindow& window = Window(m_window);
    for (TDocumentWindow* document : window.Documents())
        document->Document().SetModified(false);
    window.Files().CloseAllClick();
}

void TRevudud::Spread() {
    if (QMdiSubWindow* frame = Window(m_window).MdiArea().activeSubWindow())
        frame->showMaximized();
}

void TRevudud::Cascade() {
    Window(m_window).MdiArea().cascadeSubWindows();
}

void TRevudud::Tile() {
    Window(m_window).MdiArea().tileSubWindows();
}

int TRevudud::CreateFromFile(const QString& fileName) {
    return static_cast<int>(NewDocument().LoadFileReturnHandle(fileName));
}

int TRevudud::LoadFromFile(int handle, const QString& fileName) {
    TDocumentWindow* document = Find(handle);
    return static_cast<int>((document ? *document : NewDocument()).LoadFileReturnHandle(fileName));
}

void TRevudud::Recalculate() {
    for (TDocumentWindow* document : Window(m_window).Documents())
        document->Document().Recalculate();
}

int TRevudud::WriteDoc(const Ref<IUnknown>& stream) {
    TStream& data = StreamOf(stream);
    TDocumentWindow* document = Window(m_window).ActiveDocument();
    return document ? static_cast<int>(document->SaveToOleStream(data)) : -1;
}

int TRevudud::ReadDoc(const Ref<IUnknown>& stream, const QString& name) {
    TDocumentWindow* document = Window(m_window).ActiveDocument();
    return Load(document ? *document : NewDocument(), stream, name);
}

int TRevudud::ActiveHandle() {
    const TDocumentWindow* document = Window(m_window).ActiveDocument();
    return document ? static_cast<int>(document->RootHandle()) : -1;
}

namespace {

/// A client whose handler fails is the client's affair: the user's document is not at fault, so
/// the failure is logged and the user works on.
template <class Send>
void Tell(Send send) {
    try {
        send();
    } catch (const Exception& error) {
        AppLog().Error(u"Revudud: "_s + error.Message());
    }
}

} // namespace

void TRevudud::DocumentChanged() {
    Tell([&] { m_events.Fire(&IRevududEvents::OnDocumentChange); });
}

void TRevudud::DocumentMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                               QPoint screen) {
    const int number = button == Qt::RightButton    ? mbsRight
                       : button == Qt::MiddleButton ? mbsMiddle
                                                    : mbsLeft;
    const int shift = (modifiers.testFlag(Qt::ShiftModifier) ? stShift : 0) |
                      (modifiers.testFlag(Qt::AltModifier) ? stAlt : 0) |
                      (modifiers.testFlag(Qt::ControlModifier) ? stCtrl : 0);
    Tell([&] {
        m_events.Fire(&IRevududEvents::OnDocumentMouseUp, number, shift, screen.x(), screen.y());
    });
}

} // namespace tessara::cells
