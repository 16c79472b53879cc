#pragma once

#include "framework/adapters/ControlAdapter.h"
#include "framework/adapters/GridParts.h"

namespace tessara {

/// A grid for scripts: a control with columns, selections, aggregates and nine events.
class TCoolGridAdapter : public Automates<TControlAdapter, ICoolGrid> {
public:
    TCoolGridAdapter();
    ~TCoolGridAdapter() override;

    void AddAllFields() override { Grid().Columns().AddAllFields(); }
    void BeginLayout() override { Grid().BeginUpdate(); }
    void BeginUpdate() override { Grid().BeginUpdate(); }
    void CancelRecord() override { Grid().Records().CancelRecord(); }
    bool CanModify(int kind) override;
    void ClearBookmarks() override { Grid().Bookmarks().Clear(); }
    void ClearSelection() override { Grid().Selection().Clear(); }
    Column ColumnByName(const QString& name) override;
    void CopyRecords() override;
    void Customize(int mode) override;
    void CutRecords() override;
    void DeleteRecords() override { Grid().Records().DeleteRecords(false); }
    bool EditorMode() override { return Grid().Editor().IsOpen(); }
    void EndLayout() override { Grid().EndUpdate(); }
    void EndUpdate() override { Grid().EndUpdate(); }
    Column FindColumn(const QString& name) override;
    void ForBookmarks(bool flag, Any callback, const Variant& data) override;
    void ForSelection(bool flag, Any callback, const Variant& data) override;
    bool HasSelection() override { return !Grid().Selection().IsEmpty(); }
    bool HideEditor(bool commit) override;
    void InsertRecord() override { Grid().Records().InsertRecord(true); }
    bool IsBookmarkSelected(int handle) override;
    bool IsCurrentRecord() override { return Grid().Records().CurrentRow() >= 0; }
    void PasteRecords() override;
    void PostRecord() override { Grid().Records().PostRecord(); }
    void ResetPlaneView() override { Grid().SetPlaneView(false); }
    int SelectionCount() override { return Grid().Selection().Count(); }
    void ShowColumns(bool show, const Variant& names) override;
    bool ShowEditor(bool select) override;
    void UpdateDataList(bool) override { Grid().Invalidate(); }
    QString State() override { return Grid().SaveState(); }
    void SetState(const QString& state) override { Grid().LoadState(state); }
    bool UpdatesPending() override;
    void SetUpdatesPending(bool pending) override { ScriptState().updatesPending = pending; }
    int UpdateRecordTypes() override;
    void SetUpdateRecordTypes(int types) override;
    Column FixedColumn() override;
    bool GridFlag() override { return ScriptState().flag; }
    void SetGridFlag(bool flag) override { ScriptState().flag = flag; }
    Ref<IUnknown> FirstProvider() override { return Provider(); }
    Ref<IUnknown> SecondProvider() override { return Provider(); }
    Ref<IField> SelectedField() override;
    void SetSelectedField(Any field) override;
    Column SelectedColumn() override;
    void SetSelectedColumn(Any column) override;
    bool EditorActive() override { return EditorMode(); }
    Ref<IVCLObject> FirstFont() override { return FontAdapter(0); }
    void SetFirstFont(Any font) override { SetFont(0, font); }
    int GridByte() override { return ScriptState().byte1; }
    void SetGridByte(int value) override { ScriptState().byte1 = value & 0xFF; }
    Ref<IVCLObject> SecondFont() override { return FontAdapter(1); }
    void SetSecondFont(Any font) override { SetFont(1, font); }
    quint32 TitleColor() override;
    void SetTitleColor(quint32 color) override;
    bool ReadOnly() override { return Grid().ReadOnly(); }
    void SetReadOnly(bool readOnly) override { Grid().SetReadOnly(readOnly); }
    Ref<IAbstractDataSet> ActiveDataSet() override;
    Ref<IAbstractDataSet> DataSet() override { return ActiveDataSet(); }
    int Options() override { return int(Grid().Options()); }
    void SetOptions(int options) override;
    Ref<IVCLObject> DataSource() override;
    void SetDataSource(Any source) override;
    Column Columns(int index) override;
    void SetColumns(int index, Any column) override;
    int ColumnCount() override { return Grid().Columns().Count(); }
    Ref<IUnknown> Reserved() override { return {}; }
    void SetReserved(Any) override {}
    bool DefaultColumns() override { return Grid().Columns().DefaultColumns(); }
    void SetDefaultColumns(bool on) override { Grid().Columns().SetDefaultColumns(on); }
    Ref<IImageList> RecordImages() override;
    void SetRecordImages(Any images) override;
    Ref<IImageList> ButtonImages() override;
    void SetButtonImages(Any images) override;
    QString BookmarkInfo() override { return Grid().BookmarkInfo(); }
    void SetBookmarkInfo(const QString& text) override { Grid().SetBookmarkInfo(text); }
    Ref<IControl> InplaceControl() override;
    void SetInplaceControl(Any control) override;
    Ref<IVCLObject> Dimensions() override;
    void SetDimensions(Any dimensions) override;
    int GridByte2() override { return ScriptState().byte2; }
    void SetGridByte2(int value) override { ScriptState().byte2 = value & 0xFF; }
    int RowHeight() override { return Grid().Dimensions().rowHeight; }
    void SetRowHeight(int size) override;
    int TitleSize() override { return Grid().Dimensions().titleSize; }
    void SetTitleSize(int size) override;
    int IndicatorSize() override { return Grid().Dimensions().indicatorSize; }
    void SetIndicatorSize(int size) override;
    int MarkerSize() override { return ScriptState().markerSize; }
    void SetMarkerSize(int size) override { ScriptState().markerSize = size; }
    int ButtonSize() override { return Grid().Dimensions().buttonSize; }
    void SetButtonSize(int size) override;
    Ref<IControl> FirstControl() override;
    void SetFirstControl(Any control) override;
    Ref<IControl> SecondControl() override;
    void SetSecondControl(Any control) override;
    int RecordImagesHandle() override;
    void SetRecordImagesHandle(int handle) override;
    bool PlaneView() override { return Grid().PlaneView(); }
    void SetPlaneView(bool on) override { Grid().SetPlaneView(on); }
    Column AddColumn(const QString& name, int kind) override;
    void ImageMapping(const Variant& values) override;
    Column ColumnByFieldName(const QString& fieldName) override;
    void ResortColumns() override { Grid().Order().ResortColumns(); }
    void SelectRange(const Variant& bookmarks) override;
    Ref<IStrings> FixedColumns() override;
    Ref<IVCLObject> ThirdFont() override { return FontAdapter(2); }
    void SetThirdFont(Any font) override { SetFont(2, font); }
    quint32 BottomTitleColor() override;
    void SetBottomTitleColor(quint32 color) override;
    int BottomTitleSize() override { return Grid().Dimensions().bottomTitleSize; }
    void SetBottomTitleSize(int size) override;
    int FooterSize() override { return Grid().Dimensions().footerSize; }
    void SetFooterSize(int size) override;
    Ref<IStaticSet> CopyToStaticSet(const QString& fieldNames) override;
    Ref<IStrings> GroupedColumns() override;
    void SetGroupedColumns(const Ref<IStrings>& lines) override;
    bool GridState() override { return Grid().Records().IsEditing(); }
    void MapImage(int value, const QString& text) override;
    bool RowSelected() override { return Grid().Selection().ContainsCurrent(); }
    void SetRowSelected(bool selected) override { Grid().Selection().SetCurrent(selected); }
    Variant Aggregate(const Variant& field, const Variant& kind) override;

protected:
    void LoadElement(XmlElement element, int options) override;
    void SaveElement(XmlElement element, int options) override;

private:
    TCoolGrid& Grid() const { return Object<TCoolGrid>(); }
    TGridScriptState& ScriptState() const { return ScriptStateOf(Grid()); }
    Ref<IUnknown> Me() { return static_cast<ICoolGrid*>(this); }
    Column ColumnResult(TGridColumn* column, bool withParent);
    Ref<IUnknown> Provider() const;
    Ref<IVCLObject> FontAdapter(int which);
    void SetFont(int which, Any font);
    void Walk(bool selection, bool flag, Any callback, const Variant& data);
    QWidget* WindowControl(Any control, const QString& className);
    void Connected(bool connected);
    void Hook(TCoolGrid& grid);
    void Unhook(TCoolGrid& grid);

    TConnectionPoint& m_gridEvents;
    Ref<IUnknown> m_callback;
    bool m_hooked = false;
    struct TSaved {
        Event<const QStringList&, const QString&> groupBy;
        std::function<QString()> titleText;
        std::function<bool(TKeyMission)> keyMission;
        Event<TGridNotification> notify;
        Event<TModifyKind, bool&> modifyQuery;
        Event<> customize;
        Event<const QString&> filterBy;
    } m_saved;
};

} // namespace tessara
