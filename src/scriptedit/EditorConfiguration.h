#pragma once

#include "scriptedit/model/EditorHost.h"

#include "platform/core/Event.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <vector>

namespace tessara::scriptedit {

/// A colour as the suite stores it: 0x00BBGGRR, or a colour of the desktop (its index with the
/// highest bit set), such as clWindow.
using TColor = qint32;

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<quint32>(index));
}
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x800000;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

/// Font style bits, as stored in the low byte of a style value.
enum TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = quint8;

TFontStyles StyleOf(const QFont& font);
void ApplyStyle(QFont& font, TFontStyles style);

/// The colour and font style of one token class.
class TFontDifference {
public:
    TFontDifference(TColor color = clBlack, TFontStyles style = 0)
        : m_color(color), m_style(style) {}
    virtual ~TFontDifference() = default;

    TColor Color() const { return m_color; }
    TFontStyles Style() const { return m_style; }
    void SetColor(TColor color);
    void SetStyle(TFontStyles style);
    virtual bool Equals(const TFontDifference& other) const {
        return m_color == other.m_color && m_style == other.m_style;
    }
    void AssignTo(TFontDifference& dest) const;

    /// Told of every change.
    std::function<void()> ChangeAdapter;

protected:
    virtual void Changed();

private:
    TColor m_color;
    TFontStyles m_style;
};

/// The colours and styles of an editor, in the order in which they are exchanged and stored.
struct TEditorStyle {
    qint32 BreakPoint = 0;
    qint32 ExecPoint = 0;
    qint32 ToggledBack = 0;
    qint32 HighlightBracket = 0;
    qint32 FolderColor = 0;
    qint32 EditLineFolderColor = 0;
    qint32 WrapMarginColor = 0;
    qint32 CaretLineColor = 0;
    qint32 ResWordsColor = 0;
    qint32 ResWordsStyle = 0;
    qint32 FontColor = 0;
    qint32 FontStyle = 0;
    qint32 StringsColor = 0;
    qint32 StringsStyle = 0;
    qint32 NumbersColor = 0;
    qint32 NumbersStyle = 0;
    qint32 CommentsColor = 0;
    qint32 CommentsStyle = 0;
    qint32 SplittersColor = 0;
    qint32 SplittersStyle = 0;
    qint32 SpcWordsColor = 0;
    qint32 SpcWordsStyle = 0;

    bool operator==(const TEditorStyle&) const = default;
};
static_assert(sizeof(TEditorStyle) == 88);

enum TCustomEditorCaretStyle : quint8 { csCaret, csCursor, csBar };

/// Search option bits of the find and replace dialogs.
enum TSearchOption : quint16 {
    soWholeWord = 1,
    soMatchCase = 2,
    soBackward = 4,
    soSelectionOnly = 8,
    /// Search from the start of the scope instead of from the caret.
    soEntireScope = 16,
    /// The dialog offers the scope and the origin, as it does for an editor.
    soScopeChoice = 32,
    soReplaceAll = 256,
};
using TSearchOptions = quint16;

class TCustomEditor;

/// Every setting that several script editors may share: font, colours, token styles, word
/// lists, code templates, options and the last search. A change refreshes every attached
/// editor once and then fires OnChange.
class TEditorConfiguration : public QObject {
public:
    explicit TEditorConfiguration(QObject* owner = nullptr);
    ~TEditorConfiguration() override;

    void LoadDefaults();
    /// Copies every setting but the editors, OnChange and the search state.
    void AssignTo(TEditorConfiguration& dest) const;

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    void Changed();

    void AddEditor(TCustomEditor* editor);
    void RemoveEditor(TCustomEditor* editor);
    const std::vector<TCustomEditor*>& Editors() const { return m_editors; }

    const QFont& Font() const { return m_font; }
    void SetFont(const QFont& font);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    TColor BreakPoint() const { return m_breakPoint; }
    void SetBreakPoint(TColor color) { SetColor(m_breakPoint, color); }
    TColor ExecPoint() const { return m_execPoint; }
    void SetExecPoint(TColor color) { SetColor(m_execPoint, color); }
    TColor ToggledBack() const { return m_toggledBack; }
    void SetToggledBack(TColor color) { SetColor(m_toggledBack, color); }
    TColor HighlightBracket() const { return m_highlightBracket; }
    void SetHighlightBracket(TColor color) { SetColor(m_highlightBracket, color); }
    TColor FolderColor() const { return m_folderColor; }
    void SetFolderColor(TColor color) { SetColor(m_folderColor, color); }
    TColor EditLineFolderColor() const { return m_editLineFolderColor; }
    void SetEditLineFolderColor(TColor color) { SetColor(m_editLineFolderColor, color); }
    TColor WrapMarginColor() const { return m_wrapMarginColor; }
    void SetWrapMarginColor(TColor color) { SetColor(m_wrapMarginColor, color); }
    TColor CaretLineColor() const { return m_caretLineColor; }
    void SetCaretLineColor(TColor color) { SetColor(m_caretLineColor, color); }
    TColor InspectWordBack() const { return m_inspectWordBack; }
    void SetInspectWordBack(TColor color);

    TFontDifference& ResWordsStyle() { return m_resWords; }
    TFontDifference& StringsStyle() { return m_strings; }
    TFontDifference& NumbersStyle() { return m_numbers; }
    TFontDifference& CommentsStyle() { return m_comments; }
    TFontDifference& SplittersStyle() { return m_splitters; }
    TFontDifference& SpcWordsStyle() { return m_spcWords; }
    const TFontDifference& ResWordsStyle() const { return m_resWords; }
    const TFontDifference& StringsStyle() const { return m_strings; }
    const TFontDifference& NumbersStyle() const { return m_numbers; }
    const TFontDifference& CommentsStyle() const { return m_comments; }
    const TFontDifference& SplittersStyle() const { return m_splitters; }
    const TFontDifference& SpcWordsStyle() const { return m_spcWords; }
    /// Does nothing when `style` equals the current one.
    static void SetStyle(TFontDifference& target, const TFontDifference& style);

    int GutterWidth() const { return m_gutterWidth; }
    /// Never below 10.
    void SetGutterWidth(int width);
    int BlockIdent() const { return m_blockIdent; }
    void SetBlockIdent(int step);
    /// Sorted, letter case ignored.
    const QStringList& ResWords() const { return m_resWordList; }
    void SetResWords(const QStringList& words);
    const QStringList& SpcWords() const { return m_spcWordList; }
    void SetSpcWords(const QStringList& words);
    bool IsResWord(QStringView word) const;
    bool IsSpcWord(QStringView word) const;
    TCustomEditorOptions Options() const { return m_options; }
    void SetOptions(TCustomEditorOptions options);
    int WrapMargin() const { return m_wrapMargin; }
    /// Values below 1 are stored as 0.
    void SetWrapMargin(int column);
    TCustomEditorCaretStyle CaretStyle() const { return m_caretStyle; }
    void SetCaretStyle(TCustomEditorCaretStyle style);
    /// name=value lines.
    const QStringList& CodeTemplates() const { return m_codeTemplates; }
    void SetCodeTemplates(const QStringList& templates);
    TCommentTypes CommentTypes() const { return m_syntax.CommentTypes; }
    void SetCommentTypes(TCommentTypes types);
    TBracketKinds HighlightBrackets() const { return m_syntax.HighlightBrackets; }
    void SetHighlightBrackets(TBracketKinds kinds);
    bool AlwaysShowRegion() const { return m_alwaysShowRegion; }
    void SetAlwaysShowRegion(bool show);
    const TCharSet& GetIdentStartChars() const { return m_syntax.IdentStartChars; }
    void SetIdentStartChars(const TCharSet& chars);
    const TCharSet& GetIdentChars() const { return m_syntax.IdentChars; }
    void SetIdentChars(const TCharSet& chars);

    /// The character sets and comment kinds, derived sets included.
    const TSyntax& Syntax() const { return m_syntax; }

    void GetColorScheme(TEditorStyle& style) const;
    void ApplyColorScheme(const TEditorStyle& style);

    Event<> OnChange;

    // The last search, shared by the editors of this configuration.
    QString SearchText;
    QString ReplaceText;
    TSearchOptions SearchOptions = 0;
    bool FirstSearch = false;

private:
    void SetColor(TColor& field, TColor color);
    static QStringList SortedWords(const QStringList& words);

    std::vector<TCustomEditor*> m_editors;
    int m_updateCount = 0;
    QFont m_font;
    TColor m_fontColor = clNavy;
    TColor m_breakPoint = 0;
    TColor m_execPoint = 0;
    TColor m_toggledBack = 0;
    TColor m_highlightBracket = 0;
    TColor m_folderColor = 0;
    TColor m_editLineFolderColor = 0;
    TColor m_wrapMarginColor = 0;
    TColor m_caretLineColor = 0;
    TColor m_inspectWordBack = 0;
    TFontDifference m_resWords;
    TFontDifference m_strings;
    TFontDifference m_numbers;
    TFontDifference m_comments;
    TFontDifference m_splitters;
    TFontDifference m_spcWords;
    int m_gutterWidth = 30;
    int m_blockIdent = 2;
    QStringList m_resWordList;
    QStringList m_spcWordList;
    QSet<QString> m_resWordSet;
    QSet<QString> m_spcWordSet;
    TCustomEditorOptions m_options = 0;
    int m_wrapMargin = 0;
    TCustomEditorCaretStyle m_caretStyle = csCaret;
    QStringList m_codeTemplates;
    bool m_alwaysShowRegion = false;
    TSyntax m_syntax;
};

} // namespace tessara::scriptedit
