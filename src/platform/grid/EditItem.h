#pragma once

#include "platform/core/Event.h"
#include "platform/grid/CellLayout.h"

#include <QMap>
#include <QObject>
#include <QStringList>

namespace tessara {

class TField;

/// What a grid column and an inspector row have in common: a value that is shown and edited in a
/// cell.
///
/// Each aspect of the value (text, check, list) comes from its handler when there is one, and from
/// the bound field otherwise. Handlers that read run while painting and must change nothing; the
/// data set then answers for the record being painted. A handler that writes refuses by throwing.
class TEditItem : public QObject {
public:
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name);
    /// The bound field, or null.
    virtual TField* Field() const = 0;

    TEditorButtonStyles EditStyle() const { return m_editStyle; }
    void SetEditStyle(TEditorButtonStyles style);
    /// Adds or removes some buttons and leaves the rest.
    void SetEditStyle(TEditorButtonStyles style, bool present);

    /// Read-only stops typing; the check box, the list and the buttons still work.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    /// False also when typed text would have nowhere to go, as in a bare check box.
    virtual bool AcceptsTyping() const;

    const QStringList& PickList() const { return m_pickList; }
    void SetPickList(const QStringList& items) { m_pickList = items; }
    /// The list as it drops down: the pick list or the field's items, as `OnDropDownList` leaves
    /// them.
    QStringList ListItems() const;

    /// The item's own input mask, else the field's.
    QString EditMask() const;
    void SetEditMask(const QString& mask) { m_editMask = mask; }
    /// The most characters that may be typed; 0 for no limit.
    int MaxLength() const;

    /// The states that a click steps through; unchecked and checked at first.
    void SetCheckCycle(const QList<TMultiCheckState>& states) { m_checkCycle = states; }
    TMultiCheckState NextCheckState() const;

    QString PartHint(TCellPart part) const { return m_partHints.value(part); }
    /// Sets the hint of the check box or of a button.
    void SetPartHint(TCellPart part, const QString& hint) { m_partHints[part] = hint; }

    /// A number for the owner's use.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    /// The text in the cell.
    virtual QString ViewText() const;
    /// The text that the editor starts from.
    virtual QString EditText() const;
    /// Stores a text as though it had been typed.
    virtual void SetEditText(const QString& text);
    virtual TMultiCheckState CheckState() const;
    /// Stores a state as though the check box had been clicked.
    virtual void ApplyCheckState(TMultiCheckState state);
    /// Acts on the choice of a list item; false when the handler did not accept it.
    virtual bool ChooseListItem(const QStringList& items, int index);
    /// Acts on the switching of a list item's tick; false when nobody keeps the ticks.
    bool TickListItem(const QStringList& items, int index, bool ticked);
    /// The up-down buttons.
    void StepValue(int step);
    /// The "..." button.
    virtual void PressEditButton();
    /// Repaints the item.
    virtual void Invalidate() = 0;

    std::function<TMultiCheckState()> OnGetCheckState;
    Event<TMultiCheckState /*state*/> OnSetCheckState;
    Event<QStringList& /*items*/> OnDropDownList;
    /// Stores the chosen item and answers whether it was accepted, which counts as a change.
    /// Without a handler the item is stored as typed text is.
    std::function<bool(const QStringList& items, int index)> OnCloseUpList;
    std::function<bool(const QStringList& items, int index)> OnGetListCheckState;
    Event<const QStringList& /*items*/, int /*index*/, bool /*checked*/> OnSetListCheckState;
    Event<> OnEditButtonClick;
    /// `step` is 1 or -1. Without a handler the text is stepped as an integer.
    Event<int /*step*/> OnUpDown;

protected:
    explicit TEditItem(QObject* owner) : QObject(owner) {}

    virtual bool HasTextSetter() const = 0;

private:
    QString m_fieldName;
    TEditorButtonStyles m_editStyle;
    bool m_readOnly = false;
    QStringList m_pickList;
    QString m_editMask;
    QList<TMultiCheckState> m_checkCycle{mcsUnchecked, mcsChecked};
    QMap<TCellPart, QString> m_partHints;
    int m_tag = 0;
};

} // namespace tessara
