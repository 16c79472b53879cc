#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class QWidget;

namespace tessara::test {

/// Looks for captions that their widget shows cut: labels, check boxes, radio and push buttons,
/// group-box titles, tab texts, column headers and the names of an inspector, each narrower than
/// its whole text needs. It looks at every modal window as it is shown, and at any window it is
/// asked to; each finding is kept once.
///
/// Left alone, because they show what fits on purpose: the cells and titles of data grids, whose
/// widths the document or the user sets, and an inspector's values, which elide as cells do;
/// labels that wrap their words; widgets inside tables and trees, which are cells' editors; tab
/// bars that elide; and the dialogs that are Qt's own.
class TClippedText : public QObject {
public:
    TClippedText();
    ~TClippedText() override;

    /// Looks at the visible widgets of the window now.
    void Inspect(QWidget& window);
    /// One line per cut caption: the window, the widget and its text.
    QStringList Findings() const { return m_findings; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Report(const QWidget& widget, const QString& text, int visible, int needed);

    QStringList m_findings;
    QSet<QString> m_seen;
};

} // namespace tessara::test
