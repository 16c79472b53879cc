#pragma once

#include "platform/api/Preview.h"

#include <QPointer>

class QStackedWidget;
class QWidget;

namespace tessara {
class TAxControl;
}

namespace tessara::sheet {

class TSheetTmpEditor;
class TSheetCommandTarget;

/// The print preview of a template window: the preview control over the work panel, drawing the
/// shown book. The window answers the control's commands; "Закрыть" ends the preview.
class TSheetPreview {
public:
    /// `cover` shows `workPanel`; the preview panel is added to it.
    TSheetPreview(TSheetTmpEditor& window, QStackedWidget& cover, QWidget& workPanel);
    ~TSheetPreview();

    bool IsShown() const;
    /// "Предварительный просмотр". When the control cannot be had, the book's own preview.
    void tbPreviewClick();
    /// Uncovers the work panel and frees the control; the window stays open.
    void ClosePreview();

    QWidget* pnlPreview;

private:
    void ShowControl();

    TSheetTmpEditor& m_window;
    QStackedWidget& m_cover;
    QWidget& m_workPanel;
    QPointer<TAxControl> m_host;
    Ref<TSheetCommandTarget> m_target;
};

} // namespace tessara::sheet
