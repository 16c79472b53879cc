#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tessara::cells {

/// An expression and its result. Names in the expression are paths to cells of the current
/// document, and stand for their values.
class TCalculatorWindow : public QDialog {
public:
    explicit TCalculatorWindow(QWidget* parent = nullptr);

    /// The result of the expression, or the reason there is none.
    void Calculate();

    /// Evaluates the expression; raises for one that cannot be computed.
    static QString Evaluate(const QString& expression);

private:
    QLineEdit* ed_Expression;
    QLabel* lb_Result;
};

} // namespace tessara::cells
