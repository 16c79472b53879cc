#pragma once

#include "platform/grid/EditItem.h"

#include <QFont>
#include <QPointer>

class QKeyEvent;

namespace tessara {

class TMaskEdit;
class TPickListPopup;

/// The grid or inspector whose current cell a `TCellEditor` edits.
class ICellHost {
public:
    virtual TEditItem* CurrentItem() const = 0;
    virtual TCellLook CurrentLook() const = 0;
    /// In the coordinates of the view port.
    virtual QRect CurrentRect() const = 0;
    virtual void RevealCurrent() = 0;
    virtual bool CanChange() = 0;
    virtual bool CanPressButton() = 0;
    /// Runs before a value is typed or stored; puts a bound record into editing.
    virtual void BeginChange() = 0;
    /// Runs after a value was stored; `part` is the check box or the text.
    virtual void EndChange(TEditItem& item, TCellPart part) = 0;

protected:
    ~ICellHost() = default;
};

/// Edits the current cell of a view: the text box, the drop-down list, the check box and the
/// buttons.
///
/// Typed text is stored when the user leaves the cell in any way, and before a click elsewhere, a
/// shortcut or the closing of the window takes effect. Refused text stays in the box.
class TCellEditor : public QObject {
public:
    /// `view` has the keyboard focus and `viewport` shows the cells.
    TCellEditor(ICellHost& host, QWidget& view, QWidget& viewport);
    ~TCellEditor() override;

    /// Whether the text box is open.
    bool IsOpen() const { return m_open; }
    /// False when the cell takes no typing.
    bool Open();
    /// Stores the typed text and closes the box. Throws, leaving it open, when the text is refused.
    void Commit();
    /// Closes the box and the list and drops the typed text. Does nothing while a text is being
    /// stored.
    void Cancel();
    /// Moves the box after the cell has moved.
    void Reposition();

    /// What Enter does: opens the box, else the list, else presses "...". False when there is none
    /// of these.
    bool Activate();
    void SwitchCheck();
    void DropDown();
    void PressEllipsis();
    void Step(int step);

    /// Acts on a key pressed in the view; false when the key means nothing to the cell.
    bool HandleKey(const QKeyEvent& event);
    /// Acts on a click on a part of the current cell.
    void Click(TCellPart part);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Offers(TEditorButtonStyles style) const;
    void Change(TCellPart part, const std::function<bool(TEditItem&)>& store);
    void LoadBox(const TEditItem& item);
    /// The cell's font, without shaping for a long text.
    void FitFont();
    void ConnectList(TEditItem& item, const QStringList& items);
    void Close();
    bool TryCommit();
    void CommitIfLeft();
    bool HandleButtonKey(const QKeyEvent& event);
    bool StartTyping(const QKeyEvent& event);
    bool FilterBoxEvent(QEvent& event);
    bool FilterBoxKey(QKeyEvent& event);
    bool LeavesCell(QObject& watched, const QEvent& event) const;

    ICellHost& m_host;
    QWidget& m_view;
    QWidget& m_viewport;
    TMaskEdit* m_box;
    TPickListPopup* m_list;
    QPointer<TEditItem> m_item;
    QString m_startText;
    QFont m_font;
    bool m_open = false;
    bool m_busy = false; ///< A value is being stored; what its handlers do must not close the box.
    bool m_reporting = false;
};

/// Whether the key types a character.
bool IsTypedCharacter(const QKeyEvent& event);

} // namespace tessara
