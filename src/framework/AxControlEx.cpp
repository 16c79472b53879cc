#include "framework/AxControlEx.h"

#include "framework/AxKeyRouter.h"
#include "framework/AxSite.h"
#include "platform/com/Activation.h"
#include "platform/ui/Guard.h"

namespace tessara {
namespace {

constexpr QSize MaxWindowlessSize{32, 32};

} // namespace

TAxControl::TAxControl(QWidget* owner, const Guid& classId)
    : TAxControl(owner, CreateObject(classId)) {}

TAxControl::TAxControl(QWidget* owner, const Ref<IUnknown>& object)
    : QWidget(owner), m_object(Require<IOleObject>(object)), m_miscStatus(m_object->MiscStatus()),
      m_site(MakeRef<TAxSite>(*this)) {
    if (m_miscStatus.testFlag(OleMisc::SetClientSiteFirst))
        m_object->SetClientSite(m_site);
    TakeInitialSize();
    const bool tabStop = !(m_miscStatus & (OleMisc::ActsLikeLabel | OleMisc::NoUIActivate));
    setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

TAxControl::~TAxControl() {
    qApp->disconnect(this);
    m_keys.reset();
    SetUIActive(false);
    Guard([this] { m_object->CloseObject(); });
    // The widget is the control's, and must not go with this one's children.
    if (m_controlWidget && m_controlWidget->parent() == this)
        m_controlWidget->setParent(nullptr);
    m_created = false;
    Guard([this] { m_object->SetClientSite(nullptr); });
}

void TAxControl::TakeInitialSize() {
    m_initialSize = m_object->Extent();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (IsWindowless()) {
        m_initialSize = m_initialSize.boundedTo(MaxWindowlessSize);
        setFixedSize(m_initialSize);
        hide();
    }
    resize(m_initialSize);
}

Variant TAxControl::GetOleObjectVariant() {
    CreateControl();
    return Require<IDispatch>(m_object);
}

void TAxControl::EnsureClientSite() {
    if (!m_object->ClientSite())
        m_object->SetClientSite(m_site);
}

void TAxControl::CreateControl() {
    if (m_created)
        return;
    EnsureClientSite();
    if (m_objectData) {
        TStream state(*m_objectData);
        m_object->LoadState(state);
        m_objectData.reset();
    } else {
        m_object->InitNew();
    }
    m_object->OnAmbientPropertyChange(ambient::All);
    m_acceptedSize = size();
    m_object->SetExtent(m_acceptedSize);
    m_created = true;
}

void TAxControl::CreateWnd() {
    CreateControl();
    if (m_keys || IsWindowless())
        return;
    m_controlWidget = m_object->ActivateInPlace(*this);
    if (!m_controlWidget)
        throw Exception(u"Не удалось активировать элемент управления"_s, HResult::Fail);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_controlWidget);
    m_controlWidget->show();
    TakeTabPlace();
    setFocusProxy(m_controlWidget);
    m_keys = std::make_unique<TAxKeyRouter>(*this, *m_object);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focus) { Guard([&] { FocusChanged(focus); }); });
    JoinForm();
}

void TAxControl::TakeTabPlace() {
    // A widget taken in late joins the end of its window's tab order; its focusable widgets
    // belong where the host stands. The host takes part while they are moved, and before it has
    // a focus proxy, which would send them behind its own last child.
    QList<QWidget*> inside;
    for (QWidget* widget = m_controlWidget->nextInFocusChain(); widget != m_controlWidget;
         widget = widget->nextInFocusChain()) {
        if (m_controlWidget->isAncestorOf(widget) && widget->focusPolicy() != Qt::NoFocus)
            inside << widget;
    }
    if (m_controlWidget->focusPolicy() != Qt::NoFocus)
        inside.prepend(m_controlWidget);
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (QWidget* widget : inside)
        setTabOrder(std::exchange(previous, widget), widget);
    setFocusPolicy(policy);
}

void TAxControl::SetBounds(const QRect& bounds) {
    setGeometry({bounds.topLeft(), AcceptSize(bounds.size()) ? bounds.size() : size()});
}

bool TAxControl::AcceptSize(QSize size) {
    if (m_created && size != m_acceptedSize && (IsWindowless() || !m_object->SetExtent(size)))
        return false;
    m_acceptedSize = size;
    return true;
}

void TAxControl::NotifyAmbient(std::initializer_list<DispId> properties) {
    for (const DispId property : properties) {
        if (m_created)
            m_object->OnAmbientPropertyChange(property);
    }
}

HResult TAxControl::ControlPropertyChanged(DispId property) {
    const auto react = [](bool& running, auto reaction) {
        if (std::exchange(running, true))
            return;
        try {
            reaction();
        } catch (const Exception&) {
            // a control that fails at its own notice keeps the host as it was
        }
        running = false;
    };
    if (property == stdprop::Enabled)
        react(m_enabling, [this] { setEnabled(true); });
    else if (property == stdprop::BackColor)
        react(m_colouring, [this] {
            m_color = 0;
            update();
            NotifyAmbient({ambient::BackColor});
        });
    return HResult::Ok;
}

bool TAxControl::event(QEvent* event) {
    // A deferred delete ends the host inside QWidget::event.
    if (event->type() == QEvent::DeferredDelete)
        return QWidget::event(event);
    const bool handled = QWidget::event(event);
    Guard([&] { HandleEvent(*event); });
    return handled;
}

void TAxControl::HandleEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Show:
        CreateWnd();
        return JoinForm();
    case QEvent::ParentChange:
        if (parentWidget()) {
            EnsureClientSite();
            NotifyAmbient({ambient::All});
        }
        return;
    case QEvent::Resize:
        if (!AcceptSize(size()))
            resize(m_acceptedSize);
        return;
    case QEvent::FontChange:
        if (!testAttribute(Qt::WA_SetFont))
            NotifyAmbient({ambient::Font, ambient::ForeColor});
        return;
    case QEvent::PaletteChange:
        if (!testAttribute(Qt::WA_SetPalette))
            NotifyAmbient({ambient::BackColor});
        return;
    case QEvent::Paint:
        if (IsWindowless()) {
            QPainter painter(this);
            m_object->Draw(painter, rect());
        } else if (m_color) {
            QPainter(this).fillRect(
                rect(), QColor(*m_color & 0xFF, *m_color >> 8 & 0xFF, *m_color >> 16 & 0xFF));
        }
        return;
    default:
        return;
    }
}

QWidget& TAxControl::ParentForm() {
    QWidget* form = this;
    while (!form->isWindow() && !qobject_cast<QMdiSubWindow*>(form))
        form = form->parentWidget();
    return *form;
}

void TAxControl::JoinForm() {
    if (!m_keys)
        return;
    m_keys->SetForm(ParentForm());
    disconnect(m_documentActivation);
    const auto stateChanged = [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before ^ now).testFlag(Qt::WindowActive))
            m_object->OnDocWindowActivate(now.testFlag(Qt::WindowActive));
    };
    if (const auto* document = qobject_cast<QMdiSubWindow*>(&ParentForm()))
        m_documentActivation =
            Connect(document, &QMdiSubWindow::windowStateChanged, this, stateChanged);
}

void TAxControl::FocusChanged(QWidget* focus) {
    const bool inside = focus && isAncestorOf(focus);
    m_keys->SetFocus(inside ? focus : nullptr);
    if (inside && !m_uiActive)
        m_object->UIActivate();
    else if (!inside && focus && ParentForm().isAncestorOf(focus))
        UIDeactivate();
}

void TAxControl::UIDeactivate() {
    if (std::exchange(m_uiActive, false))
        m_object->UIDeactivate();
}

void TAxControl::SetUIActive(bool active) {
    if (active) {
        for (QWidget* widget : ParentForm().findChildren<QWidget*>()) {
            auto* other = dynamic_cast<TAxControl*>(widget);
            if (other && other != this && !other->isAncestorOf(this) &&
                &other->ParentForm() == &ParentForm())
                other->UIDeactivate();
        }
    }
    m_uiActive = active;
}

TAxControl* CreateAxControl(QWidget* owner, const Ref<IUnknown>& object) {
    return As<IOleObject>(object) ? new TAxControl(owner, object) : nullptr;
}

} // namespace tessara
