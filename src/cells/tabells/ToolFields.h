#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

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

/// An editable combo box that adds nothing typed to its list.
QComboBox* MakeEditableCombo(QStringView name, const QString& hint = {});

/// Runs `action`, guarded, whenever the mouse is pressed on the widget, before the widget acts on
/// it; such as to fill a list just before it drops down.
void OnPress(QWidget* widget, std::function<void()> action);

/// Pixels at 96 to the inch as millimetres, with two decimals.
QString Millimetres(int pixels);

} // namespace tessara::cells
