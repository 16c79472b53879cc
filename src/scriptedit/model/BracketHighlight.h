#pragma once

#include "scriptedit/model/EditStrings.h"
#include "scriptedit/model/Lexer.h"

namespace tessara::scriptedit {

/// The pair of brackets lit beside the caret. The brackets of the whole text are indexed when a
/// caret first stands on one after a change.
class TBracketHighlight {
public:
    /// The text changed: the index is built again when next needed.
    void Forget() {
        m_index.clear();
        m_indexValid = false;
    }
    /// Lights the partner of the bracket at (column, line), or nothing when no bracket stands
    /// there. True when one does; `moved` tells whether the lit pair changed.
    bool Match(const TEditStrings& lines, int column, int line, const TSyntax& syntax, bool& moved);

    /// The lit pair, earlier first; (-1, -1) both when none is lit.
    QPoint A() const { return m_a; }
    QPoint B() const { return m_b; }
    const TBracketIndex& Index() const { return m_index; }

private:
    QPoint m_a{-1, -1};
    QPoint m_b{-1, -1};
    TBracketIndex m_index;
    bool m_indexValid = false;
};

} // namespace tessara::scriptedit
