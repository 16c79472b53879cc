#pragma once

#include "platform/api/Preview.h"

#include <QPointer>

class QStackedWidget;
class QWidget;

namespace tessara {

class TAxControl;
class TPreviewCommandTarget;

/// The print preview control over a window's work panel. The control is made on first use by
/// its class identifier; its own close ends the preview as End does.
class TPreviewCover {
public:
    /// `cover` shows `workPanel`; the preview panel is added to it.
    TPreviewCover(QStackedWidget& cover, QWidget& workPanel);
    /// Frees the control, so that its painter goes while what it draws is still there.
    ~TPreviewCover();

    /// The preview control's class; another, unknown class makes Show raise.
    Guid ControlClass = CLSID_PreviewControl;

    /// Shows the painter's pages over the work panel. Raises when the control cannot be had;
    /// the caller then ends the preview.
    void Show(const Ref<IPainter>& painter);
    bool IsShown() const;
    /// Uncovers the work panel and frees the control; the window stays open.
    void End();

    QWidget* pnlPreview;

private:
    QStackedWidget& m_cover;
    QWidget& m_workPanel;
    QPointer<TAxControl> m_host;
    Ref<TPreviewCommandTarget> m_target;
};

} // namespace tessara
