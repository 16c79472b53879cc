#include "framework/adapters/GridAdapter.h"

#include "framework/GridXML.h"
#include "framework/adapters/BookmarkHandles.h"
#include "framework/adapters/GridColumnAdapter.h"
#include "framework/adapters/StaticSetAdapter.h"
#include "platform/com/Members.h"
#include "platform/com/rtti/Handles.h"
#include "platform/grid/CellEditor.h"
#include "platform/grid/GridClipboard.h"

namespace tessara {
namespace {

/// A call takes at most this many names or values.
constexpr int ListLimit = 256;

std::vector<Variant> Elements(const Variant& values) {
    if (!values.IsArray())
        return {values};
    std::vector<Variant> elements;
    for (int i = values.LowBound(); i <= values.HighBound(); ++i)
        elements.push_back(values.At(i));
    if (elements.size() > ListLimit)
        throw Exception(u"Не более %1 значений за один вызов"_s.arg(ListLimit));
    return elements;
}

TGroupKind GroupKindOf(const Variant& kind) {
    static const QStringView names[] = {u"AVG", u"COUNT", u"MAX", u"MIN", u"LIST", u"SUM"};
    const QString text = kind.ToString();
    for (int i = 0; i < int(std::size(names)); ++i) {
        if (SameText(names[i], text))
            return TGroupKind(i);
    }
    return gkList;
}

} // namespace

// TCoolGridAdapter

TCoolGridAdapter::TCoolGridAdapter()
    : m_gridEvents(AddConnectionPoint(IGridEvents::Members(), SinkCount::Single,
                                      [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TCoolGridAdapter::~TCoolGridAdapter() {
    Connected(false);
}

TCoolGridAdapter::Column TCoolGridAdapter::ColumnResult(TGridColumn* column, bool withParent) {
    return As<IGridColumn>(GetVCLObjectAdapter(withParent ? Me() : nullptr, column));
}

bool TCoolGridAdapter::CanModify(int kind) {
    if (kind < mkInsert || kind > mkEdit)
        throw EListError(kind);
    return Grid().Records().CanModify(TModifyKind(kind));
}

TCoolGridAdapter::Column TCoolGridAdapter::ColumnByName(const QString& name) {
    return ColumnResult(&Grid().Columns().ColumnByName(name), true);
}

TCoolGridAdapter::Column TCoolGridAdapter::FindColumn(const QString& name) {
    return ColumnResult(Grid().Columns().FindColumn(name), true);
}

TCoolGridAdapter::Column TCoolGridAdapter::ColumnByFieldName(const QString& fieldName) {
    return ColumnResult(Grid().Columns().ColumnByFieldName(fieldName), true);
}

void TCoolGridAdapter::CopyRecords() {
    tessara::CopyRecords(Grid());
}

void TCoolGridAdapter::CutRecords() {
    tessara::CutRecords(Grid());
}

void TCoolGridAdapter::PasteRecords() {
    tessara::PasteRecords(Grid());
}

void TCoolGridAdapter::Customize(int) {
    Fire(Grid().OnCustomize);
}

void TCoolGridAdapter::Walk(bool selection, bool flag, Any callback, const Variant& data) {
    TCoolGrid& grid = Grid();
    const Ref<IDispatch> routine = As<IDispatch>(callback);
    m_callback = callback;
    const auto release = qScopeGuard([this] { m_callback = nullptr; });
    const TDataSet* dataSet = grid.DataSet();
    const TRecordVisitor visit = [&] {
        if (!routine || !dataSet)
            return false;
        std::array<Variant, 2> arguments{NewBookmarkHandle(*dataSet, dataSet->Bookmark()),
                                         data.IsEmpty() ? Variant::Null() : data};
        return routine->Invoke(DispIdValue, InvokeKind::Method, arguments).ToBool();
    };
    if (selection)
        grid.Records().ForSelection(visit, flag);
    else
        grid.Bookmarks().ForEach(visit);
}

void TCoolGridAdapter::ForBookmarks(bool flag, Any callback, const Variant& data) {
    Walk(false, flag, callback, data);
}

void TCoolGridAdapter::ForSelection(bool flag, Any callback, const Variant& data) {
    Walk(true, flag, callback, data);
}

bool TCoolGridAdapter::HideEditor(bool commit) {
    TCellEditor& editor = Grid().Editor();
    if (!editor.IsOpen())
        return false;
    commit ? editor.Commit() : editor.Cancel();
    return true;
}

bool TCoolGridAdapter::ShowEditor(bool) {
    return Grid().Editor().Open();
}

bool TCoolGridAdapter::IsBookmarkSelected(int handle) {
    TCoolGrid& grid = Grid();
    const std::optional<TBookmark> bookmark =
        grid.DataSet() ? FindBookmark(handle, *grid.DataSet()) : std::nullopt;
    return bookmark && grid.Selection().Contains(*bookmark);
}

void TCoolGridAdapter::ShowColumns(bool show, const Variant& names) {
    TCoolGrid& grid = Grid();
    std::vector<TGridColumn*> columns;
    for (const Variant& name : Elements(names))
        columns.push_back(&grid.Columns().ColumnByName(name.ToString()));
    for (TGridColumn* column : columns)
        column->SetVisible(show);
}

bool TCoolGridAdapter::UpdatesPending() {
    const auto* set = dynamic_cast<const TStaticSet*>(Grid().DataSet());
    return ScriptState().updatesPending || (set && set->UpdatesPending());
}

int TCoolGridAdapter::UpdateRecordTypes() {
    const auto* set = dynamic_cast<const TStaticSet*>(Grid().DataSet());
    return set ? int(set->UpdateRecordTypes()) & 0xFF : 0;
}

void TCoolGridAdapter::SetUpdateRecordTypes(int types) {
    if (auto* set = dynamic_cast<TStaticSet*>(Grid().DataSet()))
        set->SetUpdateRecordTypes(TUpdateRecordTypes::fromInt(types & 0xF));
}

TCoolGridAdapter::Column TCoolGridAdapter::FixedColumn() {
    const TGridColumns& columns = Grid().Columns();
    const auto fixed = std::ranges::find_if(columns, [](TGridColumn* c) { return c->Fixed(); });
    return fixed == columns.end() ? nullptr : ColumnResult(*fixed, false);
}

Ref<IUnknown> TCoolGridAdapter::Provider() const {
    Grid();
    return {};
}

Ref<IField> TCoolGridAdapter::SelectedField() {
    const TGridColumn* column = Grid().SelectedColumn();
    return AdapterAs<IField>(column ? column->Field() : nullptr);
}

void TCoolGridAdapter::SetSelectedField(Any field) {
    TCoolGrid& grid = Grid();
    const auto* target = AdaptedAs<TField>(field.Get(), u"TField"_s);
    if (!target)
        return;
    if (TGridColumn* column = grid.Columns().ColumnByFieldName(target->FieldName()))
        grid.SetSelectedColumn(*column);
}

TCoolGridAdapter::Column TCoolGridAdapter::SelectedColumn() {
    return ColumnResult(Grid().SelectedColumn(), false);
}

void TCoolGridAdapter::SetSelectedColumn(Any column) {
    TCoolGrid& grid = Grid();
    if (auto* target = AdaptedAs<TGridColumn>(column.Get(), u"TGridColumn"_s))
        grid.SetSelectedColumn(*target);
}

Ref<IVCLObject> TCoolGridAdapter::FontAdapter(int which) {
    return AdapterAs<IVCLObject>(&FontOf(Grid(), which), Me());
}

void TCoolGridAdapter::SetFont(int which, Any font) {
    TFontPart& target = FontOf(Grid(), which);
    if (const auto* source = AdaptedAs<TFontPart>(font.Get(), u"TFont"_s))
        target.SetFont(source->Font());
}

quint32 TCoolGridAdapter::TitleColor() {
    return NumberOfColor(Grid().Dimensions().titleColor);
}

void TCoolGridAdapter::SetTitleColor(quint32 color) {
    Grid().ChangeDimensions().titleColor = ColorOfNumber(color);
}

quint32 TCoolGridAdapter::BottomTitleColor() {
    return NumberOfColor(Grid().Dimensions().bottomTitleColor);
}

void TCoolGridAdapter::SetBottomTitleColor(quint32 color) {
    Grid().ChangeDimensions().bottomTitleColor = ColorOfNumber(color);
}

Ref<IAbstractDataSet> TCoolGridAdapter::ActiveDataSet() {
    return GetDataSetAdapter({}, Grid().DataSet());
}

void TCoolGridAdapter::SetOptions(int options) {
    Grid().SetOptions(TCoolGridOptions::fromInt(options));
}

Ref<IVCLObject> TCoolGridAdapter::DataSource() {
    return AdapterAs<IVCLObject>(Grid().DataSource());
}

void TCoolGridAdapter::SetDataSource(Any source) {
    TCoolGrid& grid = Grid();
    if (source)
        CheckAdapterClass(source.Get(), u"TDataSource"_s);
    grid.SetDataSource(AdaptedAs<tessara::TDataSource>(source.Get(), u"TDataSource"_s));
}

TCoolGridAdapter::Column TCoolGridAdapter::Columns(int index) {
    return ColumnResult(&Grid().Columns()[index], false);
}

void TCoolGridAdapter::SetColumns(int index, Any column) {
    TGridColumn& target = Grid().Columns()[index];
    if (column)
        CheckAdapterClass(column.Get(), u"TGridColumn"_s);
    if (auto* source = AdaptedAs<TGridColumn>(column.Get(), u"TGridColumn"_s))
        target.Assign(*source);
}

Ref<IImageList> TCoolGridAdapter::RecordImages() {
    return AdapterAs<IImageList>(&RecordImagesOf(Grid()));
}

void TCoolGridAdapter::SetRecordImages(Any images) {
    TImageList& target = RecordImagesOf(Grid());
    if (images)
        CheckAdapterClass(images.Get(), u"TImageList"_s);
    const auto* source = AdaptedAs<TImageList>(images.Get(), u"TImageList"_s);
    target.SetImages(source ? source->Images() : QList<QIcon>());
}

Ref<IImageList> TCoolGridAdapter::ButtonImages() {
    return AdapterAs<IImageList>(ScriptState().buttonImages.data());
}

void TCoolGridAdapter::SetButtonImages(Any images) {
    TGridScriptState& state = ScriptState();
    if (images)
        CheckAdapterClass(images.Get(), u"TImageList"_s);
    state.buttonImages = AdaptedAs<TImageList>(images.Get(), u"TImageList"_s);
}

QWidget* TCoolGridAdapter::WindowControl(Any control, const QString& className) {
    Grid();
    return qobject_cast<QWidget*>(AdaptedObject(control.Get(), className));
}

Ref<IControl> TCoolGridAdapter::InplaceControl() {
    return AdapterAs<IControl>(ScriptState().inplaceControl.data());
}

void TCoolGridAdapter::SetInplaceControl(Any control) {
    ScriptState().inplaceControl = WindowControl(control, u"TControl"_s);
}

Ref<IControl> TCoolGridAdapter::FirstControl() {
    return AdapterAs<IControl>(ScriptState().firstControl.data());
}

void TCoolGridAdapter::SetFirstControl(Any control) {
    ScriptState().firstControl = WindowControl(control, u"TWinControl"_s);
}

Ref<IControl> TCoolGridAdapter::SecondControl() {
    return AdapterAs<IControl>(ScriptState().secondControl.data());
}

void TCoolGridAdapter::SetSecondControl(Any control) {
    ScriptState().secondControl = WindowControl(control, u"TWinControl"_s);
}

Ref<IVCLObject> TCoolGridAdapter::Dimensions() {
    return AdapterAs<IVCLObject>(&DimensionsOf(Grid()), Me());
}

void TCoolGridAdapter::SetDimensions(Any dimensions) {
    TCoolGrid& grid = Grid();
    // The grid keeps a copy of the values, never a reference to another grid's.
    if (const auto* source = AdaptedAs<TGridDimensionsPart>(dimensions.Get(), u"TGridDimensions"_s))
        grid.ChangeDimensions() = source->Value();
}

void TCoolGridAdapter::SetRowHeight(int size) {
    Grid().ChangeDimensions().rowHeight = std::max(size, 1);
}

void TCoolGridAdapter::SetTitleSize(int size) {
    Grid().ChangeDimensions().titleSize = std::max(size, 0);
}

void TCoolGridAdapter::SetBottomTitleSize(int size) {
    Grid().ChangeDimensions().bottomTitleSize = std::max(size, 0);
}

void TCoolGridAdapter::SetButtonSize(int size) {
    Grid().ChangeDimensions().buttonSize = std::max(size, 0);
}

void TCoolGridAdapter::SetIndicatorSize(int size) {
    Grid().ChangeDimensions().indicatorSize = std::max(size, 0);
}

void TCoolGridAdapter::SetFooterSize(int size) {
    Grid().ChangeDimensions().footerSize = std::max(size, 0);
}

int TCoolGridAdapter::RecordImagesHandle() {
    return HandleOf(&RecordImagesOf(Grid()));
}

void TCoolGridAdapter::SetRecordImagesHandle(int handle) {
    TImageList& target = RecordImagesOf(Grid());
    const auto* source = static_cast<TImageList*>(ObjectFromHandle(handle, u"TImageList"));
    target.SetImages(source ? source->Images() : QList<QIcon>());
}

TCoolGridAdapter::Column TCoolGridAdapter::AddColumn(const QString& name, int kind) {
    return ColumnResult(&CreateGridColumn(name, kind, Grid()), true);
}

void TCoolGridAdapter::ImageMapping(const Variant& values) {
    TGridScriptState& state = ScriptState();
    state.imageMapping.clear();
    for (const Variant& value : Elements(values))
        state.imageMapping << value.ToInt();
}

void TCoolGridAdapter::MapImage(int value, const QString& text) {
    ScriptState().mappedImages.insert(value, text);
}

void TCoolGridAdapter::SelectRange(const Variant& bookmarks) {
    TCoolGrid& grid = Grid();
    QList<TBookmark> records;
    const TDataSet* dataSet = grid.DataSet();
    for (const Variant& handle : Elements(bookmarks)) {
        if (!dataSet)
            throw Exception(u"Неверная закладка: %1"_s.arg(handle.ToInt()));
        records << RequireBookmark(handle.ToInt(), *dataSet);
    }
    grid.Selection().SelectRange(records);
}

Ref<IStrings> TCoolGridAdapter::FixedColumns() {
    QStringList names;
    for (const TGridColumn* column : Grid().Columns()) {
        if (column->Fixed())
            names << column->objectName();
    }
    return MakeStrings(names);
}

Ref<IStaticSet> TCoolGridAdapter::CopyToStaticSet(const QString& fieldNames) {
    TCoolGrid& grid = Grid();
    auto* copy = new TStaticSet;
    const Ref<IStaticSet> result = AdapterAs<IStaticSet>(copy, {}, true);
    TDataSet* source = grid.DataSet();
    if (!source || source->FieldCount() == 0)
        return result;
    AssignFields(*copy, *source, fieldNames);
    for (TField* field : copy->Fields())
        field->SetRequired(false);
    copy->Open();
    auto* set = dynamic_cast<TStaticSet*>(source);
    std::vector<TOperation> silenced = {TOperation::Open, TOperation::Close, TOperation::Insert,
                                        TOperation::Edit, TOperation::Delete};
    if (std::ranges::none_of(source->Fields(), [](const TField* field) {
            return field->FieldKind() == TFieldKind::Calculated;
        }))
        silenced.push_back(TOperation::Calculate);
    source->DisableControls();
    if (set)
        set->DisableEvents(silenced);
    const auto restore = qScopeGuard([&] {
        if (set)
            set->EnableEvents(silenced);
        source->EnableControls();
    });
    grid.Records().CopyRecordsToDataSet(*copy, false);
    return result;
}

Ref<IStrings> TCoolGridAdapter::GroupedColumns() {
    return MakeStrings(Grid().Order().GroupedColumns());
}

void TCoolGridAdapter::SetGroupedColumns(const Ref<IStrings>& lines) {
    Grid().Order().SetGroupedColumns(lines ? lines->Lines() : QStringList());
}

Variant TCoolGridAdapter::Aggregate(const Variant& field, const Variant& kind) {
    TCoolGrid& grid = Grid();
    TDataSet* dataSet = grid.DataSet();
    if (!dataSet)
        return {};
    const TField* target = nullptr;
    if (field.IsString())
        target = &dataSet->FieldByName(field.ToString());
    else if (field.IsObject())
        target = AdaptedAs<TField>(field.ToObject().Get(), u"TField"_s);
    else
        target = &dataSet->Fields()[field.ToInt()];
    if (!target)
        RaiseIncompatible(u"TField"_s);
    return grid.Records().ListField(*target, GroupKindOf(kind));
}

void TCoolGridAdapter::LoadElement(XmlElement element, int options) {
    LoadGridFromXML(element, &Grid(), options);
}

void TCoolGridAdapter::SaveElement(XmlElement element, int) {
    SaveGridToXML(&Grid(), element);
}

// Grid events

void TCoolGridAdapter::Connected(bool connected) {
    auto* grid = dynamic_cast<TCoolGrid*>(Wrapped());
    if (!grid || connected == m_hooked)
        return;
    m_hooked = connected;
    connected ? Hook(*grid) : Unhook(*grid);
}

void TCoolGridAdapter::Hook(TCoolGrid& grid) {
    using I = IGridEvents;
    m_saved.groupBy = std::exchange(grid.OnGroupByColumns,
                                    [this](const QStringList& grouped, const QString& sortFields) {
                                        Fire(m_saved.groupBy, grouped, sortFields);
                                        m_gridEvents.Fire(&I::OnGridNotify, Self());
                                    });
    m_saved.titleText = std::exchange(grid.OnGetTitleText, [this] {
        Variant text = m_saved.titleText ? m_saved.titleText() : QString();
        m_gridEvents.Fire(&I::OnTextQuery, Self(), text);
        return text.ToString();
    });
    m_saved.keyMission = std::exchange(grid.OnKeyMission, [this](TKeyMission mission) {
        Variant result = m_saved.keyMission ? m_saved.keyMission(mission) : false;
        m_gridEvents.Fire(&I::OnKeyMission, Self(), int(mission), result);
        return result.ToBool();
    });
    m_saved.notify = std::exchange(grid.OnNotify, [this, &grid](TGridNotification code) {
        Fire(m_saved.notify, code);
        const Ref<IDispatch> self = Self();
        m_gridEvents.Fire(&I::OnNotify, self, int(code));
        if (code == gnColumnChanged || code == gnColumnsSized) {
            const Ref<IDispatch> column = ColumnResult(grid.SelectedColumn(), false);
            m_gridEvents.Fire(code == gnColumnChanged ? &I::OnColumnEvent1 : &I::OnColumnEvent2,
                              self, column);
        }
    });
    m_saved.modifyQuery = std::exchange(grid.OnModifyQuery, [this](TModifyKind kind, bool& allow) {
        Fire(m_saved.modifyQuery, kind, allow);
        Variant value = allow;
        m_gridEvents.Fire(&I::OnModifyQuery, Self(), int(kind), value);
        allow = value.ToBool();
    });
    m_saved.customize = std::exchange(grid.OnCustomize, [this] {
        Fire(m_saved.customize);
        m_gridEvents.Fire(&I::OnCustomize, Self(), 0);
    });
    m_saved.filterBy = std::exchange(grid.OnFilterByColumns, [this](const QString& filter) {
        Fire(m_saved.filterBy, filter);
        m_gridEvents.Fire(&I::OnTextNotify, Self(), filter);
    });
}

void TCoolGridAdapter::Unhook(TCoolGrid& grid) {
    grid.OnGroupByColumns = std::move(m_saved.groupBy);
    grid.OnGetTitleText = std::move(m_saved.titleText);
    grid.OnKeyMission = std::move(m_saved.keyMission);
    grid.OnNotify = std::move(m_saved.notify);
    grid.OnModifyQuery = std::move(m_saved.modifyQuery);
    grid.OnCustomize = std::move(m_saved.customize);
    grid.OnFilterByColumns = std::move(m_saved.filterBy);
}

// Member tables

const TInterfaceInfo& ICoolGrid::Members() {
    using I = ICoolGrid;
    static const auto table = MemberTable<I>({
        Method(201, u"AddAllFields", &I::AddAllFields),
        Method(202, u"BeginLayout", &I::BeginLayout),
        Method(203, u"BeginUpdate", &I::BeginUpdate),
        Method(204, u"CancelRecord", &I::CancelRecord),
        Method(205, u"CanModify", &I::CanModify, u"Kind"),
        Method(206, u"ClearBookmarks", &I::ClearBookmarks),
        Method(207, u"ClearSelection", &I::ClearSelection),
        Method(208, u"ColumnByName", &I::ColumnByName, u"Name"),
        Method(209, u"CopyRecords", &I::CopyRecords),
        Method(210, u"Customize", &I::Customize, u"Mode"),
        Method(211, u"CutRecords", &I::CutRecords),
        Method(212, u"DeleteRecords", &I::DeleteRecords),
        Property(213, u"EditorMode", &I::EditorMode),
        Method(214, u"EndLayout", &I::EndLayout),
        Method(215, u"EndUpdate", &I::EndUpdate),
        Method(216, u"FindColumn", &I::FindColumn, u"Name"),
        Method(217, u"ForBookmarks", &I::ForBookmarks, u"Flag, Callback, Data"),
        Method(218, u"ForSelection", &I::ForSelection, u"Flag, Callback, Data"),
        Property(219, u"HasSelection", &I::HasSelection),
        Method(220, u"HideEditor", &I::HideEditor, u"Commit"),
        Method(221, u"InsertRecord", &I::InsertRecord),
        Method(222, u"IsBookmarkSelected", &I::IsBookmarkSelected, u"Bookmark"),
        Property(223, u"IsCurrentRecord", &I::IsCurrentRecord),
        Method(224, u"PasteRecords", &I::PasteRecords),
        Method(225, u"PostRecord", &I::PostRecord),
        Method(226, u"ResetPlaneView", &I::ResetPlaneView),
        Property(227, u"SelectionCount", &I::SelectionCount),
        Method(228, u"ShowColumns", &I::ShowColumns, u"Show, Names"),
        Method(229, u"ShowEditor", &I::ShowEditor, u"Select"),
        Method(230, u"UpdateDataList", &I::UpdateDataList, u"Flag"),
        Property(231, u"State", &I::State, &I::SetState),
        Property(235, u"UpdatesPending", &I::UpdatesPending, &I::SetUpdatesPending),
        Property(236, u"UpdateRecordTypes", &I::UpdateRecordTypes, &I::SetUpdateRecordTypes),
        Property(237, u"FixedColumn", &I::FixedColumn),
        Property(238, u"GridFlag", &I::GridFlag, &I::SetGridFlag),
        Property(239, u"FirstProvider", &I::FirstProvider),
        Property(240, u"SecondProvider", &I::SecondProvider),
        Property(241, u"SelectedField", &I::SelectedField, &I::SetSelectedField),
        Property(242, u"SelectedColumn", &I::SelectedColumn, &I::SetSelectedColumn),
        Property(243, u"EditorActive", &I::EditorActive),
        Property(244, u"FirstFont", &I::FirstFont, &I::SetFirstFont),
        Property(245, u"GridByte", &I::GridByte, &I::SetGridByte),
        Property(246, u"SecondFont", &I::SecondFont, &I::SetSecondFont),
        Property(247, u"TitleColor", &I::TitleColor, &I::SetTitleColor),
        Property(248, u"ReadOnly", &I::ReadOnly, &I::SetReadOnly),
        Property(249, u"ActiveDataSet", &I::ActiveDataSet),
        Property(250, u"DataSet", &I::DataSet),
        Property(251, u"Options", &I::Options, &I::SetOptions),
        Property(252, u"DataSource", &I::DataSource, &I::SetDataSource),
        Property(253, u"Columns", &I::Columns, &I::SetColumns, u"Index"),
        Property(254, u"ColumnCount", &I::ColumnCount),
        Property(255, u"Items", &I::Columns, &I::SetColumns, u"Index"),
        Property(256, u"Count", &I::ColumnCount),
        Property(257, u"Reserved", &I::Reserved, &I::SetReserved),
        Property(258, u"DefaultColumns", &I::DefaultColumns, &I::SetDefaultColumns),
        Property(259, u"RecordImages", &I::RecordImages, &I::SetRecordImages),
        Property(260, u"ButtonImages", &I::ButtonImages, &I::SetButtonImages),
        Property(261, u"BookmarkInfo", &I::BookmarkInfo, &I::SetBookmarkInfo),
        Property(262, u"InplaceControl", &I::InplaceControl, &I::SetInplaceControl),
        Property(263, u"Dimensions", &I::Dimensions, &I::SetDimensions),
        Property(264, u"GridByte2", &I::GridByte2, &I::SetGridByte2),
        Property(265, u"RowHeight", &I::RowHeight, &I::SetRowHeight),
        Property(266, u"TitleSize", &I::TitleSize, &I::SetTitleSize),
        Property(267, u"IndicatorSize", &I::IndicatorSize, &I::SetIndicatorSize),
        Property(268, u"MarkerSize", &I::MarkerSize, &I::SetMarkerSize),
        Property(269, u"ButtonSize", &I::ButtonSize, &I::SetButtonSize),
        Property(270, u"FirstControl", &I::FirstControl, &I::SetFirstControl),
        Property(271, u"SecondControl", &I::SecondControl, &I::SetSecondControl),
        Property(272, u"RecordImagesHandle", &I::RecordImagesHandle, &I::SetRecordImagesHandle),
        Property(273, u"PlaneView", &I::PlaneView, &I::SetPlaneView),
        Method(274, u"AddColumn", &I::AddColumn, u"Name, Kind"),
        Method(275, u"ImageMapping", &I::ImageMapping, u"Values"),
        Method(276, u"ColumnByFieldName", &I::ColumnByFieldName, u"FieldName"),
        Method(277, u"ResortColumns", &I::ResortColumns),
        Method(278, u"SelectRange", &I::SelectRange, u"Bookmarks"),
        Property(279, u"FixedColumns", &I::FixedColumns),
        Property(280, u"ThirdFont", &I::ThirdFont, &I::SetThirdFont),
        Property(281, u"BottomTitleColor", &I::BottomTitleColor, &I::SetBottomTitleColor),
        Property(282, u"BottomTitleSize", &I::BottomTitleSize, &I::SetBottomTitleSize),
        Property(283, u"FooterSize", &I::FooterSize, &I::SetFooterSize),
        Method(284, u"CopyToStaticSet", &I::CopyToStaticSet, u"FieldNames"),
        Property(285, u"GroupedColumns", &I::GroupedColumns, &I::SetGroupedColumns),
        Property(286, u"GridState", &I::GridState),
        Method(287, u"MapImage", &I::MapImage, u"Value, Text"),
        Property(288, u"RowSelected", &I::RowSelected, &I::SetRowSelected),
        Method(289, u"Aggregate", &I::Aggregate, u"Field, Kind"),
    });
    return table;
}

const TInterfaceInfo& IGridEvents::Members() {
    using I = IGridEvents;
    static const auto table = MemberTable<I>({
        Method(101, u"OnGridNotify", &I::OnGridNotify, u"Sender"),
        Method(102, u"OnTextQuery", &I::OnTextQuery, u"Sender, Text"),
        Method(103, u"OnColumnEvent1", &I::OnColumnEvent1, u"Sender, Column"),
        Method(104, u"OnColumnEvent2", &I::OnColumnEvent2, u"Sender, Column"),
        Method(105, u"OnKeyMission", &I::OnKeyMission, u"Sender, Key, Result"),
        Method(106, u"OnNotify", &I::OnNotify, u"Sender, Code"),
        Method(107, u"OnModifyQuery", &I::OnModifyQuery, u"Sender, Code, Allow"),
        Method(108, u"OnCustomize", &I::OnCustomize, u"Sender, Value"),
        Method(109, u"OnTextNotify", &I::OnTextNotify, u"Sender, Text"),
    });
    return table;
}

} // namespace tessara
