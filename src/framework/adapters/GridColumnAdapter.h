#pragma once

#include "framework/adapters/ControlAdapter.h"
#include "platform/grid/CoolGrid.h"

namespace tessara {

/// A grid column for scripts.
class TGridColumnAdapter : public Automates<TComponentAdapter, IGridColumn> {
public:
    TGridColumnAdapter();
    ~TGridColumnAdapter() override;

    void Assign(const Ref<IUnknown>& source) override;
    int DefaultAlignment() override;
    quint32 DefaultColor() override;
    bool DefaultReadOnly() override;
    void RestoreDefaults() override;
    bool Checkable() override { return Column().Kind() == TColumnKind::Check; }
    bool CheckFieldEditMode(Variant& mode) override;
    void SwitchCheckState(bool flag) override;
    void Invalidate() override { Column().Invalidate(); }
    int ColumnWord() override { return Column().Tag() & 0xFFFF; }
    int ColumnByte() override { return Column().Title().level & 0xFF; }
    int ColumnMode() override { return int(Column().Options()); }
    void SetColumnMode(int mode) override;
    Ref<IGridColumn> RelatedColumn() override;
    QString EditText() override { return Column().EditText(); }
    void SetEditText(const QString& text) override { Column().SetEditText(text); }
    Ref<IField> Field() override;
    void SetField(const Ref<IUnknown>& field) override;
    Ref<ICoolGrid> Grid() override;
    bool Selected() override;
    void SetSelected(bool selected) override;
    QString ViewText() override { return Column().ViewText(); }
    void SetViewText(const QString& text) override { Column().SetEditText(text); }
    int ColumnByte2() override { return int(Column().TotalKind()) & 0xFF; }
    int Kind() override;
    QString Name() override { return Column().objectName(); }
    void SetName(const QString& name) override;
    QString Filter() override { return Column().Title().filter; }
    void SetFilter(const QString& filter) override;

private:
    TGridColumn& Column() const { return Object<TGridColumn>(); }
    void Connected(bool connected);

    TConnectionPoint& m_events;
    Ref<IUnknown> m_fieldLink;
    bool m_hooked = false;
    std::function<bool()> m_savedCanEdit;
    std::function<QString()> m_savedHint;
};

/// The number that scripts use for a column's kind: 0 for a plain column.
int GridColumnTypeCode(const TGridColumn& column);
TGridColumn& CreateGridColumn(const QString& name, int code, TCoolGrid& grid);

} // namespace tessara
