#pragma once

#include "platform/core/Stream.h"
#include "platform/core/Text.h"

#include <QStringList>

#include <array>

/// The editor settings that the debugger keeps for all its program tabs, and the stream in which
/// its window stores them between runs.
namespace tessara::debugger {

/// Colours are 0x00BBGGRR, or a desktop colour (its index with the top bit set); styles are
/// font style bits.
namespace SchemeIndex {
enum : int {
    Breakpoint,
    ExecPoint,
    ToggledBack,
    Bracket,
    Folder,
    EditLineFolder,
    WrapMargin,
    CaretLine,
    ReservedColour,
    ReservedStyle,
    FontColour,
    FontStyle,
    StringColour,
    StringStyle,
    NumberColour,
    NumberStyle,
    CommentColour,
    CommentStyle,
    SplitterColour,
    SplitterStyle,
    SpecialColour,
    SpecialStyle,
};
}
using TEditorColorScheme = std::array<quint32, 22>;

inline constexpr quint32 SystemWindowColour = 0x80000005;
inline constexpr quint32 SystemButtonFaceColour = 0x8000000F;

namespace FontStyle {
enum : quint32 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
}

namespace EditorOption {
enum : quint8 {
    NoBreakpoints = 1,
    TabToSpace = 2,
    UseCodeTemplates = 4,
    Folding = 8,
    AutoFolding = 16,
    AutoEditColor = 32,
    SearchAndReplace = 64,
    CaretLineColor = 128,
};
}

struct TCodeTemplate {
    /// "name=value"; "%EQUAL%" in the name stands for "=".
    QString Text;
    /// Only templates with flag 1 go to the editors.
    int Flag = 1;

    QString Name() const { return Text.section(u'=', 0, 0); }
    QString Value() const { return Text.section(u'=', 1); }
    bool operator==(const TCodeTemplate&) const = default;
};

struct TDebuggerEditorSettings {
    TEditorColorScheme Scheme = DefaultScheme();
    QString FontName = u"Courier New"_s;
    int FontSize = 10;
    quint32 Background = SystemWindowColour;
    std::vector<TCodeTemplate> Templates = DefaultTemplates();
    int WrapMargin = 80;
    /// 0 caret, 1 cursor, 2 bar.
    quint8 CaretStyle = 0;
    quint8 Options = EditorOption::TabToSpace | EditorOption::Folding | EditorOption::AutoFolding |
                     EditorOption::CaretLineColor;
    bool AlwaysShowRegion = true;
    bool FoldOnOpen = true;
    bool WatchesVisible = false;

    static TEditorColorScheme DefaultScheme();
    static std::vector<TCodeTemplate> DefaultTemplates();
    bool operator==(const TDebuggerEditorSettings&) const = default;
};

/// What the window keeps besides the settings.
struct TDebuggerWindowState {
    TDebuggerEditorSettings Settings;
    QString KeyboardLayout;
    int TreeWidth = 0;
    bool ValueHints = true;
    bool FunctionHints = true;
    bool Structure = false;
    bool CallStack = false;
    bool Assembler = false;
    bool TabsInRow = true;
    /// The version that was read; the panes' marks are kept only from version 2 on.
    int ReadVersion = 0;
};

/// Always the newest version.
void WriteDebuggerState(TStream& stream, const TDebuggerWindowState& state);
/// Starts from the defaults. A stream cut short raises "Неверный формат"; a font size outside
/// 0 to 30 gives the defaults and ends the read.
TDebuggerWindowState ReadDebuggerState(TStream& stream);

/// The four colour presets of the style dialog; index 0 is the default.
struct TStylePreset {
    QString Name;
    TEditorColorScheme Scheme;
    quint32 Background;
    quint8 CaretStyle;
};
const std::vector<TStylePreset>& StylePresets();
/// Applies a preset as the style dialog does.
void ApplyPreset(TDebuggerEditorSettings& settings, int preset);
/// The preset that the settings show, or -1 for the user's own.
int MatchingPreset(const TDebuggerEditorSettings& settings);

} // namespace tessara::debugger
