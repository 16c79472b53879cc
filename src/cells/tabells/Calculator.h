#pragma once

#include "cells/model/CellPaths.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace tessara::cells {

/// An expression and its result. Names in the expression are paths to cells of the current
/// document, and stand for their values.
class TCalculatorWindow : public QDialog {
public:
    /// `scope` gives the document whose names the expression uses.
    explicit TCalculatorWindow(std::function<TPathScope()> scope, QWidget* parent = nullptr);

    /// The result of the expression, or the reason there is none.
    void Calculate();

    /// Evaluates the expression; raises for one that cannot be computed.
    static QString Evaluate(const QString& expression, const TPathScope& scope);

private:
    QLineEdit* ed_Expression;
    QLabel* lb_Result;
    std::function<TPathScope()> m_scope;
};

} // namespace tessara::cells
