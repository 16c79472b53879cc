#include "cells/model/CellInterface.h"

#include "cells/model/Cell.h"
#include "cells/model/CellBorder.h"
#include "cells/model/CellDocument.h"
#include "cells/model/CellLayout.h"
#include "cells/model/CellRecords.h"
#include "cells/model/CellStructure.h"
#include "cells/model/CellValues.h"
#include "cells/model/Root.h"
#include "platform/core/Text.h"

#include <algorithm>

namespace tessara::cells {
namespace {

int RgbOf(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

QColor ColorOfRgb(int rgb) {
    return QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF);
}

Ref<ICell> InterfaceOrNull(TCell* cell) {
    return cell ? CellInterface(*cell) : nullptr;
}

std::optional<TBorderSide> SideOf(int side) {
    if (side < 0 || side > 3)
        return std::nullopt;
    return static_cast<TBorderSide>(side);
}

/// The interface of one cell. It refers to a cell of a tree, or owns one that Remove took out.
class TCellInterface : public TInterfacedObject<ICell> {
public:
    explicit TCellInterface(TCell& cell) : m_cell(&cell) {}

    /// Libraries built apart ask for this interface only; even IUnknown is refused.
    void* QueryInterface(const Guid& iid) override {
        return iid == ICell::Iid ? static_cast<ICell*>(this) : nullptr;
    }

    QString GetName() override { return Cell().Name(); }
    void SetName(const QString& name) override { Cell().SetName(name); }
    QString GetFormula() override { return Cell().Formula(); }
    void SetFormula(const QString& formula) override { Cell().SetFormula(formula); }
    QString GetFormat() override { return Cell().Format(); }
    void SetFormat(const QString& format) override { Cell().SetFormat(format); }
    QString GetText() override { return cells::GetText(Cell()); }
    void SetText(const QString& text) override { cells::SetText(Cell(), text); }

    int GetCellCount() override { return Cell().CellCount(); }
    void SetCellCount(int count) override { Cell().SetCellCount(count); }
    Ref<ICell> GetCell(int index) override { return CellInterface(Cell().CellByIndex(index)); }
    Ref<ICell> InsertCellAfter() override {
        return InterfaceOrNull(cells::InsertCellAfter(Cell()));
    }
    Ref<ICell> Remove(bool adjustNeighbour) override {
        TRemoval removal = cells::Remove(Cell(), adjustNeighbour);
        if (removal.Removed)
            m_owned = std::move(removal.Removed);
        return InterfaceOrNull(removal.Next);
    }
    void IncludeOutLines(int mask) override { Cell().IncludeOutLines(OutLinesOf(mask)); }
    void ExcludeOutLines(int mask) override { Cell().ExcludeOutLines(OutLinesOf(mask)); }
    void AppendRecord() override {
        if (Cell().Records.Cluster)
            cells::AppendRecord(Cell());
    }
    void DeleteRecord() override { cells::DeleteRecord(Cell()); }

    Ref<ICell> GetParent() override { return InterfaceOrNull(Cell().Parent()); }
    Ref<ICell> GetNext() override { return InterfaceOrNull(Cell().NextSibling()); }
    Ref<ICell> GetPrior() override { return InterfaceOrNull(Cell().PrevSibling()); }

    int GetWidth() override { return Cell().Width(); }
    void SetWidth(int width) override { Cell().SetWidth(width); }
    int GetHeight() override { return Cell().Height(); }
    void SetHeight(int height) override { Cell().SetHeight(height); }
    int GetPosition() override { return Cell().Position(); }
    void SetPosition(int position) override { cells::SetPosition(Cell(), position); }
    Ref<ICell> CellByTab(const QString& tab) override {
        return CellInterface(Cell().CellByTab(tab));
    }
    Ref<ICell> FindByTab(const QString& tab) override {
        return InterfaceOrNull(Cell().FindByTab(tab));
    }
    void Select() override { Cell().Select(); }

    int GetRecordIndex() override { return GetRecNo(Cell()); }
    void SetRecordIndex(int index) override { GotoRecord(Cell(), index); }
    QString GetEditValue() override { return cells::GetEditValue(Cell()); }
    void SetEditValue(const QString& value) override { SetTextFromEditor(Cell(), value); }

    int GetHorzAlignment() override { return Cell().HorzAlignment(); }
    void SetHorzAlignment(int alignment) override {
        if (alignment >= haLeft && alignment <= haCenter)
            Cell().SetHorzAlignment(static_cast<THorzAlignment>(alignment));
    }
    int GetVertAlignment() override { return Cell().VertAlignment(); }
    void SetVertAlignment(int alignment) override {
        if (alignment >= vaTop && alignment <= vaCenter)
            Cell().SetVertAlignment(static_cast<TVertAlignment>(alignment));
    }
    int GetTag() override { return Cell().Tag(); }
    void SetTag(int tag) override { Cell().SetTag(tag); }
    int GetOrientation() override { return Cell().Orientation() == coVertical ? 1 : 0; }
    void SetOrientation(int orientation) override {
        if (orientation == 0 || orientation == 1)
            Cell().SetOrientation(orientation == 1 ? coVertical : coHorizontal);
    }
    int GetOutLines() override { return static_cast<int>(Cell().OutLines().toInt() & olAll); }
    void SetOutLines(int mask) override { Cell().SetOutLines(OutLinesOf(mask)); }
    Ref<ICell> SplitAt(int position) override {
        return CellInterface(cells::SplitAt(Cell(), position));
    }
    int GetColor() override { return RgbOf(Cell().Color()); }
    void SetColor(int color) override { Cell().SetColor(ColorOfRgb(color)); }
    Variant GetFontProperty(int item) override;
    void SetFontProperty(int item, const Variant& value) override;
    QString GetLink() override { return Cell().Link(); }
    void SetLink(const QString& link) override { Cell().SetLink(link); }
    Ref<ICell> GetRoot() override {
        TRoot* root = Cell().Root();
        return root ? CellInterface(*root) : nullptr;
    }
    QString GetTextValue(const QString& key) override { return cells::GetTextValue(Cell(), key); }
    void SetTextValue(const QString& key, const QString& value) override {
        cells::SetTextValue(Cell(), key, value);
    }

    int GetLeft() override { return Cell().Edges().left(); }
    int GetTop() override { return Cell().Edges().top(); }
    int GetBorderType(int side) override {
        return Cell().Borders()[static_cast<size_t>(std::clamp(side, 0, 3))].Type();
    }
    void SetBorderType(int side, int type) override {
        const std::optional<TBorderSide> which = SideOf(side);
        if (!which || type < btSolid || type >= btOther)
            return;
        TCellBorder border = Cell().Borders()[*which];
        border.SetType(static_cast<TBorderType>(type));
        Cell().SetBorder(*which, border);
    }
    int GetBorderColor(int side) override {
        const std::optional<TBorderSide> which = SideOf(side);
        return which ? RgbOf(Cell().Borders()[*which].Color) : 0;
    }
    void SetBorderColor(int side, int color) override {
        const std::optional<TBorderSide> which = SideOf(side);
        if (!which)
            return;
        TCellBorder border = Cell().Borders()[*which];
        border.Color = ColorOfRgb(color);
        Cell().SetBorder(*which, border);
    }
    void Repaint(bool) override { RepaintControl(); }
    void RepaintOwner(bool) override { RepaintControl(); }
    bool DivideInto(int count) override { return cells::DivideInto(Cell(), count); }
    void LoadPicture(const QString& fileName) override { Cell().LoadPicture(fileName); }
    void AdjustAutoHeight(bool exact) override { cells::AdjustAutoHeight(Cell(), exact); }
    void BeginStructureUpdate() override {
        if (TCellDocument* document = Cell().FindDocument()) {
            document->BeginUpdate();
            ++m_updates;
        }
    }
    void EndStructureUpdate() override {
        TCellDocument* document = Cell().FindDocument();
        if (document && m_updates > 0) {
            --m_updates;
            document->EndUpdate();
        }
    }

    int GetAggregate() override { return Cell().Aggregate(); }
    double GetAsDate() override { return AsDate(Cell()); }
    double GetAsFloat() override { return AsFloat(Cell()); }
    int GetAsInteger() override { return AsInteger(Cell()); }
    int GetBottom() override { return Cell().Edges().bottom(); }
    Ref<ICell> GetFirstChild() override { return InterfaceOrNull(Cell().FirstChild()); }
    QString GetEditMask() override { return Cell().EditMask(); }
    int GetExtent() override {
        return Cell().Orientation() == coVertical ? Cell().Height() : Cell().Width();
    }
    Ref<ICell> GetFirstCell() override { return GetFirstChild(); }
    bool IsFooter() override {
        const TCellDocument* document = Cell().FindDocument();
        return document && document->IsFooterCell(Cell());
    }
    bool IsHeader() override {
        const TCellDocument* document = Cell().FindDocument();
        return document && document->IsHeaderCell(Cell());
    }
    Ref<ICell> GetLastChild() override { return InterfaceOrNull(Cell().LastChild()); }
    QString GetMask() override { return Cell().Mask(); }
    int GetOutType() override { return Cell().OutType(); }
    int GetRecordCount() override { return cells::GetRecordCount(Cell()); }
    QString GetPickList() override { return ToCommaText(Cell().PickList()); }
    int GetRight() override { return Cell().Edges().right(); }
    int GetSelectionState() override { return Cell().SelectionState(); }
    bool GetStretch() override { return Cell().HasOutLine(cells::olStretch); }
    QString GetTab() override { return Cell().Tab(); }
    QString GetTitle() override { return Cell().Title(); }
    void SetAggregate(int aggregate) override {
        if (aggregate >= agNone && aggregate <= agCntChild)
            Cell().SetAggregate(static_cast<TCellAggregate>(aggregate));
    }
    void SetAsDate(double value) override { cells::SetAsDate(Cell(), value); }
    void SetAsFloat(double value) override { cells::SetAsFloat(Cell(), value); }
    void SetAsInteger(int value) override { cells::SetAsInteger(Cell(), value); }
    void SetEditMask(const QString& mask) override { Cell().SetEditMask(mask); }
    void SetMask(const QString& mask) override { Cell().SetMask(mask); }
    void SetOutType(int type) override {
        if (type >= 0 && type <= otCalcMoneyDot)
            Cell().SetOutType(static_cast<TCellOutType>(type));
    }
    void SetPickList(const QString& commaText) override {
        Cell().SetPickList(FromCommaText(commaText));
    }
    void SetSelectionState(int state) override {
        if (state >= ssNone && state <= ssEditing)
            Cell().SetSelectionState(static_cast<TSelectionState>(state));
    }
    void SetStretch(bool stretch) override {
        if (stretch)
            Cell().IncludeOutLines(cells::olStretch);
        else
            Cell().ExcludeOutLines(cells::olStretch);
    }
    void SetTab(const QString& tab) override { Cell().SetTab(tab); }
    void SetTitle(const QString& title) override { Cell().SetTitle(title); }

private:
    TCell& Cell() const { return *m_cell; }

    static TCellOutLines OutLinesOf(int mask) {
        return TCellOutLines::fromInt(static_cast<quint32>(mask) & olAll);
    }

    void RepaintControl() {
        const TCellDocument* document = Cell().FindDocument();
        if (document && document->View())
            document->View()->DocumentChanged();
    }

    TCell* m_cell;
    /// The cell once Remove took it out of its tree.
    std::unique_ptr<TCell> m_owned;
    /// The structure updates begun here and not yet ended.
    int m_updates = 0;
};

Variant TCellInterface::GetFontProperty(int item) {
    const TCellFont& font = Cell().Font();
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

void TCellInterface::SetFontProperty(int item, const Variant& value) {
    switch (item) {
    case fiName:
        Cell().EditFont([&](TCellFont& font) { font.Name = value.ToString(); });
        break;
    case fiSize:
        Cell().EditFont([&](TCellFont& font) { font.Size = value.ToInt(); });
        break;
    case fiColor:
        Cell().EditFont([&](TCellFont& font) { font.Color = ColorOfRgb(value.ToInt()); });
        break;
    case fiStyle:
        Cell().EditFont([&](TCellFont& font) {
            font.Style = TFontStyles::fromInt(static_cast<quint8>(value.ToInt() & 0xF));
        });
        break;
    case fiPitch:
        if (const int pitch = value.ToInt(); pitch >= fpDefault && pitch <= fpFixed)
            Cell().EditFont([&](TCellFont& font) { font.Pitch = static_cast<TFontPitch>(pitch); });
        break;
    default:
        break;
    }
}

} // namespace

Ref<ICell> CellInterface(TCell& cell) {
    return MakeRef<TCellInterface>(cell);
}

} // namespace tessara::cells
