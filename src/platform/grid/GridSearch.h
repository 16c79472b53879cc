#pragma once

#include <QLineEdit>

namespace tessara {

class TCoolGrid;

/// The incremental search box under a grid. Each letter goes to the first record that matches in
/// the selected column; Down or F3 goes to the next one; Enter and Esc close the box.
class TGridSearch : public QLineEdit {
public:
    explicit TGridSearch(TCoolGrid& grid);

    void Open(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Find(int fromRow);

    TCoolGrid& m_grid;
};

} // namespace tessara
