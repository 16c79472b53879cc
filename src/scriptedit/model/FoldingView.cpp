#include "scriptedit/model/FoldingView.h"

#include "scriptedit/model/CodeAssist.h"

#include <map>

namespace tessara::scriptedit {

bool TFoldingView::IsLineHidden(int line) const {
    return Enabled() && line >= 0 && line < m_lines.Count() && m_lines.GetLineProps(line).Hidden;
}

int TFoldingView::LastVisibleLine() const {
    int line = m_lines.Count() - 1;
    while (line > 0 && IsLineHidden(line))
        --line;
    return line;
}

int TFoldingView::NextVisibleLine(int line) const {
    const int last = LastVisibleLine();
    ++line;
    while (line < last && IsLineHidden(line))
        ++line;
    return std::min(line, last);
}

int TFoldingView::PrevVisibleLine(int line) const {
    --line;
    while (line > 0 && IsLineHidden(line))
        --line;
    return std::max(0, line);
}

int TFoldingView::LineToRow(int line) const {
    if (Enabled() && line >= 0 && line < m_lines.Count())
        return m_lines.GetLineProps(line).Row;
    return line;
}

int TFoldingView::RowToLine(int row) const {
    if (!Enabled())
        return row;
    int line = 0;
    for (int seen = 0; line < m_lines.Count(); ++line) {
        if (IsLineHidden(line))
            continue;
        if (seen++ == row)
            return line;
    }
    return std::max(0, LastVisibleLine());
}

TFoldingRegion* TFoldingView::FindFoldingRegion(int line, TFoldingKinds kinds,
                                                quint8 options) const {
    for (const auto& region : m_regions)
        if (region->StartLine() == line && Matches(*region, kinds, options))
            return region.get();
    return nullptr;
}

TFoldingRegion* TFoldingView::FindRegionAt(int line, TFoldingKinds kinds, quint8 options) const {
    if (!Enabled())
        return nullptr;
    TFoldingRegion* found = nullptr;
    for (const auto& region : m_regions) {
        if (!Matches(*region, kinds, options))
            continue;
        const int last = region->Collapsed() ? region->StartLine() : region->EndLine();
        if (line < region->StartLine() || line > last)
            continue;
        if (!found ||
            (region->StartLine() >= found->StartLine() && region->EndLine() <= found->EndLine()))
            found = region.get();
    }
    return found;
}

void TFoldingView::CollapseRegionAt(int line, bool collapse, bool innermost) {
    if (!Enabled())
        return;
    const TFoldingKinds kinds = KindBit(fkHost) | KindBit(fkAuto);
    TFoldingRegion* region =
        innermost ? FindRegionAt(line, kinds, foBox) : FindFoldingRegion(line, kinds, foBox);
    if (region && region->Collapsed() != collapse)
        region->SetCollapsed(collapse);
}

void TFoldingView::ToggleFoldAt(int line) {
    if (TFoldingRegion* region = FindFoldingRegion(line, 0x07, foBox))
        region->SetCollapsed(!region->Collapsed());
}

void TFoldingView::AddEditedRegion(int line, int count, qint32 color) {
    auto region = std::make_unique<TFoldingRegion>(
        &m_regions, QString(), line, line + std::max(1, count) - 1, false, foColored, color);
    region->Kind = fkEdited;
    m_regions.Add(std::move(region));
}

bool TFoldingView::BuildAutoRegions() {
    // Without folding there are no regions at all.
    if (!(m_host.EditorOptions() & eoAutoFolding) || !Enabled())
        return false;
    if (m_host.ChangeCounter() > 0) {
        // Many edits of one update, such as a replace all, rebuild once at its end.
        m_autoRegionsPending = true;
        return false;
    }
    m_autoRegionsPending = false;
    const std::vector<TFoldSpan> spans = FindFoldMarkers(m_lines.Strings());
    std::map<int, int> finished;
    for (const TFoldSpan& span : spans)
        finished.emplace(span.StartLine, span.EndLine);
    m_regions.BeginUpdate();
    try {
        for (int i = m_regions.Count() - 1; i >= 0; --i) {
            TFoldingRegion& region = m_regions[i];
            if (region.Kind != fkAuto)
                continue;
            const auto match = finished.find(region.StartLine());
            if (match == finished.end()) {
                m_regions.Delete(i);
                continue;
            }
            region.SetEndLine(match->second);
            finished.erase(match);
        }
        for (const TFoldSpan& span : spans) {
            const auto left = finished.find(span.StartLine);
            if (left == finished.end() || left->second != span.EndLine)
                continue;
            finished.erase(left);
            auto region = std::make_unique<TFoldingRegion>(&m_regions, QString(), span.StartLine,
                                                           span.EndLine, false,
                                                           foBox | foFollowEdits, 0xFFFFFF);
            region->Kind = fkAuto;
            m_regions.Add(std::move(region));
        }
    } catch (...) {
        m_regions.EndUpdate();
        throw;
    }
    m_regions.EndUpdate();
    return true;
}

} // namespace tessara::scriptedit
