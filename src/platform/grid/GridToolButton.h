#pragma once

#include <QPointer>
#include <QToolButton>

namespace tessara {

class TCoolGrid;

enum class TGridTool {
    Columns,   ///< A menu that shows and hides columns.
    Rotation,  ///< Switches the rotated view.
    Bookmarks, ///< A menu of the bookmark commands.
    Editing,   ///< A menu of the record and clipboard commands.
};

/// A tool button that works on a grid; put it into a tool bar with `addWidget`.
class TGridToolButton : public QToolButton {
public:
    explicit TGridToolButton(TGridTool tool, TCoolGrid* grid = nullptr, QWidget* parent = nullptr);

    void SetGrid(TCoolGrid* grid);

private:
    void Press();
    void UpdateState();

    TGridTool m_tool;
    QPointer<TCoolGrid> m_grid;
    std::unique_ptr<QObject> m_watch;
};

} // namespace tessara
