#include "framework/PreviewCover.h"

#include "framework/AxControlEx.h"
#include "platform/core/Text.h"
#include "platform/core/uUnderObjects.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessara {

/// The window's answer to the commands of the control it hosts. It lives as long as the window's
/// preview does; a command after that does nothing.
class TPreviewCommandTarget : public Implements<TSafeInterfacedObject, ICommandTarget> {
public:
    explicit TPreviewCommandTarget(TPreviewCover& preview) : m_preview(&preview) {}

    void Forget() { m_preview = nullptr; }

    bool SupportsCommand(int command, int) override { return command == PreviewCommand::Close; }
    int ExecCommand(int command, int param) override { return ExecCommandEx(command, param, {}); }
    int ExecCommandEx(int command, int, const Ref<IUnknown>&) override {
        if (command == PreviewCommand::Close && m_preview)
            m_preview->End();
        return 0;
    }

private:
    TPreviewCover* m_preview;
};

TPreviewCover::TPreviewCover(QStackedWidget& cover, QWidget& workPanel)
    : m_cover(cover), m_workPanel(workPanel), m_target(MakeRef<TPreviewCommandTarget>(*this)) {
    pnlPreview = new QWidget;
    pnlPreview->setObjectName(u"pnlPreview"_s);
    auto* layout = new QVBoxLayout(pnlPreview);
    layout->setContentsMargins({});
    m_cover.addWidget(pnlPreview);
}

TPreviewCover::~TPreviewCover() {
    m_target->Forget();
    if (TAxControl* host = m_host) {
        m_host = nullptr;
        if (const auto control = As<IPreviewControl>(host->OleObject()))
            control->ClosePreview();
        delete host;
    }
}

bool TPreviewCover::IsShown() const {
    return m_host && m_cover.currentWidget() == pnlPreview;
}

void TPreviewCover::Show(const Ref<IPainter>& painter) {
    if (!m_host) {
        m_host = new TAxControl(pnlPreview, ControlClass);
        m_host->setObjectName(u"PreviewHost"_s);
        m_host->SetContainerObject(m_target);
        pnlPreview->layout()->addWidget(m_host);
        m_host->CreateWnd();
    }
    const Ref<IPreviewControl> control = Require<IPreviewControl>(m_host->OleObject());
    m_cover.setCurrentWidget(pnlPreview);
    control->ShowPreview(painter, m_target);
}

void TPreviewCover::End() {
    m_cover.setCurrentWidget(&m_workPanel);
    if (!m_host)
        return;
    TAxControl* host = m_host;
    m_host = nullptr;
    if (const auto control = As<IPreviewControl>(host->OleObject()))
        control->ClosePreview();
    // The close may come from a button of the control itself.
    host->hide();
    host->deleteLater();
}

} // namespace tessara
