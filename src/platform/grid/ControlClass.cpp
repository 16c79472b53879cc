#include "platform/grid/ControlClass.h"

#include "platform/com/rtti/Published.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace tessara {
namespace {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorBits { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
constexpr int DefaultAnchors = akLeft | akTop;

class TAnchors : public QObject {
public:
    TAnchors(QWidget& control, int anchors) : QObject(&control), m_control(control) {
        setObjectName(u".Anchors"_s);
        Set(anchors);
    }

    int Value() const { return m_anchors; }
    void Set(int anchors) {
        m_anchors = anchors & 0xF;
        if (m_parent)
            m_parent->removeEventFilter(this);
        m_parent = m_control.parentWidget();
        if (!m_parent)
            return;
        m_parent->installEventFilter(this);
        const QRect place = m_control.geometry();
        m_right = m_parent->width() - place.right();
        m_bottom = m_parent->height() - place.bottom();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parent && event->type() == QEvent::Resize)
            Follow();
        return false;
    }

private:
    void Follow() {
        QRect place = m_control.geometry();
        if (m_anchors & akRight) {
            const int right = m_parent->width() - m_right;
            if (m_anchors & akLeft)
                place.setRight(std::max(right, place.left()));
            else
                place.moveRight(right);
        }
        if (m_anchors & akBottom) {
            const int bottom = m_parent->height() - m_bottom;
            if (m_anchors & akTop)
                place.setBottom(std::max(bottom, place.top()));
            else
                place.moveBottom(bottom);
        }
        m_control.setGeometry(place);
    }

    QWidget& m_control;
    QPointer<QWidget> m_parent;
    int m_anchors = DefaultAnchors;
    int m_right = 0;
    int m_bottom = 0;
};

TAnchors* AnchorsOf(const QWidget& control) {
    return control.findChild<TAnchors*>(u".Anchors"_s, Qt::FindDirectChildrenOnly);
}

// clang-format off
const TClassInfo ControlClass{Binding<QWidget>(), u"TControl", u"TComponent", {
    Published<QWidget>(u"Align", ControlAlign, SetControlAlign).Enum(AlignType).Default(alNone),
    Published<QWidget>(u"Anchors", ControlAnchors, SetControlAnchors).SetOf(AnchorsType)
        .Default(DefaultAnchors),
    Published<QWidget>(u"Left", &QWidget::x,
        [](QWidget& control, int left) { control.move(left, control.y()); }),
    Published<QWidget>(u"Top", &QWidget::y,
        [](QWidget& control, int top) { control.move(control.x(), top); }),
    Published<QWidget>(u"Width", &QWidget::width,
        [](QWidget& control, int width) { control.resize(width, control.height()); }),
    Published<QWidget>(u"Height", &QWidget::height,
        [](QWidget& control, int height) { control.resize(control.width(), height); }),
    Published<QWidget>(u"Visible", [](QWidget& control) { return !control.isHidden(); },
        [](QWidget& control, bool visible) { control.setVisible(visible); }).Default(true),
    Published<QWidget>(u"Enabled", [](QWidget& control) { return control.isEnabled(); },
        [](QWidget& control, bool enabled) { control.setEnabled(enabled); }).Default(true),
    Published<QWidget>(u"Hint", ControlHint, SetControlHint),
    Published<QWidget>(u"ShowHint", ControlShowHint, SetControlShowHint),
}};
// clang-format on

} // namespace

const TPropInfo& ControlProperty(const QString& name) {
    const TPropInfo* property = ControlClass.FindProperty(name);
    Q_ASSERT(property);
    return *property;
}

int ControlAlign(const QWidget& control) {
    return control.property("Align").toInt();
}

void SetControlAlign(QWidget& control, int align) {
    control.setProperty("Align", align);
    const QWidget* parent = control.parentWidget();
    if (!parent || align == alNone)
        return;
    // Takes the side of the parent, keeping its size across it.
    const QRect area = parent->contentsRect();
    QRect place = control.geometry();
    switch (align) {
    case alTop:
        place = {area.left(), area.top(), area.width(), place.height()};
        break;
    case alBottom:
        place = {area.left(), area.bottom() - place.height() + 1, area.width(), place.height()};
        break;
    case alLeft:
        place = {area.left(), area.top(), place.width(), area.height()};
        break;
    case alRight:
        place = {area.right() - place.width() + 1, area.top(), place.width(), area.height()};
        break;
    default:
        place = area;
        break;
    }
    control.setGeometry(place);
}

int ControlAnchors(const QWidget& control) {
    const TAnchors* anchors = AnchorsOf(control);
    return anchors ? anchors->Value() : DefaultAnchors;
}

void SetControlAnchors(QWidget& control, int anchors) {
    if (TAnchors* kept = AnchorsOf(control))
        kept->Set(anchors);
    else
        new TAnchors(control, anchors);
}

QString ControlHint(const QWidget& control) {
    const QVariant hint = control.property("Hint");
    return hint.isValid() ? hint.toString() : control.toolTip();
}

void SetControlHint(QWidget& control, const QString& hint) {
    control.setProperty("Hint", hint);
    control.setToolTip(ControlShowHint(control) ? hint : QString());
}

bool ControlShowHint(const QWidget& control) {
    const QVariant show = control.property("ShowHint");
    return !show.isValid() || show.toBool();
}

void SetControlShowHint(QWidget& control, bool show) {
    const QString hint = ControlHint(control);
    control.setProperty("ShowHint", show);
    control.setToolTip(show ? hint : QString());
}

} // namespace tessara
