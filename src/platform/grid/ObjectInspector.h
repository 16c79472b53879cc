#pragma once

#include "platform/grid/CellEditor.h"
#include "platform/grid/Property.h"
#include "platform/grid/PropertyRows.h"
#include "platform/ui/FormSaver.h"

#include <QAbstractScrollArea>

#include <optional>

namespace tessara {

/// A list of named values, one in a row, nested by level.
///
///     auto& width = inspector->Add({.name = u"Ширина"_s, .tab = u"Width"_s, .level = 1, .style =
///     ebsUpDown}); width.OnGetValue = [this] { return QString::number(m_width); };
///     width.OnSetValue = [this](const QString& text) { m_width = StrToInt(text); };
///
/// Values are fetched whenever they are painted. Keys: arrows move, Left and Right fold, typing, F2
/// or Enter edits, Space switches the check, Alt+Down drops the list, Ctrl+Enter presses "...",
/// Ctrl+Up and Ctrl+Down step a number.
class TObjectInspector : public QAbstractScrollArea, public TSavedView, protected ICellHost {
public:
    explicit TObjectInspector(QWidget* parent = nullptr);
    ~TObjectInspector() override;

    /// Appends a row, which the inspector owns.
    TProperty& Add(const TPropertyInfo& info);
    void Clear();
    const QList<TProperty*>& Properties() const { return m_properties; }
    /// The first row with this tab name, letter case ignored; null when there is none.
    TProperty* FindProp(const QString& tab) const;
    /// As `FindProp`, but throws when there is none.
    TProperty& PropByTab(const QString& tab) const;
    /// The rows below a row, at every depth.
    QList<TProperty*> Descendants(const TProperty& property) const;
    TProperty* ParentOf(const TProperty& property) const;

    /// Null when no row is shown.
    TProperty* Current() const;
    /// Stores typed text, opens the row's parents and scrolls to it.
    void SetCurrent(TProperty& property);

    /// Between these calls, which nest, rows may be switched off and on without the current row
    /// moving.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    /// Drops typed text and reads every value again.
    void RefreshProps();
    TCellEditor& Editor() { return m_editor; }

    /// The width of the name column.
    int SplitPosition() const { return m_split; }
    void SetSplitPosition(int position);
    /// The width of the name column that shows every shown name in full.
    int NamesWidth() const;
    /// Rows grow beyond this when the font needs it.
    void SetRowHeight(int height);
    /// Shows disabled rows greyed instead of leaving them out.
    void SetShowDisabled(bool show);
    /// A read-only inspector shows its rows and their values as they are, and takes no edit: no
    /// typing, no list, no check and no button of a row.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    /// The split position and the open rows.
    QString SaveState() const;
    /// Ignores what it does not understand.
    void LoadState(const QString& state);
    QString ViewState() const override { return SaveState(); }
    void SetViewState(const QString& state) override { LoadState(state); }

    const QList<TShownRow>& Rows() const;
    /// The value cell in the view port; empty when the row is not shown.
    QRect ValueRect(const TProperty& property) const;
    TCellLook ValueLook(const TProperty& property) const;
    QSize sizeHint() const override { return {360, 300}; }
    QSize minimumSizeHint() const override;

    /// The user changed the text, the check box or a list tick of a row.
    Event<TProperty&> OnSetProperty;
    /// The user switched a check box; runs before `OnSetProperty`.
    Event<TProperty&> OnCheckChange;
    Event<TProperty&> OnSelectProperty;
    /// Serves the "..." buttons of rows that have no handler of their own.
    Event<TProperty&> OnEditButtonClick;
    /// May replace the hint about to be shown.
    Event<TProperty&, QString& /*hint*/> OnHint;

protected:
    virtual TField* FindField(const QString&) const { return nullptr; }

    TEditItem* CurrentItem() const override { return Current(); }
    TCellLook CurrentLook() const override { return ValueLook(*Current()); }
    QRect CurrentRect() const override { return ValueRect(*Current()); }
    void RevealCurrent() override;
    bool CanChange() override { return !m_readOnly && Current()->Enabled(); }
    bool CanPressButton() override { return !m_readOnly && Current()->Enabled(); }
    void BeginChange() override {}
    void EndChange(TEditItem& item, TCellPart part) override;

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TProperty;
    friend class TInspectorInput;

    void RowsChanged();
    void UpdateScrollBar();
    int RowHeight() const;
    int PageRows() const;
    int Split() const;
    int RowOf(const TProperty* property) const;
    int RowAt(int y) const;
    int NamesWidth(const QList<TShownRow>& rows) const;
    QRect NameRect(int row) const;
    QRect ValueRect(int row) const;
    TCellLook NameLook(const TShownRow& row) const;
    void PaintRow(QPainter& painter, const QPalette& colors, int row);

    QList<TProperty*> m_properties;
    mutable std::optional<QList<TShownRow>> m_rows;
    /// The names width of every row, the disabled ones too: layouts ask for it again and again.
    mutable std::optional<int> m_allNamesWidth;
    TProperty* m_chosen =
        nullptr; ///< Stays chosen while hidden, so that it is current again on return.
    TCellEditor m_editor;
    int m_updateCount = 0;
    int m_split = 180;
    int m_rowHeight = 20;
    bool m_showDisabled = false;
    bool m_readOnly = false;
    bool m_layoutPending = false;
};

} // namespace tessara
