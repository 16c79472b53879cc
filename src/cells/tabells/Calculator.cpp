#include "cells/tabells/Calculator.h"
#include "platform/core/Text.h"

#include "cells/model/CellPaths.h"
#include "cells/model/CellValues.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "platform/values/Expression.h"

#include <QLabel>
#include <QLineEdit>

namespace tessara::cells {

TCalculatorWindow::TCalculatorWindow(std::function<TPathScope()> scope, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_scope(std::move(scope)) {
    setObjectName(u"dl_Calculator"_s);
    setWindowTitle(u"Калькулятор"_s);
    ed_Expression = Make<QLineEdit>(u"ed_Expression");
    ed_Expression->setMinimumWidth(320);
    lb_Result = Make<QLabel>(u"lb_Result");
    lb_Result->setTextFormat(Qt::PlainText);
    lb_Result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lb_Result->setFrameShape(QFrame::StyledPanel);
    lb_Result->setMinimumHeight(24);
    Column{
        Form{{u"&Выражение:"_s, ed_Expression}, {u"Результат:"_s, lb_Result}},
        CloseButton{},
    }
        .AttachTo(this);
    connect(ed_Expression, &QLineEdit::textChanged, this, [this] { Calculate(); });
}

QString TCalculatorWindow::Evaluate(const QString& expression, const TPathScope& scope) {
    return FormulaToStr(expression, [&scope](const QString& name) -> std::optional<QString> {
        if (TCell* cell = FindCellByPath(name, scope))
            return GetValue(*cell);
        return std::nullopt;
    });
}

void TCalculatorWindow::Calculate() {
    const QString expression = ed_Expression->text().trimmed();
    if (expression.isEmpty()) {
        lb_Result->clear();
        return;
    }
    try {
        lb_Result->setText(Evaluate(expression, m_scope()));
    } catch (const std::exception& error) {
        lb_Result->setText(QString::fromUtf8(error.what()));
    }
}

} // namespace tessara::cells
