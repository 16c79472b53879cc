#pragma once

#include "cells/support/CellBuilding.h"
#include "cells/tabells/CellCommands.h"
#include "cells/tabells/DocumentWindow.h"
#include "cells/tabells/FileCommands.h"
#include "cells/tabells/TabellsWindow.h"
#include "support/WindowTest.h"

namespace tessara::cells::test {

using namespace tessara::test;

/// A shown main window, as a user starts it.
class TabellsTest : public WindowTest {
protected:
    TabellsTest() {
        window = std::make_unique<TTabellsWindow>();
        Activate(*window);
    }
    ~TabellsTest() override {
        dialogs.CancelAll();
        window.reset();
    }

    TDocumentWindow& NewDocument() {
        Trigger(*window, u"mi_Create");
        Settle();
        return *window->ActiveDocument();
    }
    TCellControl& Control() { return *window->ActiveCellControl(); }
    TCellDocument& Document() { return Control().Document(); }

    std::unique_ptr<TTabellsWindow> window;
};

} // namespace tessara::cells::test
