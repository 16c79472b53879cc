#pragma once

#include "platform/ui/FileDialogs.h"

#include <QDialog>

class QTextBrowser;

namespace tessara::reportadmin {

/// Shows a page that the administrator built, modally, and saves it as a web page. The viewer
/// runs no scripts, loads nothing and follows no link: a page is only what its text says.
class TFHtmlViewer : public QDialog {
public:
    explicit TFHtmlViewer(QWidget* owner = nullptr);

    /// The page as built; it is saved exactly so.
    QString HtmlText;

    /// Shows HtmlText until the user closes the window.
    void ShowModal();
    /// Asks for a file and writes the page into it; a name without extension gets ".htm".
    /// Raises when the file cannot be written.
    void SavePage();

    QTextBrowser& Browser() { return *m_browser; }

private:
    QTextBrowser* m_browser;
    TFileDialog m_saveDialog;
};

} // namespace tessara::reportadmin
