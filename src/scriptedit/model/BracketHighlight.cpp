#include "scriptedit/model/BracketHighlight.h"

namespace tessara::scriptedit {

bool TBracketHighlight::Match(const TEditStrings& lines, int column, int line,
                              const TSyntax& syntax, bool& moved) {
    const QPoint oldA = m_a;
    const QPoint oldB = m_b;
    m_a = m_b = QPoint(-1, -1);
    bool onBracket = false;
    const QString text = line >= 0 && line < lines.Count() ? lines[line] : QString();
    if (column >= 0 && column < text.size() && syntax.BracketChars.Contains(text[column])) {
        if (!m_indexValid) {
            m_index = IndexBrackets(
                lines.Count(), [&lines](int each) { return QStringView(lines[each]); }, syntax);
            m_indexValid = true;
        }
        const TBracketMatch match = MatchBracket(m_index, text, column, line, syntax);
        onBracket = match.OnBracket;
        m_a = match.A;
        m_b = match.B;
    }
    moved = m_a != oldA || m_b != oldB;
    return onBracket;
}

} // namespace tessara::scriptedit
