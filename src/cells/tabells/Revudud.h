#pragma once

#include "cells/tabells/TabellsWindow.h"
#include "platform/api/Revudud.h"
#include "platform/com/ConnectionPoint.h"

#include <QPointer>

namespace tessara::cells {

/// What a client holds of the program: every member acts on the one main window, and the
/// windows it opens stay with that window when the object goes. The newest object hears of the
/// documents and tells its client.
class TRevudud : public TEventedAutoObject<IRevudud>, private IDocumentListener {
public:
    TRevudud();
    ~TRevudud() override;

    /// The window that the objects of this process serve.
    static void SetWindow(TTabellsWindow* window);

    void Show() override;
    void Hide() override;
    void Close() override;
    int CreateFromStream(const Ref<IUnknown>& stream, const QString& name) override;
    int LoadFromStream(int handle, const Ref<IUnknown>& stream, const QString& name) override;
    bool CloseRoot(int handle) override;
    bool PrintRoot(int handle) override;
    bool RootValid(int handle) override;
    void CloseAll() override;
    void Spread() override;
    void Cascade() override;
    void Tile() override;
    void Awake() override {}
    int CreateFromFile(const QString& fileName) override;
    int LoadFromFile(int handle, const QString& fileName) override;
    void Recalculate() override;
    int WriteDoc(const Ref<IUnknown>& stream) override;
    int ReadDoc(const Ref<IUnknown>& stream, const QString& name) override;
    int ActiveHandle() override;

private:
    void DocumentChanged() override;
    void DocumentMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                         QPoint screen) override;

    TDocumentWindow& NewDocument();
    TDocumentWindow* Find(int handle);
    int Load(TDocumentWindow& document, const Ref<IUnknown>& stream, const QString& name);

    TConnectionPoint& m_events = AddConnectionPoint(IRevududEvents::Members());
    /// The window as it was when the object was made; a window that is gone is no window.
    QPointer<TTabellsWindow> m_window;
};

} // namespace tessara::cells
