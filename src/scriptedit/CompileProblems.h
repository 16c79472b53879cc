#pragma once

#include "platform/ulx/Lexeme.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

namespace tessara::scriptedit {

class TUlxEditor;

/// One compiler message about the text of an editor.
class TCompileProblem {
public:
    TCompileProblem(TUlxEditor* editor, const ulx::TLexeme& lexeme, QString text, quint8 kind);

    /// ulx::cmdError, cmdWarning or cmdHint.
    quint8 Kind() const { return m_kind; }
    const QString& Message() const { return m_text; }
    const ulx::TLexeme& Lexeme() const { return m_lexeme; }
    TUlxEditor* Editor() const { return m_editor; }

    /// "[Error] 12: text": the kind, the line from 1 and the message.
    QString GetText() const;
    /// Unfolds, scrolls to and selects the lexeme, and gives the editor the focus.
    void Locate() const;

    static QString KindName(quint8 kind);

private:
    QPointer<TUlxEditor> m_editor;
    quint8 m_kind;
    QString m_text;
    ulx::TLexeme m_lexeme;
};

/// The messages of one compile, errors first, then by position.
class TCompileProblems {
public:
    explicit TCompileProblems(TUlxEditor* editor = nullptr) : m_editor(editor) {}

    int Count() const { return static_cast<int>(m_items.size()); }
    /// Raises EListError outside the list.
    TCompileProblem& GetItem(int index) const;
    TCompileProblem& operator[](int index) const { return GetItem(index); }
    void AddProblem(quint8 kind, const QString& text, const ulx::TLexeme& lexeme);
    void Clear() { m_items.clear(); }
    /// Lists the texts up to the first message of a kind above `maxKind`; answers the first
    /// message's kind, 255 for an empty list.
    quint8 FillStrings(QStringList& strings, quint8 maxKind) const;
    TUlxEditor* Editor() const { return m_editor; }

private:
    TUlxEditor* m_editor;
    std::vector<std::unique_ptr<TCompileProblem>> m_items;
};

} // namespace tessara::scriptedit
