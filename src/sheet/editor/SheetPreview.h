#pragma once

#include "framework/PreviewCover.h"

namespace tessara::sheet {

class TSheetTmpEditor;

/// The print preview of a template window: the preview control over the work panel, drawing the
/// shown book. The window answers the control's commands; "Закрыть" ends the preview.
class TSheetPreview {
public:
    /// `cover` shows `workPanel`; the preview panel is added to it.
    TSheetPreview(TSheetTmpEditor& window, QStackedWidget& cover, QWidget& workPanel)
        : m_window(window), m_control(cover, workPanel) {}

    bool IsShown() const { return m_control.IsShown(); }
    /// "Предварительный просмотр". When the control cannot be had, the book's own preview.
    void tbPreviewClick();
    /// Uncovers the work panel and frees the control; the window stays open.
    void ClosePreview() { m_control.End(); }
    /// The panel that covers the work panel.
    QWidget& Panel() const { return *m_control.pnlPreview; }

private:
    TSheetTmpEditor& m_window;
    TPreviewCover m_control;
};

} // namespace tessara::sheet
