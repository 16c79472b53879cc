#pragma once

#include "debugger/window/DebugEditor.h"

#include <QDialog>

namespace tessara::debugger {

/// Where the program is kept, who made and changed it, and when.
class TfmProperties : public QDialog {
public:
    TfmProperties(const TProgramProperties& properties, const QString& caption, QWidget* parent);
};

} // namespace tessara::debugger
