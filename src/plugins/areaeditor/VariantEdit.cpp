#include "plugins/areaeditor/VariantEdit.h"

#include "platform/core/Text.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Widgets.h"
#include "plugins/areaeditor/model/Criteria.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace tessara::areaeditor {
namespace {

QIcon StateIcon(int state) {
    static const QStringView names[] = {u"draw-rectangle", u"dialog-ok-apply",
                                        u"emblem-unavailable"};
    return Icon(names[state]);
}

} // namespace

TfrmVariantEdit::TfrmVariantEdit(const QStringList& names, const QString& selection,
                                 QWidget* parent)
    : QDialog(parent), m_names(names), lvCriteria(Make<QTreeWidget>(u"lvCriteria")) {
    setObjectName(u"frmVariantEdit"_s);
    for (const TCritState state : CriteriaStates(names, FromCommaText(selection)))
        m_states.push_back(state);
    lvCriteria->setHeaderLabels({u"Критерий"_s});
    lvCriteria->setRootIsDecorated(false);
    for (const QString& name : names)
        new QTreeWidgetItem(lvCriteria, {name});
    for (int i = 0; i < names.size(); ++i)
        ShowState(i);
    if (!names.isEmpty())
        lvCriteria->setCurrentItem(lvCriteria->topLevelItem(0));
    lvCriteria->viewport()->installEventFilter(this);
    lvCriteria->installEventFilter(this);
    Column{LayoutItem(lvCriteria).Grow(), OkCancel{}}.AttachTo(this);
    setWindowTitle(Selection());
    resize(320, 300);
}

void TfrmVariantEdit::ShowState(int row) {
    lvCriteria->topLevelItem(row)->setIcon(0, StateIcon(m_states[size_t(row)]));
}

QString TfrmVariantEdit::Selection() const {
    std::vector<TCritState> states;
    for (const int state : m_states)
        states.push_back(TCritState(state));
    return CriteriaText(m_names, states);
}

void TfrmVariantEdit::CycleCurrent() {
    const int row = lvCriteria->indexOfTopLevelItem(lvCriteria->currentItem());
    if (row < 0)
        return;
    m_states[size_t(row)] = NextState(TCritState(m_states[size_t(row)]));
    ShowState(row);
    setWindowTitle(Selection());
}

bool TfrmVariantEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvCriteria->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                              event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (QTreeWidgetItem* item = lvCriteria->itemAt(mouse->position().toPoint())) {
            lvCriteria->setCurrentItem(item);
            CycleCurrent();
            return event->type() == QEvent::MouseButtonDblClick;
        }
    } else if (watched == lvCriteria && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        CycleCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> PickCriteria(const QStringList& names, const QString& selection) {
    TModal<TfrmVariantEdit> dialog(names, selection);
    if (!dialog.Execute())
        return std::nullopt;
    return dialog->Selection();
}

} // namespace tessara::areaeditor
