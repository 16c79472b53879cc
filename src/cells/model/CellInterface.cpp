#include "cells/model/CellInterface.h"

#include "cells/model/Cell.h"
#include "cells/model/CellBorder.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellValues.h"

#include <algorithm>

namespace tessara::cells {
namespace {

int RgbOf(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

class TCellInterface : public TInterfacedObject<ICell> {
public:
    explicit TCellInterface(TCell& cell) : m_cell(cell) {}

    /// Libraries built apart ask for this interface only; even IUnknown is refused.
    void* QueryInterface(const Guid& iid) override {
        return iid == ICell::Iid ? static_cast<ICell*>(this) : nullptr;
    }

    QString GetName() override { return m_cell.Name(); }
    QString GetText() override { return cells::GetText(m_cell); }
    QString GetEditValue() override { return cells::GetEditValue(m_cell); }

    int GetCellCount() override { return m_cell.CellCount(); }
    Ref<ICell> GetCell(int index) override { return CellInterface(m_cell.CellByIndex(index)); }
    Ref<ICell> GetFirstChild() override {
        TCell* child = m_cell.FirstChild();
        return child ? CellInterface(*child) : nullptr;
    }

    int GetOrientation() override { return m_cell.Orientation() == coVertical ? 1 : 0; }
    int GetWidth() override { return m_cell.Width(); }
    int GetHeight() override { return m_cell.Height(); }
    int GetLeft() override { return m_cell.Edges().left(); }
    int GetTop() override { return m_cell.Edges().top(); }
    int GetRight() override { return m_cell.Edges().right(); }
    int GetBottom() override { return m_cell.Edges().bottom(); }

    int GetRecordCount() override { return cells::GetRecordCount(m_cell); }
    int GetRecordIndex() override { return GetRecNo(m_cell); }
    void SetRecordIndex(int index) override { GotoRecord(m_cell, index); }

    int GetHorzAlignment() override { return m_cell.HorzAlignment(); }
    int GetVertAlignment() override { return m_cell.VertAlignment(); }
    int GetOutLines() override { return static_cast<int>(m_cell.OutLines().toInt() & 0x7FFFFF); }
    int GetColor() override { return RgbOf(m_cell.Color()); }

    Variant GetFontProperty(int item) override {
        const TCellFont& font = m_cell.Font();
        switch (item) {
        case fiName:
            return font.Name;
        case fiSize:
            return font.Size;
        case fiColor:
            return RgbOf(font.Color);
        case fiStyle:
            return static_cast<int>(font.Style.toInt());
        case fiPitch:
            return static_cast<int>(font.Pitch);
        default:
            return Variant::Null();
        }
    }

    int GetBorderType(int side) override {
        return m_cell.Borders()[static_cast<size_t>(std::clamp(side, 0, 3))].Type();
    }
    int GetBorderColor(int side) override {
        return side >= 0 && side <= 3 ? RgbOf(m_cell.Borders()[static_cast<size_t>(side)].Color)
                                      : 0;
    }

private:
    TCell& m_cell;
};

} // namespace

Ref<ICell> CellInterface(TCell& cell) {
    return MakeRef<TCellInterface>(cell);
}

} // namespace tessara::cells
