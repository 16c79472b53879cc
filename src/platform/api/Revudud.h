#pragma once

#include "platform/com/Activation.h"
#include "platform/com/Members.h"
#include "platform/com/Proxy.h"
#include "platform/core/Stream.h"

/// The cell document editor as a server: every client that creates a Revudud object gets a
/// Tabells process of its own, whose windows it fills, shows, prints and reads back. Documents
/// cross whole, as streams in the cell document format. A handle names a document window of that
/// process; -1 names none.
namespace tessara {

inline constexpr Guid CLSID_Revudud = "{6E1A9C30-58D4-4B2F-A7E3-0C94B1D25F70}";

/// The mouse buttons of OnDocumentMouseUp.
enum TMouseButtons { mbsLeft = 0, mbsRight = 1, mbsMiddle = 2 };
/// The keys of OnDocumentMouseUp; a state is their sum.
enum TShiftStates { stShift = 1, stAlt = 2, stCtrl = 4 };

/// What the editor tells its client. Both events come synchronously: the client may call back,
/// and what it does there (such as WriteDoc, which clears the modified mark) decides the next
/// OnDocumentChange.
class IRevududEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6E1A9C31-58D4-4B2F-A7E3-0C94B1D25F70}";

    /// The active document became modified after having been not modified.
    virtual void OnDocumentChange() = 0;
    /// A button was released over a document; the point is on the screen.
    virtual void OnDocumentMouseUp(int button, int shift, int x, int y) = 0;

    static const TInterfaceInfo& Members() {
        using I = IRevududEvents;
        static const auto table = MemberTable<I>({
            Method(1, u"OnDocumentChange", &I::OnDocumentChange),
            Method(2, u"OnDocumentMouseUp", &I::OnDocumentMouseUp, u"Button, Shift, X, Y"),
        });
        return table;
    }
};

class IRevudud : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6E1A9C32-58D4-4B2F-A7E3-0C94B1D25F70}";
    static const TInterfaceInfo& Members();

    /// Shows the main window as it was placed, in front.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Closes the main window as the user would; a program serving a client only hides it.
    virtual void Close() = 0;
    /// A new window with the document of the stream, an IStream; answers its handle. A stream
    /// that cannot be read leaves the new window empty, and raises.
    virtual int CreateFromStream(const Ref<IUnknown>& stream, const QString& name) = 0;
    /// As CreateFromStream, into the window of the handle when there is one.
    virtual int LoadFromStream(int handle, const Ref<IUnknown>& stream, const QString& name) = 0;
    /// Closes the window of the handle without asking; false when there is none.
    virtual bool CloseRoot(int handle) = 0;
    /// Prints the document of the handle; false when there is none.
    virtual bool PrintRoot(int handle) = 0;
    virtual bool RootValid(int handle) = 0;
    /// Closes every window without asking about its document.
    virtual void CloseAll() = 0;
    /// Maximises the active window.
    virtual void Spread() = 0;
    virtual void Cascade() = 0;
    virtual void Tile() = 0;
    /// Does nothing; tells whether the server is alive.
    virtual void Awake() = 0;
    virtual int CreateFromFile(const QString& fileName) = 0;
    virtual int LoadFromFile(int handle, const QString& fileName) = 0;
    /// Recalculates every open document.
    virtual void Recalculate() = 0;
    /// Writes the active document into the stream from its start, and leaves it not modified;
    /// answers its handle, or -1 without an active document.
    virtual int WriteDoc(const Ref<IUnknown>& stream) = 0;
    /// Reads the stream into the active window, or into a new one; answers the handle.
    virtual int ReadDoc(const Ref<IUnknown>& stream, const QString& name) = 0;
    /// The handle of the active document window, -1 without one: a client that handed one
    /// document over tells by it whose change OnDocumentChange reports.
    virtual int ActiveHandle() = 0;
};

inline const TInterfaceInfo& IRevudud::Members() {
    using I = IRevudud;
    static const auto table = MemberTable<I>({
        Method(1, u"Show", &I::Show),
        Method(2, u"Hide", &I::Hide),
        Method(3, u"Close", &I::Close),
        Method(4, u"CreateFromStream", &I::CreateFromStream, u"Stm, Name"),
        Method(5, u"LoadFromStream", &I::LoadFromStream, u"Handle, Stm, Name"),
        Method(6, u"CloseRoot", &I::CloseRoot, u"Handle"),
        Method(7, u"PrintRoot", &I::PrintRoot, u"Handle"),
        Method(8, u"RootValid", &I::RootValid, u"Handle"),
        Method(9, u"CloseAll", &I::CloseAll),
        Method(10, u"Spread", &I::Spread),
        Method(11, u"Cascade", &I::Cascade),
        Method(12, u"Tile", &I::Tile),
        Method(13, u"Awake", &I::Awake),
        Method(14, u"CreateFromFile", &I::CreateFromFile, u"FileName"),
        Method(15, u"LoadFromFile", &I::LoadFromFile, u"Handle, FileName"),
        Method(16, u"Recalculate", &I::Recalculate),
        Method(17, u"WriteDoc", &I::WriteDoc, u"Stm"),
        Method(18, u"ReadDoc", &I::ReadDoc, u"Stm, Name"),
        Method(19, u"ActiveHandle", &I::ActiveHandle),
    });
    return table;
}

class TRevududProxy : public TProxy<IRevudud> {
    using I = IRevudud;
    using S = const QString&;
    using U = const Ref<IUnknown>&;

public:
    void Show() override { Call(&I::Show); }
    void Hide() override { Call(&I::Hide); }
    void Close() override { Call(&I::Close); }
    int CreateFromStream(U a, S b) override { return Call(&I::CreateFromStream, a, b); }
    int LoadFromStream(int a, U b, S c) override { return Call(&I::LoadFromStream, a, b, c); }
    bool CloseRoot(int a) override { return Call(&I::CloseRoot, a); }
    bool PrintRoot(int a) override { return Call(&I::PrintRoot, a); }
    bool RootValid(int a) override { return Call(&I::RootValid, a); }
    void CloseAll() override { Call(&I::CloseAll); }
    void Spread() override { Call(&I::Spread); }
    void Cascade() override { Call(&I::Cascade); }
    void Tile() override { Call(&I::Tile); }
    void Awake() override { Call(&I::Awake); }
    int CreateFromFile(S a) override { return Call(&I::CreateFromFile, a); }
    int LoadFromFile(int a, S b) override { return Call(&I::LoadFromFile, a, b); }
    void Recalculate() override { Call(&I::Recalculate); }
    int WriteDoc(U a) override { return Call(&I::WriteDoc, a); }
    int ReadDoc(U a, S b) override { return Call(&I::ReadDoc, a, b); }
    int ActiveHandle() override { return Call(&I::ActiveHandle); }
};
inline const TRemoteInterface<TRevududProxy> RevududRemoting;

/// The client's side: one server kept for the whole program.
namespace tabells {

/// Never destroyed: at exit the process's end lets the server go, with no call into a peer.
inline Ref<IRevudud>& KeptServer() {
    static auto* server = new Ref<IRevudud>;
    return *server;
}

/// A new server, in a process of its own.
inline Ref<IRevudud> CoTabells() {
    return CreateObject<IRevudud>(CLSID_Revudud, u"Не могу создать Tabells.Revudud"_s);
}

/// Starts the process of the kept server, when there is none yet, and returns at once:
/// GetTabellsServer then takes its object from that process.
inline void StartTabellsServer() {
    if (!KeptServer())
        StartServerOf(CLSID_Revudud);
}

inline void CreateTabellsServer() {
    if (!KeptServer())
        KeptServer() = CoTabells();
}

/// The kept server; one that no longer answers is replaced by a new one.
inline Ref<IRevudud> GetTabellsServer() {
    CreateTabellsServer();
    try {
        KeptServer()->Awake();
    } catch (const Exception&) {
        KeptServer() = CoTabells();
    }
    return KeptServer();
}

/// Lets the kept server go, if any; its process ends unless someone else holds it.
inline void ReleaseTabellsServer() {
    try {
        KeptServer() = nullptr;
    } catch (const Exception&) {
    }
}

} // namespace tabells
} // namespace tessara
