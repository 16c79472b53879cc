#pragma once

#include <QString>

#include <vector>

class QBoxLayout;
class QLayout;
class QSplitter;
class QWidget;

/// Builds forms so that the source looks like the dialog:
///
///     Column{
///         Form{{u"&Имя:"_s, edName}, {u"&Тип:"_s, cbType}},
///         Group{u"Вывод"_s, Row{chkHidden, chkTotal, Stretch{}}},
///         OkCancel{},
///     }.AttachTo(this);
namespace tessara {

/// One place of a form: a widget, a label's text, or any of the classes below.
class LayoutItem {
public:
    LayoutItem(QWidget* widget) : m_widget(widget) {}
    LayoutItem(QLayout* layout) : m_layout(layout) {}
    LayoutItem(const QString& label);

    /// Makes this the whole content of `owner`.
    void AttachTo(QWidget* owner) const;
    /// The item as one widget, for a tab, a splitter or a central widget.
    QWidget* ToWidget() const;
    /// The same item with a share of the spare room of its row, column or splitter.
    LayoutItem Grow(int share = 1) const;
    /// The same layout without margins and gaps, for panels that fill a window edge to edge.
    LayoutItem Tight() const;

protected:
    LayoutItem() = default;

    static QBoxLayout* Fill(QBoxLayout* box, std::initializer_list<LayoutItem> items);
    static QLayout* LayoutOf(const LayoutItem& item);

    QWidget* m_widget = nullptr;
    QLayout* m_layout = nullptr;
    int m_share = 0;

    friend class Form;
    friend class Grid;
    friend class Split;
};

/// Empty room that takes what the other items leave.
class Stretch : public LayoutItem {
public:
    Stretch() { m_share = 1; }
};

class Column : public LayoutItem {
public:
    Column(std::initializer_list<LayoutItem> items);
};

class Row : public LayoutItem {
public:
    Row(std::initializer_list<LayoutItem> items);
};

/// Labels beside their fields; a label's "&" letter moves the focus to its field.
class Form : public LayoutItem {
public:
    Form(std::initializer_list<std::pair<QString, LayoutItem>> rows);
};

/// Rows of aligned cells; Stretch{} leaves a cell empty.
class Grid : public LayoutItem {
public:
    Grid(std::initializer_list<std::vector<LayoutItem>> rows);
};

class Group : public LayoutItem {
public:
    Group(const QString& title, const LayoutItem& content);
};

/// Fills a splitter, which the caller names so that TFormSaver keeps its position.
class Split : public LayoutItem {
public:
    Split(QSplitter* splitter, std::initializer_list<LayoutItem> panes);
};

/// "OK" (btOk) and "Отмена" (btCancel), which call accept and reject of their dialog. What an
/// overriding accept raises is shown, and the dialog stays open.
class OkCancel : public LayoutItem {
public:
    OkCancel();
};

/// "Закрыть" (btClose), which calls reject of its dialog.
class CloseButton : public LayoutItem {
public:
    CloseButton();
};

} // namespace tessara
