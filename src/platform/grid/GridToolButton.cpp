#include "platform/grid/GridToolButton.h"

#include "platform/grid/CoolGrid.h"
#include "platform/grid/GridCommands.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QMenu>

namespace tessara {
namespace {

struct TToolFace {
    QStringView hint;
    QStringView icon;
};

/// In the order of `TGridTool`.
constexpr TToolFace Faces[] = {
    {u"Столбцы", u"view-file-columns"},
    {u"Вид", u"object-rotate-right"},
    {u"Закладки", u"bookmarks"},
    {u"Редактирование", u"application-menu"},
};

} // namespace

TGridToolButton::TGridToolButton(TGridTool tool, TCoolGrid* grid, QWidget* parent)
    : QToolButton(parent), m_tool(tool) {
    const TToolFace& face = Faces[static_cast<int>(tool)];
    setText(face.hint.toString());
    setToolTip(text());
    setIcon(Icon(face.icon));
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(tool == TGridTool::Rotation);
    Connect(this, &QToolButton::clicked, this, [this] { Press(); });
    SetGrid(grid);
}

void TGridToolButton::SetGrid(TCoolGrid* grid) {
    m_grid = grid;
    m_watch = std::make_unique<QObject>();
    if (grid)
        grid->Watch(*m_watch, [this] { UpdateState(); });
    UpdateState();
}

void TGridToolButton::Press() {
    if (!m_grid)
        return;
    m_grid->Editor().Commit();
    if (m_tool == TGridTool::Rotation)
        return m_grid->SetPlaneView(isChecked());
    QMenu menu;
    if (m_tool == TGridTool::Columns)
        AddColumnChoice(menu, *m_grid);
    else
        AddCommands(menu, *m_grid,
                    m_tool == TGridTool::Editing ? TCommandGroup::Editing
                                                 : TCommandGroup::Bookmarks);
    menu.exec(mapToGlobal(rect().bottomLeft()));
}

void TGridToolButton::UpdateState() {
    setEnabled(m_grid && m_grid->isEnabled() && m_grid->Columns().Count() > 0);
    setChecked(m_grid && m_grid->PlaneView());
}

} // namespace tessara
