#pragma once

#include "framework/PreviewCover.h"

namespace tessara::cells {
class TCellDocument;
class TCellReport;
} // namespace tessara::cells

namespace tessara::tileedit {

/// "Предварительный просмотр" of the cells document: the preview control over the work panel,
/// paging through the document's pages as laid out for the current printer. When the control
/// cannot be had, the report's own preview window shows them instead.
class TCellsPreview {
public:
    /// `cover` shows `workPanel`; the preview panel is added to it.
    TCellsPreview(QStackedWidget& cover, QWidget& workPanel) : m_control(cover, workPanel) {}

    /// The preview control's class; another, unknown class leaves only the report's own window.
    Guid& ControlClass() { return m_control.ControlClass; }

    /// `name` is the document's, which its printed job and PDF file bear.
    void Show(cells::TCellDocument& document, const QString& name);
    /// In the window or in a window of its own.
    bool Shown() const { return InWindow() || Modal(); }
    bool InWindow() const { return m_control.IsShown(); }
    /// The report's own window is shown: Show has not returned yet.
    bool Modal() const { return m_report != nullptr; }
    /// Ends a shown preview. The control is closed and freed at once, and the work panel comes
    /// back; the report's own window closes once control returns to it, and its pages are laid
    /// out from the document, which must stay as it is until Show has returned.
    void End();

private:
    void ShowOwnWindow(cells::TCellDocument& document);

    TPreviewCover m_control;
    cells::TCellReport* m_report = nullptr;
};

} // namespace tessara::tileedit
