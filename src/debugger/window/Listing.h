#pragma once

#include "debugger/formatter/FormatLanguage.h"
#include "debugger/model/EditorSettings.h"

namespace tessara::debugger {

/// Colours the items of the HTML output as the editor's scheme shows the program.
void ApplyEditorColours(TFormatLanguage& language, const TEditorColorScheme& scheme);

class TfmUlxDebugger;

enum class TCommentAction { Comment, Uncomment, Invert };

/// The commands that rewrite or copy the active program: formatting, HTML copies and comments.
class TListingCommands {
public:
    explicit TListingCommands(TfmUlxDebugger& window);

    /// The selection when it is longer than a character, else the whole text, after a question.
    void Format();
    /// The selection or the whole text, coloured as the editor shows it.
    void CopyHtml(bool fragment);
    /// The selected lines; inverting comments them unless all are commented.
    void Comment(TCommentAction action);

private:
    TfmUlxDebugger& m_window;
};

} // namespace tessara::debugger
