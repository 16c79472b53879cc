#pragma once

#include "scriptedit/model/EditStrings.h"
#include "scriptedit/model/EditorHost.h"
#include "scriptedit/model/Folding.h"

namespace tessara::scriptedit {

/// The lines as an editor with folding shows them: which lie hidden inside collapsed regions, the
/// row that each visible one takes, and the regions that start at or hold a line. It also keeps
/// the regions of the text's own "{{{" and "}}}" markers in step with the text.
///
/// Without eoFolding no line is hidden and every line is its own row.
class TFoldingView {
public:
    TFoldingView(const TEditStrings& lines, TFoldingRegions& regions, IEditorHost& host)
        : m_lines(lines), m_regions(regions), m_host(host) {}

    bool Enabled() const { return (m_host.EditorOptions() & eoFolding) != 0; }
    bool IsLineHidden(int line) const;
    int LastVisibleLine() const;
    /// The next and the previous visible line, kept within the text.
    int NextVisibleLine(int line) const;
    int PrevVisibleLine(int line) const;
    int LineToRow(int line) const;
    /// Past the last row, the last visible line.
    int RowToLine(int row) const;

    /// The first region of the kinds and options that starts at the line.
    TFoldingRegion* FindFoldingRegion(int line, TFoldingKinds kinds, quint8 options) const;
    /// The innermost region of the kinds and options that holds the line; a collapsed region
    /// holds only its first line. None without folding.
    TFoldingRegion* FindRegionAt(int line, TFoldingKinds kinds, quint8 options) const;
    /// Folds or unfolds the host or automatic region with a box that starts at the line, or with
    /// `innermost` the innermost one that holds it.
    void CollapseRegionAt(int line, bool collapse, bool innermost);
    /// The click on a region's box.
    void ToggleFoldAt(int line);
    /// Colours `count` lines from `line` as edited.
    void AddEditedRegion(int line, int count, qint32 color);

    /// Rebuilds the automatic regions (eoAutoFolding); inside an update of the host it only notes
    /// that they are due. True when it rebuilt them.
    bool BuildAutoRegions();
    bool AutoRegionsPending() const { return m_autoRegionsPending; }

private:
    const TEditStrings& m_lines;
    TFoldingRegions& m_regions;
    IEditorHost& m_host;
    bool m_autoRegionsPending = false;
};

} // namespace tessara::scriptedit
