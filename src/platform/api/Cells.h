#pragma once

#include "platform/core/Unknown.h"
#include "platform/core/Variant.h"

namespace tessara {

/// A cell of a cell document, for code outside the cell tree: the spreadsheet export and the
/// converter libraries. A document is handed over as the interface of its root. The interface is
/// valid only while the tree holds the cell. Colours are RGB values with red in the low byte.
///
/// Libraries built apart call the members by their place in the table of virtual functions, so
/// the order below is part of the contract: never reorder, insert or remove a member; only append.
/// Every member raises on failure.
class ICell : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C7E2A15-94B0-4D6F-8E21-5A0B7C9D4E63}";

    /// The items of GetFontProperty.
    enum FontItem { fiName = 1, fiSize = 2, fiColor = 4, fiStyle = 8, fiPitch = 16 };
    /// The bits of GetFontProperty(fiStyle).
    enum FontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    /// Some bits of GetOutLines: whether a side's border is drawn, whether long text breaks into
    /// lines. Bit i stands for the display attribute of ordinal i, 0 to 22.
    enum OutLine {
        olLeft = 1,
        olRight = 2,
        olTop = 4,
        olBottom = 8,
        olStretch = 16,
        olWordBreak = 64,
        olAll = 0x7FFFFF
    };
    /// The sides of GetBorderType and GetBorderColor.
    enum Side { sdLeft, sdRight, sdTop, sdBottom };
    /// What GetBorderType answers; SetBorderType takes the first five.
    enum BorderType { btSolid, btDotted, btDashed, btSolid2, btSolid3, btOther };

    virtual QString GetName() = 0;
    /// The name is cleaned; one that another cell of the document bears is refused.
    virtual void SetName(const QString& name) = 0;
    virtual QString GetFormula() = 0;
    virtual void SetFormula(const QString& formula) = 0;
    /// Empty for a cell with rich text.
    virtual QString GetFormat() = 0;
    virtual void SetFormat(const QString& format) = 0;
    /// The text that the cell shows.
    virtual QString GetText() = 0;
    /// Stores the value.
    virtual void SetText(const QString& text) = 0;

    virtual int GetCellCount() = 0;
    /// Divides the cell into that many children, or joins it into one.
    virtual void SetCellCount(int count) = 0;
    /// Counts from 0; raises for an index off the children.
    virtual Ref<ICell> GetCell(int index) = 0;
    /// A copy of the cell right after it; null for a root and inside a cluster cell.
    virtual Ref<ICell> InsertCellAfter() = 0;
    /// Takes the cell out of its tree. From then on this interface owns the cell, which goes with
    /// its last reference. Answers the cell to select next, or this cell when it had no parent.
    virtual Ref<ICell> Remove(bool adjustNeighbour) = 0;
    /// Masks of OutLine bits.
    virtual void IncludeOutLines(int mask) = 0;
    virtual void ExcludeOutLines(int mask) = 0;
    /// Only a cluster cell has records; elsewhere both do nothing.
    virtual void AppendRecord() = 0;
    virtual void DeleteRecord() = 0;

    /// Null where there is no such cell.
    virtual Ref<ICell> GetParent() = 0;
    virtual Ref<ICell> GetNext() = 0;
    virtual Ref<ICell> GetPrior() = 0;

    virtual int GetWidth() = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetHeight() = 0;
    virtual void SetHeight(int height) = 0;
    /// The offset of the cell along its parent's axis.
    virtual int GetPosition() = 0;
    /// Kept between the neighbours.
    virtual void SetPosition(int position) = 0;
    /// Raises when no cell of the subtree bears the tab.
    virtual Ref<ICell> CellByTab(const QString& tab) = 0;
    /// Null when no cell of the subtree bears the tab.
    virtual Ref<ICell> FindByTab(const QString& tab) = 0;
    /// Makes the cell the selected one of its document.
    virtual void Select() = 0;

    /// The records of the cell's data cluster, and the current one, counting from 0; 0 without.
    virtual int GetRecordIndex() = 0;
    /// Makes the record current in a cluster cell; changes nothing elsewhere.
    virtual void SetRecordIndex(int index) = 0;
    /// The stored value, as the in-place editor shows it.
    virtual QString GetEditValue() = 0;
    /// Stores the value as the in-place editor would, and shows it in an open editor.
    virtual void SetEditValue(const QString& value) = 0;

    /// 0 left, 1 right, 2 centre; other values change nothing.
    virtual int GetHorzAlignment() = 0;
    virtual void SetHorzAlignment(int alignment) = 0;
    /// 0 top, 1 bottom, 2 centre; other values change nothing.
    virtual int GetVertAlignment() = 0;
    virtual void SetVertAlignment(int alignment) = 0;
    virtual int GetTag() = 0;
    virtual void SetTag(int tag) = 0;
    /// 0 when the children lie side by side, 1 when they lie one below the other; other values
    /// change nothing.
    virtual int GetOrientation() = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual int GetOutLines() = 0;
    virtual void SetOutLines(int mask) = 0;
    /// Answers the new child that starts at the position.
    virtual Ref<ICell> SplitAt(int position) = 0;
    virtual int GetColor() = 0;
    virtual void SetColor(int color) = 0;
    /// Null for an item that is none of FontItem.
    virtual Variant GetFontProperty(int item) = 0;
    /// Other items change nothing.
    virtual void SetFontProperty(int item, const Variant& value) = 0;
    virtual QString GetLink() = 0;
    virtual void SetLink(const QString& link) = 0;
    virtual Ref<ICell> GetRoot() = 0;
    /// A value kept under a key, beside the cell's own.
    virtual QString GetTextValue(const QString& key) = 0;
    virtual void SetTextValue(const QString& key, const QString& value) = 0;

    /// The edges in the document's pixels; neighbours share an edge.
    virtual int GetLeft() = 0;
    virtual int GetTop() = 0;
    /// A side outside 0 to 3 is taken as the nearest one.
    virtual int GetBorderType(int side) = 0;
    /// Keeps the colour; btOther and sides outside 0 to 3 change nothing.
    virtual void SetBorderType(int side, int type) = 0;
    /// 0 for a side outside 0 to 3.
    virtual int GetBorderColor(int side) = 0;
    /// Sides outside 0 to 3 change nothing.
    virtual void SetBorderColor(int side, int color) = 0;
    /// Both repaint the control that shows the cell, if any.
    virtual void Repaint(bool erase) = 0;
    virtual void RepaintOwner(bool erase) = 0;
    /// Divides the cell into that many equal children; false when it cannot.
    virtual bool DivideInto(int count) = 0;
    virtual void LoadPicture(const QString& fileName) = 0;
    /// Fits the height to the text; with `exact` it may also shrink.
    virtual void AdjustAutoHeight(bool exact) = 0;
    /// Between the two the document is neither repainted nor told of changes; they pair up.
    virtual void BeginStructureUpdate() = 0;
    virtual void EndStructureUpdate() = 0;

    virtual int GetAggregate() = 0;
    /// The value read as a day number, a number, an integer.
    virtual double GetAsDate() = 0;
    virtual double GetAsFloat() = 0;
    virtual int GetAsInteger() = 0;
    virtual int GetBottom() = 0;
    /// Null for a cell without children.
    virtual Ref<ICell> GetFirstChild() = 0;
    virtual QString GetEditMask() = 0;
    /// The height of a cell whose children lie one below the other, else its width.
    virtual int GetExtent() = 0;
    /// The same as GetFirstChild.
    virtual Ref<ICell> GetFirstCell() = 0;
    /// Whether the document prints the cell at the foot, or at the head, of every page.
    virtual bool IsFooter() = 0;
    virtual bool IsHeader() = 0;
    virtual Ref<ICell> GetLastChild() = 0;
    virtual QString GetMask() = 0;
    virtual int GetOutType() = 0;
    virtual int GetRecordCount() = 0;
    /// The choices as comma text.
    virtual QString GetPickList() = 0;
    virtual int GetRight() = 0;
    virtual int GetSelectionState() = 0;
    /// Whether a picture is stretched to the cell.
    virtual bool GetStretch() = 0;
    virtual QString GetTab() = 0;
    virtual QString GetTitle() = 0;
    virtual void SetAggregate(int aggregate) = 0;
    virtual void SetAsDate(double value) = 0;
    virtual void SetAsFloat(double value) = 0;
    virtual void SetAsInteger(int value) = 0;
    virtual void SetEditMask(const QString& mask) = 0;
    virtual void SetMask(const QString& mask) = 0;
    virtual void SetOutType(int type) = 0;
    virtual void SetPickList(const QString& commaText) = 0;
    virtual void SetSelectionState(int state) = 0;
    virtual void SetStretch(bool stretch) = 0;
    virtual void SetTab(const QString& tab) = 0;
    virtual void SetTitle(const QString& title) = 0;
};

/// The named documents that a report of the cell editor carries besides the one it prints. The
/// report's owner keeps the report alive; references to this interface do not.
class ICellResources : public Extends<IUnknown> {
public:
    static constexpr Guid Iid = "{3C7E2A16-94B0-4D6F-8E21-5A0B7C9D4E63}";

    /// In the order of the names.
    virtual QStringList Names() = 0;
    /// Reads the file into the document of that name, made when there is none; an empty file
    /// name reads nothing. Raises for a file that is missing or cannot be read.
    virtual void LoadResourceDocument(const QString& name, const QString& fileName) = 0;
    /// Replaces the documents with those of a package file; an empty name does nothing.
    virtual void LoadResourcePackage(const QString& fileName) = 0;
    /// Writes every document into a package file, created or replaced.
    virtual void SaveResourcePackage(const QString& fileName) = 0;
};

/// What a converter library exports under the export name of its settings entry: it writes the
/// document of `root` into the file, which it creates or replaces, and raises Exception with a
/// Russian text when it cannot. `fileName` ends with a zero. Declare it `extern "C"`.
using TCellExportProc = void(ICell* root, const char16_t* fileName);

} // namespace tessara
