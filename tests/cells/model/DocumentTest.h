#pragma once

#include "cells/support/CellBuilding.h"
#include "support/Sandbox.h"

namespace tessara::cells::test {

using namespace tessara::test;
using testing::ElementsAre;

inline constexpr QStringView InCluster = u"входит в кластер данных";

/// A document of three rows of three cells.
class DocumentTest : public testing::Test {
protected:
    DocumentTest() {
        MakeGrid(document, 3, 3);
        document.SetModified(false);
    }
    ~DocumentTest() override {
        SetAutoNaming(false);
        SetPageState({});
    }

    TCell& Row(int row) { return document.Root().CellByIndex(row); }
    TCell& Cell(int row, int column) { return At(document, row, column); }
    void Reopen() { document.LoadFromStream(document.SaveToStream()); }

    TCellDocument document;
};

} // namespace tessara::cells::test
