#pragma once

#include "platform/core/Unknown.h"
#include "platform/core/Variant.h"

namespace tessara {

/// A cell of a cell document, for code outside the cell tree: the spreadsheet export and the
/// converter libraries. A document is handed over as the interface of its root. The interface is
/// valid only while the tree holds the cell. Colours are RGB values with red in the low byte.
class ICell : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C7E2A15-94B0-4D6F-8E21-5A0B7C9D4E63}";

    /// The items of GetFontProperty.
    enum FontItem { fiName = 1, fiSize = 2, fiColor = 4, fiStyle = 8, fiPitch = 16 };
    /// The bits of GetFontProperty(fiStyle).
    enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    /// The bits of GetOutLines that say whether a side's border is drawn, and whether long text
    /// breaks into lines.
    enum OutLine { olLeft = 1, olRight = 2, olTop = 4, olBottom = 8, olWordBreak = 64 };
    /// The sides of GetBorderType and GetBorderColor.
    enum Side { sdLeft, sdRight, sdTop, sdBottom };
    /// What GetBorderType answers.
    enum BorderType { btSolid, btDotted, btDashed, btSolid2, btSolid3, btOther };

    virtual QString GetName() = 0;
    /// The text that the cell shows.
    virtual QString GetText() = 0;
    /// The stored value, as the in-place editor shows it.
    virtual QString GetEditValue() = 0;

    virtual int GetCellCount() = 0;
    /// Counts from 0; raises for an index off the children.
    virtual Ref<ICell> GetCell(int index) = 0;
    /// Null for a cell without children.
    virtual Ref<ICell> GetFirstChild() = 0;

    /// 0 when the children lie side by side, 1 when they lie one below the other.
    virtual int GetOrientation() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    /// The edges in the document's pixels; neighbours share an edge.
    virtual int GetLeft() = 0;
    virtual int GetTop() = 0;
    virtual int GetRight() = 0;
    virtual int GetBottom() = 0;

    /// The records of the cell's data cluster, and the current one, counting from 0; 0 without.
    virtual int GetRecordCount() = 0;
    virtual int GetRecordIndex() = 0;
    /// Makes the record current in a cluster cell; changes nothing elsewhere.
    virtual void SetRecordIndex(int index) = 0;

    /// 0 left, 1 right, 2 centre.
    virtual int GetHorzAlignment() = 0;
    /// 0 top, 1 bottom, 2 centre.
    virtual int GetVertAlignment() = 0;
    virtual int GetOutLines() = 0;
    virtual int GetColor() = 0;
    /// Null for an item that is none of FontItem.
    virtual Variant GetFontProperty(int item) = 0;
    /// A side outside 0 to 3 is taken as the nearest one.
    virtual int GetBorderType(int side) = 0;
    /// 0 for a side outside 0 to 3.
    virtual int GetBorderColor(int side) = 0;
};

} // namespace tessara
