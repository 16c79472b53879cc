#include "framework/adapters/GridColumnAdapter.h"

#include "framework/adapters/FieldAdapter.h"
#include "framework/adapters/GridParts.h"
#include "platform/com/Members.h"

#include <QPalette>

namespace tessara {

int GridColumnTypeCode(const TGridColumn& column) {
    return int(column.Kind());
}

TGridColumn& CreateGridColumn(const QString& name, int code, TCoolGrid& grid) {
    const auto kind =
        code >= 1 && code <= int(TColumnKind::ImageIndex) ? TColumnKind(code) : TColumnKind::Plain;
    TGridColumn& column = grid.Columns().Add(kind, {.name = name});
    return column;
}

TGridColumnAdapter::TGridColumnAdapter()
    : m_events(AddConnectionPoint(IColumnEvents::Members(), SinkCount::Single,
                                  [this](const Ref<IDispatch>&, bool on) { Connected(on); })) {}

TGridColumnAdapter::~TGridColumnAdapter() {
    Connected(false);
}

void TGridColumnAdapter::Connected(bool connected) {
    auto* column = dynamic_cast<TGridColumn*>(Wrapped());
    if (!column || connected == m_hooked)
        return;
    m_hooked = connected;
    if (connected) {
        // The column keeps behaving as before: its handlers are held and passed through.
        m_savedCanEdit = std::exchange(column->OnCanEdit, nullptr);
        m_savedHint = std::exchange(column->OnGetHint, nullptr);
        if (m_savedCanEdit)
            column->OnCanEdit = [this] { return m_savedCanEdit(); };
        if (m_savedHint)
            column->OnGetHint = [this] { return m_savedHint(); };
    } else {
        column->OnCanEdit = std::move(m_savedCanEdit);
        column->OnGetHint = std::move(m_savedHint);
    }
}

void TGridColumnAdapter::Assign(const Ref<IUnknown>& source) {
    TGridColumn& column = Column();
    column.Assign(AssignSource<TGridColumn>(source, u"TGridColumn"_s));
}

int TGridColumnAdapter::DefaultAlignment() {
    const TField* field = Column().Field();
    return field ? int(field->Alignment()) : 0;
}

quint32 TGridColumnAdapter::DefaultColor() {
    return NumberOfColor(Column().Grid().palette().color(QPalette::Base));
}

bool TGridColumnAdapter::DefaultReadOnly() {
    const TField* field = Column().Field();
    return field && field->ReadOnly();
}

void TGridColumnAdapter::RestoreDefaults() {
    TGridColumn& column = Column();
    column.SetWidth(0);
    column.ChangeTitle().caption.reset();
    column.SetColor({});
    column.SetTextColor({});
    column.SetAlignment({});
    column.SetReadOnly(false);
}

bool TGridColumnAdapter::CheckFieldEditMode(Variant& mode) {
    const TGridColumn& column = Column();
    const bool editable = column.CellEditable() && !column.ReadOnly() &&
                          (!column.Field() || column.Field()->CanModify());
    if (!editable)
        mode = false;
    return editable;
}

void TGridColumnAdapter::SwitchCheckState(bool) {
    TGridColumn& column = Column();
    TField* field = column.Field();
    if (column.Kind() != TColumnKind::Check || !field || !field->DataSet())
        return;
    TDataSet& dataSet = *field->DataSet();
    if (!dataSet.IsEditing())
        dataSet.Edit();
    field->SetAsBoolean(!field->AsBoolean());
}

void TGridColumnAdapter::SetColumnMode(int mode) {
    Column().SetOptions(TGridColumnOptions::fromInt(mode));
}

Ref<IGridColumn> TGridColumnAdapter::RelatedColumn() {
    TGridColumn& column = Column();
    return As<IGridColumn>(GetVCLObjectAdapter({}, column.Grid().Columns().ParentOf(column)));
}

Ref<IField> TGridColumnAdapter::Field() {
    return AdapterAs<IField>(Column().Field());
}

void TGridColumnAdapter::SetField(const Ref<IUnknown>& field) {
    TGridColumn& column = Column();
    const auto* target = AdaptedAs<TField>(field.Get(), u"TField"_s);
    m_fieldLink = field;
    column.SetFieldName(target ? target->FieldName() : QString());
}

Ref<ICoolGrid> TGridColumnAdapter::Grid() {
    return AdapterAs<ICoolGrid>(&Column().Grid());
}

bool TGridColumnAdapter::Selected() {
    TGridColumn& column = Column();
    return column.Grid().SelectedColumn() == &column;
}

void TGridColumnAdapter::SetSelected(bool selected) {
    TGridColumn& column = Column();
    if (selected)
        column.Grid().SetSelectedColumn(column);
}

int TGridColumnAdapter::Kind() {
    return GridColumnTypeCode(Column());
}

void TGridColumnAdapter::SetName(const QString& name) {
    TGridColumn& column = Column();
    const TGridColumn* other = column.Grid().Columns().FindColumn(name);
    if (other && other != &column)
        throw Exception(u"Колонка с именем \"%1\" уже существует"_s.arg(name));
    column.setObjectName(name);
}

void TGridColumnAdapter::SetFilter(const QString& filter) {
    TGridColumn& column = Column();
    column.ChangeTitle().filter = filter;
    if (column.Title().options.testFlag(toFilterable))
        column.Grid().Order().UpdateColumnFilter();
}

// Member tables

const TInterfaceInfo& IGridColumn::Members() {
    using I = IGridColumn;
    static const auto table = MemberTable<I>({
        Method(101, u"Assign", &I::Assign, u"Source"),
        Property(102, u"DefaultAlignment", &I::DefaultAlignment),
        Property(103, u"DefaultColor", &I::DefaultColor),
        Property(104, u"DefaultReadOnly", &I::DefaultReadOnly),
        Method(105, u"RestoreDefaults", &I::RestoreDefaults),
        Property(106, u"Checkable", &I::Checkable),
        Method(107, u"CheckFieldEditMode", &I::CheckFieldEditMode, u"Mode"),
        Method(108, u"SwitchCheckState", &I::SwitchCheckState, u"Flag"),
        Method(109, u"Invalidate", &I::Invalidate),
        Property(110, u"ColumnWord", &I::ColumnWord),
        Property(111, u"ColumnByte", &I::ColumnByte),
        Property(112, u"ColumnMode", &I::ColumnMode, &I::SetColumnMode),
        Property(113, u"RelatedColumn", &I::RelatedColumn),
        Property(114, u"EditText", &I::EditText, &I::SetEditText),
        Property(115, u"Field", &I::Field, &I::SetField),
        Property(116, u"Grid", &I::Grid),
        Property(117, u"Selected", &I::Selected, &I::SetSelected),
        Property(118, u"ViewText", &I::ViewText, &I::SetViewText),
        Property(119, u"ColumnByte2", &I::ColumnByte2),
        Property(120, u"Kind", &I::Kind),
        Property(121, u"Name", &I::Name, &I::SetName),
        Property(122, u"Filter", &I::Filter, &I::SetFilter),
    });
    return table;
}

const TInterfaceInfo& IColumnEvents::Members() {
    using I = IColumnEvents;
    static const auto table = MemberTable<I>({});
    return table;
}

} // namespace tessara
