#include "platform/ui/DesktopSession.h"

#include "platform/core/Text.h"

#include <QStringList>
#include <QThread>

#include <array>
#include <memory>

// Xlib comes last: its macros would rename Qt's own members.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessara {
namespace {

/// A Windows language identifier and the XKB layout that types its letters.
struct TLanguageLayout {
    quint16 Language;
    QStringView Layout;
};

constexpr std::array LanguageLayouts{
    TLanguageLayout{0x0409, u"us"}, TLanguageLayout{0x0419, u"ru"}, TLanguageLayout{0x0422, u"ua"},
    TLanguageLayout{0x0423, u"by"}, TLanguageLayout{0x0809, u"gb"}, TLanguageLayout{0x0407, u"de"},
    TLanguageLayout{0x040C, u"fr"}, TLanguageLayout{0x043F, u"kz"},
};

struct TDisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

using TDisplay = std::unique_ptr<Display, TDisplayClose>;

/// A connection to the session's display with the keyboard extension, or null. A server may
/// refuse a connection now and then when they come one after another: that is tried again.
TDisplay SessionDisplay() {
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return {};
    TDisplay display;
    for (int attempt = 0; attempt < 3 && !display; ++attempt) {
        if (attempt > 0)
            QThread::msleep(10);
        int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
        display.reset(XkbOpenDisplay(name.constData(), nullptr, nullptr, &major, &minor, &reason));
        if (!display && reason != XkbOD_ConnectionRefused)
            break;
    }
    return display;
}

/// The bytes of a property of the root window; empty when it is missing or of another type.
QByteArray RootProperty(Display* display, const char* name, Atom type) {
    const Atom property = XInternAtom(display, name, True);
    if (property == 0)
        return {};
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024,
                                          False, type, &actualType, &format, &count, &after, &data);
    QByteArray bytes;
    if (status == Success && data && actualType == type)
        bytes =
            QByteArray(reinterpret_cast<const char*>(data),
                       qsizetype(count) * (format == 32 ? qsizetype(sizeof(long)) : format / 8));
    if (data)
        XFree(data);
    return bytes;
}

QStringList Layouts(Display* display) {
    // Rules, model, layouts, variants and options, each ended by a zero byte.
    const QList<QByteArray> names =
        RootProperty(display, "_XKB_RULES_NAMES", XA_STRING).split('\0');
    if (names.size() < 3 || names[2].isEmpty())
        return {};
    QStringList layouts = QString::fromLatin1(names[2]).split(u',');
    for (QString& layout : layouts)
        layout = layout.trimmed();
    return layouts;
}

/// The group that the keys type in.
int ActiveGroup(Display* display) {
    XkbStateRec state{};
    return XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : -1;
}

} // namespace

QString XkbLayoutOfIdentifier(QStringView identifier) {
    bool ok = false;
    const uint value = identifier.trimmed().toUInt(&ok, 16);
    if (!ok)
        return {};
    for (const TLanguageLayout& entry : LanguageLayouts)
        if (entry.Language == (value & 0xFFFF))
            return entry.Layout.toString();
    return {};
}

QString IdentifierOfXkbLayout(QStringView layout) {
    for (const TLanguageLayout& entry : LanguageLayouts)
        if (entry.Layout == layout)
            return u"%1"_s.arg(entry.Language, 8, 16, QChar(u'0')).toUpper();
    return {};
}

QStringList XkbLayouts() {
    const TDisplay session = SessionDisplay();
    Display* display = session.get();
    return display ? Layouts(display) : QStringList();
}

QString ActiveXkbLayout() {
    const TDisplay session = SessionDisplay();
    Display* display = session.get();
    if (!display)
        return {};
    const QStringList layouts = Layouts(display);
    const int group = ActiveGroup(display);
    // A group past the keymap's, left from an earlier keymap, types in the group it wraps to.
    return group >= 0 && !layouts.isEmpty() ? layouts[group % layouts.size()] : QString();
}

bool LockXkbLayout(QStringView layout) {
    const TDisplay session = SessionDisplay();
    Display* display = session.get();
    if (!display || layout.isEmpty())
        return false;
    // A keyboard has at most four groups.
    const qsizetype group = Layouts(display).indexOf(layout);
    if (group < 0 || group >= XkbNumKbdGroups)
        return false;
    const bool locked = XkbLockGroup(display, XkbUseCoreKbd, uint(group));
    XSync(display, False);
    return locked;
}

bool LockKeyboardLayout(QStringView identifier) {
    return LockXkbLayout(XkbLayoutOfIdentifier(identifier));
}

QString ActiveKeyboardLayout() {
    return IdentifierOfXkbLayout(ActiveXkbLayout());
}

quint64 ActiveDesktopWindow() {
    const TDisplay session = SessionDisplay();
    Display* display = session.get();
    if (!display)
        return 0;
    const QByteArray window = RootProperty(display, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (window.size() < qsizetype(sizeof(long)))
        return 0;
    return quint64(*reinterpret_cast<const unsigned long*>(window.constData()));
}

bool ActivateDesktopWindow(quint64 window) {
    const TDisplay session = SessionDisplay();
    Display* display = session.get();
    if (!display || window == 0)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // Source 2: the user asked for it directly; no time stamp and no window of ours in front.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = 0;
    const Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    return sent != 0;
}

} // namespace tessara
