#include "ClippedText.h"

#include "platform/grid/ObjectInspector.h"
#include "platform/grid/Property.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QTimer>

namespace tessara::test {
namespace {

/// Rounding of text widths and of the style's margins may differ by a pixel.
constexpr int Slack = 1;

/// The text as a style draws it with its mnemonic: "&&" is one ampersand, "&x" is x.
QString WithoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

/// The widest line of a text.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

/// How much of `rect`, in the widget's own coordinates, its parents leave visible. What a scroll
/// area's view port cuts off is not lost: it is scrolled to.
int VisibleWidth(const QWidget& widget, QRect rect) {
    const QWidget* child = &widget;
    for (const QWidget* parent = widget.parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent)
            break;
        rect = rect.translated(child->pos()) & parent->rect();
    }
    return rect.isEmpty() ? 0 : rect.width();
}

/// Windows whose layout is Qt's own and not ours to mend.
bool IsQtDialog(const QWidget& window) {
    return qobject_cast<const QFileDialog*>(&window) ||
           qobject_cast<const QColorDialog*>(&window) ||
           qobject_cast<const QFontDialog*>(&window) || window.inherits("QPrintDialog") ||
           window.inherits("QPageSetupDialog") || window.inherits("QPrintPreviewDialog");
}

/// Whether the widget stands inside a table, tree or list: there it is a cell's editor or
/// picture, and cells show what fits.
bool InItemView(const QWidget& widget) {
    for (const QWidget* parent = widget.parentWidget(); parent && !parent->isWindow();
         parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(parent))
            return true;
    }
    return false;
}

int LabelTextWidth(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        return static_cast<int>(std::ceil(document.idealWidth()));
    }
    const QString text = label.buddy() ? WithoutMnemonic(label.text()) : label.text();
    return TextWidth(label.fontMetrics(), text);
}

/// The room that a label leaves its text inside its frame, margin and indent.
QRect LabelTextRect(const QLabel& label) {
    int indent = label.indent();
    if (indent < 0)
        indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin + indent, 0, -margin, 0);
}

/// The text and icon of a push button, which the style draws inside its contents rectangle.
int ButtonTextWidth(const QPushButton& button) {
    int needed = TextWidth(button.fontMetrics(), WithoutMnemonic(button.text()));
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;
    if (button.menu())
        needed += button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button);
    return needed;
}

QRect ButtonContents(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    if (button.isDefault() || button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

/// The left edge of a group box's title and the width that it and its check box need.
std::pair<int, int> GroupTitleRoom(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QStyle& style = *box.style();
    QRect title =
        style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    int needed = TextWidth(box.fontMetrics(), WithoutMnemonic(box.title()));
    if (box.isCheckable()) {
        const QRect check =
            style.subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box);
        title = title.united(check);
        needed += check.width() + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &box);
    }
    return {title.left(), needed};
}

int HeaderTextWidth(const QHeaderView& header, int section) {
    const QAbstractItemModel& model = *header.model();
    const QString text = model.headerData(section, header.orientation()).toString();
    if (text.isEmpty())
        return 0;
    const QVariant font = model.headerData(section, header.orientation(), Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header.font());
    const QStyle& style = *header.style();
    const int margin = style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int needed = metrics.size(0, text).width() + 2 * margin;
    if (!model.headerData(section, header.orientation(), Qt::DecorationRole).isNull())
        needed += style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header) + margin;
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
        needed += style.pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
    return needed;
}

} // namespace

TClippedText::TClippedText() {
    qApp->installEventFilter(this);
}

TClippedText::~TClippedText() {
    qApp->removeEventFilter(this);
}

bool TClippedText::eventFilter(QObject* watched, QEvent* event) {
    // Installed after the dialog script, this filter sees a dialog first, and so looks at it
    // before the script cancels it. Other windows are looked at once what they started has
    // settled, as a user sees them.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            QTimer::singleShot(0, this, [this, window = QPointer(window)] {
                if (window && window->isVisible())
                    Inspect(*window);
            });
        }
    }
    return false;
}

void TClippedText::Report(const QWidget& widget, const QString& text, int visible, int needed) {
    if (visible + Slack >= needed)
        return;
    const QWidget& window = *widget.window();
    const QString place = u"%1 \"%2\", %3 %4 \"%5\""_s.arg(
        QString::fromLatin1(window.metaObject()->className()), window.windowTitle(),
        QString::fromLatin1(widget.metaObject()->className()), widget.objectName(),
        QString(text).replace(u'\n', u' '));
    if (m_seen.contains(place))
        return;
    m_seen.insert(place);
    m_findings.append(u"%1 shows %2 of %3 pixels"_s.arg(place).arg(visible).arg(needed));
}

void TClippedText::Inspect(QWidget& window) {
    if (IsQtDialog(window))
        return;
    // Layouts that wait for the event loop are done first, as the loop does within a moment:
    // each one that changes asks its parent's again.
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != &window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label that wraps its words grows in height instead; those inside item views are
            // cells.
            if (label->text().isEmpty() || label->wordWrap() || InItemView(*label))
                continue;
            const QRect room = LabelTextRect(*label);
            Report(*label, label->text(), VisibleWidth(*label, room), LabelTextWidth(*label));
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            const auto* button = static_cast<QAbstractButton*>(widget);
            if (button->text().isEmpty() || InItemView(*button))
                continue;
            Report(*button, button->text(), VisibleWidth(*button, button->rect()),
                   button->sizeHint().width());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (button->text().isEmpty() || InItemView(*button))
                continue;
            Report(*button, button->text(), VisibleWidth(*button, ButtonContents(*button)),
                   ButtonTextWidth(*button));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            if (box->title().isEmpty())
                continue;
            const auto [left, needed] = GroupTitleRoom(*box);
            Report(*box, box->title(), VisibleWidth(*box, box->rect()) - std::max(left, 0), needed);
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            // A tab bar that elides its texts on purpose, such as the debugger's program tabs
            // in one row, shows the whole text in the tab's hint.
            if (bar->elideMode() != Qt::ElideNone)
                continue;
            const bool vertical =
                bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast ||
                bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
                    continue;
                const QRect tab = bar->tabRect(i);
                int needed =
                    TextWidth(bar->fontMetrics(), WithoutMnemonic(bar->tabText(i))) + space;
                if (!bar->tabIcon(i).isNull())
                    needed += bar->iconSize().width() + 4;
                for (auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
                    if (const QWidget* button = bar->tabButton(i, side))
                        needed += button->width();
                }
                Report(*bar, bar->tabText(i), vertical ? tab.height() : tab.width(), needed);
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // Only column headers: row headers hold numbers or marks. Sections that scroll out
            // of sight are not cut, so the section's own width is what counts.
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            for (int visual = 0; visual < header->count(); ++visual) {
                const int section = header->logicalIndex(visual);
                if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                    continue;
                Report(*header, header->model()->headerData(section, Qt::Horizontal).toString(),
                       header->sectionSize(section), HeaderTextWidth(*header, section));
            }
        } else if (auto* inspector = dynamic_cast<TObjectInspector*>(widget)) {
            // The names column of an inspector; its values elide, as grid cells do.
            const auto& rows = inspector->Rows();
            const auto shown = std::ranges::find_if(rows, [&](const TShownRow& row) {
                return !inspector->ValueRect(*row.property).isEmpty();
            });
            if (shown == rows.end())
                continue;
            const TProperty* longest = shown->property;
            for (const TShownRow& row : rows) {
                if (row.property->Name().size() > longest->Name().size())
                    longest = row.property;
            }
            Report(*inspector, longest->Name(), inspector->ValueRect(*shown->property).left() - 1,
                   inspector->NamesWidth());
        }
    }
}

} // namespace tessara::test
