#include "platform/ui/KeyboardLayout.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tessara {
namespace {

constexpr QStringView RussianKeys = u"ЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
constexpr QStringView LatinKeys = u"`QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.";

/// 0 for any other key.
int LatinKey(int key) {
    const qsizetype index = key < 0xFFFF ? RussianKeys.indexOf(QChar(key).toUpper()) : -1;
    return index < 0 ? 0 : LatinKeys[index].unicode();
}

/// The X key code of the key left of the right Shift on a PC keyboard. A Russian layout puts
/// the full stop there, where the Latin one has the slash.
constexpr quint32 SlashKeyCode = 61;

/// The Latin key in the place of the pressed one; 0 when it is the same.
int LatinKey(const QKeyEvent& key) {
    if (const int latin = LatinKey(key.key()))
        return latin;
    return key.key() == Qt::Key_Period && key.nativeScanCode() == SlashKeyCode ? Qt::Key_Slash : 0;
}

} // namespace

int LatinKeyOf(int key) {
    return LatinKey(key);
}

bool TLatinShortcuts::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int latin = key->modifiers() & Qt::ControlModifier ? LatinKey(*key) : 0;
    if (latin == 0)
        return false;

    // Qt offers a key press that is sent this way to the shortcuts first.
    QKeyEvent translated(type, latin, key->modifiers(), {}, key->isAutoRepeat());
    QCoreApplication::sendEvent(watched, &translated);
    return true;
}

} // namespace tessara
