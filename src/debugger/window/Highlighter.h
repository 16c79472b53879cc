#pragma once

#include "debugger/model/EditorSettings.h"

#include <QSyntaxHighlighter>

namespace tessara::debugger {

/// A scheme colour as the screen shows it; system colours come from the palette.
QColor SchemeColour(quint32 value);

/// Colours a program's words by the editor's scheme: reserved words, strings, numbers, comments
/// and splitters. Block comments may span lines.
class TUlxHighlighter : public QSyntaxHighlighter {
public:
    explicit TUlxHighlighter(QTextDocument* document);

    void SetScheme(const TEditorColorScheme& scheme);

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextCharFormat Format(int colour, int style) const;

    TEditorColorScheme m_scheme = TDebuggerEditorSettings::DefaultScheme();
};

} // namespace tessara::debugger
