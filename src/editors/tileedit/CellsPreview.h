#pragma once

namespace tessara::cells {
class TCellDocument;
class TCellReport;
} // namespace tessara::cells

namespace tessara::tileedit {

/// "Предварительный просмотр" of the cells document: its pages laid out for the current printer,
/// paged through and printed in the report's own preview window, which stays until the user
/// closes it or the window ends it.
class TCellsPreview {
public:
    void Show(cells::TCellDocument& document);
    bool Shown() const { return m_report != nullptr; }
    /// Closes a shown preview. Its pages are laid out from the document, which must stay as it
    /// is until Show has returned.
    void End();

private:
    cells::TCellReport* m_report = nullptr;
};

} // namespace tessara::tileedit
