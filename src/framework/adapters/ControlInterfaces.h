#pragma once

#include "framework/adapters/AdapterInterfaces.h"

// The interfaces of controls, grids, grid columns and image lists.
namespace tessara {

class IControl : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A60}";
    static const TInterfaceInfo& Members();

    virtual Ref<IVCLObject> ParentControl() = 0;
    virtual void SetParentControl(const Ref<IUnknown>& parent) = 0;
    virtual void Show() = 0;
    virtual int ShowModal() = 0;
    virtual void Click() = 0;
    virtual void DblClick() = 0;
    virtual void MouseDown(int button, int shift, int x, int y) = 0;
    /// Close, key and click messages; any other answers 0.
    virtual int Perform(int message, int wParam, int lParam) = 0;
    virtual bool Enabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Invalidate() = 0;
    /// The setters of the alignment, the anchors, the place and the size take what a published
    /// property takes: a number, also as text and in hexadecimal after "$", or a name.
    virtual Variant Align() = 0;
    virtual void SetAlign(const Variant& align) = 0;
    virtual Variant Anchors() = 0;
    virtual void SetAnchors(const Variant& anchors) = 0;
    virtual bool ShowHint() = 0;
    virtual void SetShowHint(bool show) = 0;
    virtual bool Visible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual int Left() = 0;
    virtual void SetLeft(const Variant& left) = 0;
    virtual int Top() = 0;
    virtual void SetTop(const Variant& top) = 0;
    virtual int Width() = 0;
    virtual void SetWidth(const Variant& width) = 0;
    virtual int Height() = 0;
    virtual void SetHeight(const Variant& height) = 0;
    virtual QString Hint() = 0;
    virtual void SetHint(const QString& hint) = 0;
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
};

class IControlEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A61}";
    static const TInterfaceInfo& Members();

    using Sender = const Ref<IDispatch>&;
    virtual void OnClick(Sender sender) = 0;
    virtual void OnDblClick(Sender sender) = 0;
    virtual void OnMouseDown(Sender sender, int button, int shift, int x, int y) = 0;
};

class IImageList : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A70}";
    static const TInterfaceInfo& Members();

    using Any = const Variant&;
    virtual int AddMasked(const Ref<IUnknown>& image, int maskColor) = 0;
    virtual int Add(const Ref<IUnknown>& image, const Ref<IUnknown>& mask) = 0;
    virtual int AddIcon(const Ref<IUnknown>& icon) = 0;
    virtual void AddImages(const Ref<IUnknown>& source) = 0;
    virtual void Assign(const Ref<IUnknown>& source) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Draw(Any canvas, Any x, Any y, Any index) = 0;
    virtual void GetBitmap(int index, const Ref<IUnknown>& stream) = 0;
    virtual void Insert(Any index, Any image, Any mask) = 0;
    virtual void InsertIcon(Any index, Any icon) = 0;
    virtual void InsertMasked(Any index, Any image, Any maskColor) = 0;
    virtual void Move(int curIndex, int newIndex) = 0;
    virtual void Replace(Any index, Any image, Any mask) = 0;
    virtual void ReplaceIcon(Any index, Any icon) = 0;
    virtual void ReplaceMasked(Any index, Any image, Any maskColor) = 0;
};

class IGridColumn;

class ICoolGrid : public Extends<IControl> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A80}";
    static const TInterfaceInfo& Members();

    using Column = Ref<IGridColumn>;
    using Any = const Ref<IUnknown>&;
    virtual void AddAllFields() = 0;
    virtual void BeginLayout() = 0;
    virtual void BeginUpdate() = 0;
    virtual void CancelRecord() = 0;
    virtual bool CanModify(int kind) = 0;
    virtual void ClearBookmarks() = 0;
    virtual void ClearSelection() = 0;
    virtual Column ColumnByName(const QString& name) = 0;
    virtual void CopyRecords() = 0;
    virtual void Customize(int mode) = 0;
    virtual void CutRecords() = 0;
    virtual void DeleteRecords() = 0;
    virtual bool EditorMode() = 0;
    virtual void EndLayout() = 0;
    virtual void EndUpdate() = 0;
    virtual Column FindColumn(const QString& name) = 0;
    virtual void ForBookmarks(bool flag, Any callback, const Variant& data) = 0;
    virtual void ForSelection(bool flag, Any callback, const Variant& data) = 0;
    virtual bool HasSelection() = 0;
    virtual bool HideEditor(bool commit) = 0;
    virtual void InsertRecord() = 0;
    virtual bool IsBookmarkSelected(int handle) = 0;
    virtual bool IsCurrentRecord() = 0;
    virtual void PasteRecords() = 0;
    virtual void PostRecord() = 0;
    virtual void ResetPlaneView() = 0;
    virtual int SelectionCount() = 0;
    virtual void ShowColumns(bool show, const Variant& names) = 0;
    virtual bool ShowEditor(bool select) = 0;
    virtual void UpdateDataList(bool flag) = 0;
    virtual QString State() = 0;
    virtual void SetState(const QString& state) = 0;
    virtual bool UpdatesPending() = 0;
    virtual void SetUpdatesPending(bool pending) = 0;
    virtual int UpdateRecordTypes() = 0;
    virtual void SetUpdateRecordTypes(int types) = 0;
    virtual Column FixedColumn() = 0;
    virtual bool GridFlag() = 0;
    virtual void SetGridFlag(bool flag) = 0;
    virtual Ref<IUnknown> FirstProvider() = 0;
    virtual Ref<IUnknown> SecondProvider() = 0;
    virtual Ref<IField> SelectedField() = 0;
    virtual void SetSelectedField(Any field) = 0;
    virtual Column SelectedColumn() = 0;
    virtual void SetSelectedColumn(Any column) = 0;
    virtual bool EditorActive() = 0;
    virtual Ref<IVCLObject> FirstFont() = 0;
    virtual void SetFirstFont(Any font) = 0;
    virtual int GridByte() = 0;
    virtual void SetGridByte(int value) = 0;
    virtual Ref<IVCLObject> SecondFont() = 0;
    virtual void SetSecondFont(Any font) = 0;
    virtual quint32 TitleColor() = 0;
    virtual void SetTitleColor(quint32 color) = 0;
    virtual bool ReadOnly() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual Ref<IAbstractDataSet> ActiveDataSet() = 0;
    virtual Ref<IAbstractDataSet> DataSet() = 0;
    virtual int Options() = 0;
    virtual void SetOptions(int options) = 0;
    virtual Ref<IVCLObject> DataSource() = 0;
    virtual void SetDataSource(Any source) = 0;
    virtual Column Columns(int index) = 0;
    virtual void SetColumns(int index, Any column) = 0;
    virtual int ColumnCount() = 0;
    virtual Ref<IUnknown> Reserved() = 0;
    virtual void SetReserved(Any value) = 0;
    virtual bool DefaultColumns() = 0;
    virtual void SetDefaultColumns(bool on) = 0;
    virtual Ref<IImageList> RecordImages() = 0;
    virtual void SetRecordImages(Any images) = 0;
    virtual Ref<IImageList> ButtonImages() = 0;
    virtual void SetButtonImages(Any images) = 0;
    virtual QString BookmarkInfo() = 0;
    virtual void SetBookmarkInfo(const QString& text) = 0;
    virtual Ref<IControl> InplaceControl() = 0;
    virtual void SetInplaceControl(Any control) = 0;
    virtual Ref<IVCLObject> Dimensions() = 0;
    virtual void SetDimensions(Any dimensions) = 0;
    virtual int GridByte2() = 0;
    virtual void SetGridByte2(int value) = 0;
    virtual int RowHeight() = 0;
    virtual void SetRowHeight(int size) = 0;
    virtual int TitleSize() = 0;
    virtual void SetTitleSize(int size) = 0;
    virtual int IndicatorSize() = 0;
    virtual void SetIndicatorSize(int size) = 0;
    virtual int MarkerSize() = 0;
    virtual void SetMarkerSize(int size) = 0;
    virtual int ButtonSize() = 0;
    virtual void SetButtonSize(int size) = 0;
    virtual Ref<IControl> FirstControl() = 0;
    virtual void SetFirstControl(Any control) = 0;
    virtual Ref<IControl> SecondControl() = 0;
    virtual void SetSecondControl(Any control) = 0;
    virtual int RecordImagesHandle() = 0;
    virtual void SetRecordImagesHandle(int handle) = 0;
    virtual bool PlaneView() = 0;
    virtual void SetPlaneView(bool on) = 0;
    virtual Column AddColumn(const QString& name, int kind) = 0;
    virtual void ImageMapping(const Variant& values) = 0;
    virtual Column ColumnByFieldName(const QString& fieldName) = 0;
    virtual void ResortColumns() = 0;
    virtual void SelectRange(const Variant& bookmarks) = 0;
    virtual Ref<IStrings> FixedColumns() = 0;
    virtual Ref<IVCLObject> ThirdFont() = 0;
    virtual void SetThirdFont(Any font) = 0;
    virtual quint32 BottomTitleColor() = 0;
    virtual void SetBottomTitleColor(quint32 color) = 0;
    virtual int BottomTitleSize() = 0;
    virtual void SetBottomTitleSize(int size) = 0;
    virtual int FooterSize() = 0;
    virtual void SetFooterSize(int size) = 0;
    virtual Ref<IStaticSet> CopyToStaticSet(const QString& fieldNames) = 0;
    virtual Ref<IStrings> GroupedColumns() = 0;
    virtual void SetGroupedColumns(const Ref<IStrings>& lines) = 0;
    virtual bool GridState() = 0;
    virtual void MapImage(int value, const QString& text) = 0;
    virtual bool RowSelected() = 0;
    virtual void SetRowSelected(bool selected) = 0;
    virtual Variant Aggregate(const Variant& field, const Variant& kind) = 0;
};

class IGridEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A81}";
    static const TInterfaceInfo& Members();

    using Sender = const Ref<IDispatch>&;
    virtual void OnGridNotify(Sender sender) = 0;
    virtual void OnTextQuery(Sender sender, Variant& text) = 0;
    virtual void OnColumnEvent1(Sender sender, const Ref<IDispatch>& column) = 0;
    virtual void OnColumnEvent2(Sender sender, const Ref<IDispatch>& column) = 0;
    virtual void OnKeyMission(Sender sender, int key, Variant& result) = 0;
    virtual void OnNotify(Sender sender, int code) = 0;
    virtual void OnModifyQuery(Sender sender, int code, Variant& allow) = 0;
    virtual void OnCustomize(Sender sender, int value) = 0;
    virtual void OnTextNotify(Sender sender, const QString& text) = 0;
};

class ICoolGrid;

class IGridColumn : public Extends<IVCLObject> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A90}";
    static const TInterfaceInfo& Members();

    virtual void Assign(const Ref<IUnknown>& source) = 0;
    virtual int DefaultAlignment() = 0;
    virtual quint32 DefaultColor() = 0;
    virtual bool DefaultReadOnly() = 0;
    virtual void RestoreDefaults() = 0;
    virtual bool Checkable() = 0;
    virtual bool CheckFieldEditMode(Variant& mode) = 0;
    virtual void SwitchCheckState(bool flag) = 0;
    virtual void Invalidate() = 0;
    virtual int ColumnWord() = 0;
    virtual int ColumnByte() = 0;
    virtual int ColumnMode() = 0;
    virtual void SetColumnMode(int mode) = 0;
    virtual Ref<IGridColumn> RelatedColumn() = 0;
    virtual QString EditText() = 0;
    virtual void SetEditText(const QString& text) = 0;
    virtual Ref<IField> Field() = 0;
    virtual void SetField(const Ref<IUnknown>& field) = 0;
    virtual Ref<ICoolGrid> Grid() = 0;
    virtual bool Selected() = 0;
    virtual void SetSelected(bool selected) = 0;
    virtual QString ViewText() = 0;
    virtual void SetViewText(const QString& text) = 0;
    virtual int ColumnByte2() = 0;
    virtual int Kind() = 0;
    virtual QString Name() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual QString Filter() = 0;
    virtual void SetFilter(const QString& filter) = 0;
};

/// A sink may be connected to a column; the column raises no event through it.
class IColumnEvents : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{9B3E1A40-52C7-4D8E-A1F0-6C2D7E845A91}";
    static const TInterfaceInfo& Members();
};

} // namespace tessara
