#pragma once

#include "platform/grid/EditItem.h"

namespace tessara {

class TObjectInspector;

/// How an inspector row starts; meant for designated initialisers and tables.
struct TPropertyInfo {
    QString name; ///< The caption.
    QString tab;  ///< The identifier.
    int level = 0;
    TEditorButtonStyles style;
    QStringList pickList;
    QString fieldName; ///< Only in a `TDBObjectInspector`.
    bool readOnly = false;
    bool bold = false;
    bool collapsed = false;
    int tag = 0;
    QString hint;
};

/// A row of an inspector. The rows that follow it with a greater level are its children.
/// A row with neither a handler nor a field keeps its text and its check state itself.
class TProperty : public TEditItem {
public:
    TProperty(TObjectInspector& inspector, const TPropertyInfo& info);

    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    const QString& Tab() const { return m_tab; }
    int Level() const { return m_level; }
    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

    /// A hidden row hides its children too.
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    /// A disabled row is left out (or greyed, see `TObjectInspector::SetShowDisabled`); its
    /// children stay.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed);

    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    QColor NameColor() const { return m_nameColor; }
    void SetNameColor(const QColor& color);
    /// A picture before the name.
    const QIcon& NameIcon() const { return m_nameIcon; }
    void SetNameIcon(const QIcon& icon);
    /// The colour of the sample in a row with `ebsColor`, else of the value's text.
    QColor ValueColor() const { return OnGetValueColor ? OnGetValueColor() : m_valueColor; }
    void SetValueColor(const QColor& color);

    /// The text shown.
    QString Value() const { return ViewText(); }
    /// Sets the text that the row keeps itself. No handler runs.
    void SetValue(const QString& value);
    /// Stores a text as the user would: the row's handler runs, then the inspector's
    /// `OnSetProperty`.
    void EnterValue(const QString& value);
    bool Checked() const { return CheckState() == mcsChecked; }
    /// Sets the state that the row keeps itself. No handler runs.
    void SetCheckState(TMultiCheckState state);
    void SetChecked(bool checked) { SetCheckState(CheckStateOf(checked)); }

    TField* Field() const override;
    bool AcceptsTyping() const override;
    QString ViewText() const override;
    QString EditText() const override;
    void SetEditText(const QString& text) override;
    TMultiCheckState CheckState() const override;
    void ApplyCheckState(TMultiCheckState state) override;
    bool ChooseListItem(const QStringList& items, int index) override;
    void PressEditButton() override;
    void Invalidate() override;

    std::function<QString()> OnGetValue;
    Event<const QString& /*value*/> OnSetValue;
    std::function<QColor()> OnGetValueColor;

protected:
    bool HasTextSetter() const override { return OnSetValue != nullptr; }

private:
    TObjectInspector& m_inspector;
    QString m_name;
    QString m_tab;
    int m_level;
    QString m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_collapsed;
    bool m_bold;
    QColor m_nameColor;
    QIcon m_nameIcon;
    QColor m_valueColor;
    QString m_value;
    TMultiCheckState m_checkState = mcsUnchecked;
};

} // namespace tessara
