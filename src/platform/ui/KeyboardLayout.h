#pragma once

#include <QObject>

namespace tessara {

/// The Latin key that lies where a Russian letter does, such as Qt::Key_S for "Ы"; 0 for any
/// other key.
int LatinKeyOf(int key);

/// An application-wide filter that turns Ctrl with a Russian letter into Ctrl with the Latin key
/// in the same place, for shortcuts and for key handlers alike. Where no Latin layout is
/// configured, Qt reports Ctrl+S as Ctrl+Ы, and Ctrl+/ as Ctrl with the full stop that a Russian
/// layout has on that key.
class TLatinShortcuts : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tessara
