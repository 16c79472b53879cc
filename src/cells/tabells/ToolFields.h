#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace tessara::cells {

/// Makes a tool-bar field commit its text on Enter and when the focus leaves it changed, and take
/// the stored value back on Escape. What the commit raises is shown, and the field keeps the typed
/// text until it is taken back.
class TFieldCommit : public QObject {
public:
    TFieldCommit(QLineEdit* edit, std::function<void(const QString&)> accept,
                 std::function<void()> reject);

    /// Runs the commit when the text was changed since the field was last filled.
    void CommitPending();
    /// Runs the commit whether or not the text was changed.
    void Commit();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_edit;
    std::function<void(const QString&)> m_accept;
    std::function<void()> m_reject;
};

} // namespace tessara::cells
