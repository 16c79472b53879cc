#pragma once

#include "scriptedit/model/EditorHost.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tessara::scriptedit {

/// Region options.
enum TFoldingOption : quint8 {
    foBox = 1,         ///< has a plus or minus box, can be folded and highlighted
    foColored = 2,     ///< the folding column of its lines is painted in its colour
    foFollowEdits = 4, ///< its lines move with the lines inserted and deleted above them
};

/// Region kinds of the editor's own.
enum TFoldingKind : quint8 { fkHost = 0, fkAuto = 1, fkEdited = 2 };

/// A set of kinds: bit k stands for kind k.
using TFoldingKinds = quint8;
inline constexpr TFoldingKinds AllFoldingKinds = 0xFF;
constexpr TFoldingKinds KindBit(int kind) {
    return static_cast<TFoldingKinds>(1u << kind);
}

class TFoldingRegions;

/// A range of lines that can be folded: lines StartLine + 1 to EndLine are hidden while it is
/// collapsed. A region with StartLine >= EndLine stays in its list but is never drawn.
class TFoldingRegion {
public:
    TFoldingRegion(TFoldingRegions* owner, QString caption, int startLine, int endLine,
                   bool collapsed, quint8 options, qint32 color);

    TFoldingRegions* Owner() const { return m_owner; }
    QString Caption;
    qint32 Color = 0xFFFFFF;
    quint8 Options = 0;
    /// 0 to 7.
    quint8 Kind = fkHost;

    int StartLine() const { return m_startLine; }
    int EndLine() const { return m_endLine; }
    bool Collapsed() const { return m_collapsed; }
    void SetStartLine(int line);
    void SetEndLine(int line);
    /// Collapsing puts a caret that lies in the hidden lines onto StartLine.
    void SetCollapsed(bool collapsed);

    bool Has(quint8 options) const { return (Options & options) == options; }
    bool Hides(int line) const { return m_collapsed && line > m_startLine && line <= m_endLine; }

private:
    friend class TFoldingRegions;
    /// Tells the owner when the line changes.
    void SetLine(int& kept, int line);

    TFoldingRegions* m_owner;
    int m_startLine;
    int m_endLine;
    bool m_collapsed;
};

/// The editor's regions, in the order of addition. It owns them.
class TFoldingRegions {
public:
    explicit TFoldingRegions(IEditorHost* editor = nullptr) : m_editor(editor) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    TFoldingRegion& operator[](int index) const;
    TFoldingRegion* GetItem(int index) const { return &(*this)[index]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// Takes ownership; answers the region.
    TFoldingRegion* Add(std::unique_ptr<TFoldingRegion> region);
    /// Creates and adds a region of kind 0.
    TFoldingRegion* Add(const QString& caption, int startLine, int endLine, bool collapsed = false,
                        quint8 options = foBox | foFollowEdits, qint32 color = 0xFFFFFF);
    void Delete(int index);
    void Clear();
    /// Deletes every region whose kind is in `kinds`.
    void DeleteKinds(TFoldingKinds kinds);
    int IndexOf(const TFoldingRegion* region) const;

    void BeginUpdate();
    void EndUpdate();
    void Changed();

    /// Expands every region that hides `line`.
    void ExpandAt(int line);
    void SetAllCollapsed(bool collapsed);

    TFoldingRegion* Highlighted() const { return m_highlighted; }
    void SetHighlighted(TFoldingRegion* region);

    /// Moves by `delta` the start (end) lines, at or after `line` (at or before it with `before`),
    /// of the regions that follow edits, clamped into the text.
    void ShiftStartLines(int line, bool before, int delta);
    void ShiftEndLines(int line, bool before, int delta);

    /// Gives the regions that follow edits the start and end lines that `moved` answers for
    /// their current ones, clamped into the text, in one update.
    void MoveLines(const std::function<int(int line, bool start)>& moved);

    IEditorHost* Editor() const { return m_editor; }

private:
    void Shift(int line, bool before, int delta, bool starts);

    IEditorHost* m_editor;
    std::vector<std::unique_ptr<TFoldingRegion>> m_items;
    TFoldingRegion* m_highlighted = nullptr;
};

/// A region whose kind is in `kinds` and that has all of `options`.
inline bool Matches(const TFoldingRegion& region, TFoldingKinds kinds, quint8 options) {
    return (kinds & KindBit(region.Kind)) != 0 && region.Has(options);
}

} // namespace tessara::scriptedit
