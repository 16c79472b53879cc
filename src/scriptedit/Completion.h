#pragma once

#include "platform/core/StringList.h"

#include <QListWidget>

class QWheelEvent;

namespace tessara::scriptedit {

class TCustomEditor;

/// The completion list: a window over the editor that never takes the focus. A derived list
/// may draw its items otherwise.
class TPopupEditList : public QListWidget {
public:
    explicit TPopupEditList(TCustomEditor& editor);

    /// The items with their objects, in the order shown.
    TSafeStringList& Items() { return m_items; }
    /// Shows Items anew.
    void RefreshItems();
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    int ItemHeight() const;
    /// Items with check boxes; a click on a box does not close the list.
    bool CheckBoxes = false;
    /// Whether the list shows itself as active (the editor sets it when it opens the list).
    bool Active = false;
    TCustomEditor& Editor() const { return m_editor; }

    /// Draws one item; `selected` is the current item.
    virtual void DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

    /// Called on a left button release over the list.
    std::function<void(QMouseEvent&)> OnListMouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TCustomEditor& m_editor;
    TSafeStringList m_items;
};

/// An OnCloseUpList handler for lists of prompts such as "Сумма(Знач: Дробное): Дробное": the
/// chosen item is cut to its name, which is what gets inserted. Answers false, so that the
/// editor inserts it.
bool InsertPromptName(TCustomEditor& editor, TSafeStringList& items, int index);

/// What the editor does with its completion list.
class TCompletion {
public:
    explicit TCompletion(TCustomEditor& editor) : m_editor(editor) {}

    bool Shown() const { return m_shown; }
    TPopupEditList* List() const { return m_list; }
    void Show(const QString& text);
    bool Fill(const QString& text);
    void Filter();
    void Close(bool accept);
    void InsertItem();
    void Key(QKeyEvent& event);
    void Wheel(QWheelEvent& event);

private:
    void EnsureList();
    void ListMouseUp(QMouseEvent& event);
    QString Prefix() const;

    TCustomEditor& m_editor;
    TPopupEditList* m_list = nullptr;
    TSafeStringList m_allItems;
    bool m_shown = false;
};

} // namespace tessara::scriptedit
