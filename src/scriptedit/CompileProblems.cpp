#include "scriptedit/CompileProblems.h"

#include "scriptedit/CustomEditor.h"

#include "platform/core/Errors.h"

namespace tessara::scriptedit {

TCompileProblem::TCompileProblem(TUlxEditor* editor, const ulx::TLexeme& lexeme, QString text,
                                 quint8 kind)
    : m_editor(editor), m_kind(kind), m_text(std::move(text)), m_lexeme(lexeme) {}

QString TCompileProblem::KindName(quint8 kind) {
    switch (kind) {
    case ulx::cmdError:
        return u"Error"_s;
    case ulx::cmdWarning:
        return u"Warning"_s;
    default:
        return u"Hint"_s;
    }
}

QString TCompileProblem::GetText() const {
    return u"[%1] %2: %3"_s.arg(KindName(m_kind)).arg(m_lexeme.Line + 1).arg(m_text);
}

void TCompileProblem::Locate() const {
    TUlxEditor* editor = m_editor;
    if (!editor)
        return;
    editor->GotoLine(m_lexeme.Line);
    editor->SelectRange(m_lexeme.StartPos, m_lexeme.EndPos);
    editor->setFocus();
}

TCompileProblem& TCompileProblems::GetItem(int index) const {
    CheckIndex(index, Count());
    return *m_items[static_cast<size_t>(index)];
}

void TCompileProblems::AddProblem(quint8 kind, const QString& text, const ulx::TLexeme& lexeme) {
    m_items.push_back(std::make_unique<TCompileProblem>(m_editor, lexeme, text, kind));
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        if (a->Kind() != b->Kind())
            return a->Kind() < b->Kind();
        return a->Lexeme().StartPos < b->Lexeme().StartPos;
    });
}

quint8 TCompileProblems::FillStrings(QStringList& strings, quint8 maxKind) const {
    strings.clear();
    if (m_items.empty())
        return 255;
    for (const auto& problem : m_items) {
        if (problem->Kind() > maxKind)
            break;
        strings.append(problem->GetText());
    }
    return m_items.front()->Kind();
}

} // namespace tessara::scriptedit
