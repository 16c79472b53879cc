#include "scriptedit/model/Folding.h"

#include "platform/core/Errors.h"

namespace tessara::scriptedit {

TFoldingRegion::TFoldingRegion(TFoldingRegions* owner, QString caption, int startLine, int endLine,
                               bool collapsed, quint8 options, qint32 color)
    : Caption(std::move(caption)), Color(color), Options(options), m_owner(owner),
      m_startLine(startLine), m_endLine(endLine), m_collapsed(collapsed) {}

void TFoldingRegion::SetStartLine(int line) {
    SetLine(m_startLine, line);
}

void TFoldingRegion::SetEndLine(int line) {
    SetLine(m_endLine, line);
}

void TFoldingRegion::SetLine(int& kept, int line) {
    if (line == kept)
        return;
    kept = line;
    if (m_owner)
        m_owner->Changed();
}

void TFoldingRegion::SetCollapsed(bool collapsed) {
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    IEditorHost* editor = m_owner ? m_owner->Editor() : nullptr;
    if (collapsed && editor && Hides(editor->CaretLine()))
        editor->GotoLine(m_startLine);
    if (m_owner)
        m_owner->Changed();
}

TFoldingRegion& TFoldingRegions::operator[](int index) const {
    CheckIndex(index, Count());
    return *m_items[static_cast<size_t>(index)];
}

TFoldingRegion* TFoldingRegions::Add(std::unique_ptr<TFoldingRegion> region) {
    region->m_owner = this;
    m_items.push_back(std::move(region));
    Changed();
    return m_items.back().get();
}

TFoldingRegion* TFoldingRegions::Add(const QString& caption, int startLine, int endLine,
                                     bool collapsed, quint8 options, qint32 color) {
    return Add(std::make_unique<TFoldingRegion>(this, caption, startLine, endLine, collapsed,
                                                options, color));
}

void TFoldingRegions::Delete(int index) {
    CheckIndex(index, Count());
    if (m_items[static_cast<size_t>(index)].get() == m_highlighted)
        m_highlighted = nullptr;
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TFoldingRegions::Clear() {
    m_highlighted = nullptr;
    m_items.clear();
    Changed();
}

void TFoldingRegions::DeleteKinds(TFoldingKinds kinds) {
    BeginUpdate();
    for (int i = Count() - 1; i >= 0; --i)
        if (kinds & KindBit(m_items[static_cast<size_t>(i)]->Kind))
            Delete(i);
    EndUpdate();
}

int TFoldingRegions::IndexOf(const TFoldingRegion* region) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<size_t>(i)].get() == region)
            return i;
    return -1;
}

void TFoldingRegions::BeginUpdate() {
    if (m_editor)
        ++m_editor->ChangeCounter();
}

void TFoldingRegions::EndUpdate() {
    if (m_editor)
        --m_editor->ChangeCounter();
    Changed();
}

void TFoldingRegions::Changed() {
    if (m_editor)
        m_editor->RegionsChanged();
}

void TFoldingRegions::ExpandAt(int line) {
    bool hidden = false;
    for (const auto& region : m_items)
        hidden = hidden || region->Hides(line);
    if (!hidden)
        return;
    BeginUpdate();
    for (const auto& region : m_items)
        if (line >= region->StartLine() + 1 && line <= region->EndLine())
            region->SetCollapsed(false);
    EndUpdate();
}

void TFoldingRegions::SetAllCollapsed(bool collapsed) {
    BeginUpdate();
    for (const auto& region : m_items)
        region->SetCollapsed(collapsed);
    EndUpdate();
}

void TFoldingRegions::SetHighlighted(TFoldingRegion* region) {
    if (region == m_highlighted)
        return;
    m_highlighted = region;
    Changed();
}

void TFoldingRegions::ShiftStartLines(int line, bool before, int delta) {
    Shift(line, before, delta, true);
}

void TFoldingRegions::ShiftEndLines(int line, bool before, int delta) {
    Shift(line, before, delta, false);
}

void TFoldingRegions::Shift(int line, bool before, int delta, bool starts) {
    if (delta == 0 || m_items.empty())
        return;
    const int last = m_editor ? std::max(0, m_editor->LineCount() - 1) : INT_MAX;
    BeginUpdate();
    for (const auto& region : m_items) {
        if (!region->Has(foFollowEdits))
            continue;
        const int current = starts ? region->StartLine() : region->EndLine();
        if (before ? current > line : current < line)
            continue;
        const int moved = std::clamp(current + delta, 0, last);
        starts ? region->SetStartLine(moved) : region->SetEndLine(moved);
    }
    EndUpdate();
}

} // namespace tessara::scriptedit

namespace tessara::scriptedit {

void TFoldingRegions::MoveLines(const std::function<int(int line, bool start)>& moved) {
    if (m_items.empty())
        return;
    const int last = m_editor ? std::max(0, m_editor->LineCount() - 1) : INT_MAX;
    BeginUpdate();
    for (const auto& region : m_items) {
        if (!region->Has(foFollowEdits))
            continue;
        region->SetStartLine(std::clamp(moved(region->StartLine(), true), 0, last));
        region->SetEndLine(std::clamp(moved(region->EndLine(), false), 0, last));
    }
    EndUpdate();
}

} // namespace tessara::scriptedit
