#include "scriptedit/EditorConfiguration.h"

#include "scriptedit/CustomEditor.h"

#include "platform/core/Text.h"

#include <QGuiApplication>
#include <QPalette>

namespace tessara::scriptedit {

QColor ToQColor(TColor color) {
    const auto bits = static_cast<quint32>(color);
    if (bits & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (bits & 0xFF) {
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 13:
            return palette.color(QPalette::Active, QPalette::Highlight);
        case 14:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        case 15:
            return palette.color(QPalette::Button);
        case 18:
            return palette.color(QPalette::ButtonText);
        case 24:
            return palette.color(QPalette::ToolTipBase);
        case 23:
            return palette.color(QPalette::ToolTipText);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(static_cast<quint32>(color.red()) |
                               static_cast<quint32>(color.green()) << 8 |
                               static_cast<quint32>(color.blue()) << 16);
}

TFontStyles StyleOf(const QFont& font) {
    return static_cast<TFontStyles>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                    (font.underline() ? fsUnderline : 0) |
                                    (font.strikeOut() ? fsStrikeOut : 0));
}

void ApplyStyle(QFont& font, TFontStyles style) {
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
}

void TFontDifference::SetColor(TColor color) {
    m_color = color;
    Changed();
}

void TFontDifference::SetStyle(TFontStyles style) {
    m_style = style;
    Changed();
}

void TFontDifference::AssignTo(TFontDifference& dest) const {
    dest.m_color = m_color;
    dest.m_style = m_style;
    dest.Changed();
}

void TFontDifference::Changed() {
    if (ChangeAdapter)
        ChangeAdapter();
}

TEditorConfiguration::TEditorConfiguration(QObject* owner) : QObject(owner) {
    for (TFontDifference* style :
         {&m_resWords, &m_strings, &m_numbers, &m_comments, &m_splitters, &m_spcWords})
        style->ChangeAdapter = [this] { Changed(); };
    LoadDefaults();
}

TEditorConfiguration::~TEditorConfiguration() {
    for (TCustomEditor* editor : std::vector(m_editors))
        editor->ConfigurationDestroyed(this);
}

void TEditorConfiguration::LoadDefaults() {
    BeginUpdate();
    QFont font(u"Courier New"_s);
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    m_font = font;
    m_fontColor = clNavy;
    m_breakPoint = 0x0000FF;
    m_execPoint = 0xFF0000;
    m_toggledBack = 0xFFFFFF;
    m_highlightBracket = 0xC0C0FF;
    m_folderColor = clWindow;
    m_editLineFolderColor = 0xFFD0D0;
    m_wrapMarginColor = clBtnFace;
    m_caretLineColor = 0xFFF8F0;
    m_inspectWordBack = 0x80FFFF;
    SetStyle(m_resWords, {clBlack, fsBold});
    SetStyle(m_strings, {0xFF0000, 0});
    SetStyle(m_numbers, {0x808000, fsBold});
    SetStyle(m_comments, {0x008000, fsItalic});
    SetStyle(m_splitters, {0x000080, fsBold});
    SetStyle(m_spcWords, {0x800080, 0});
    m_gutterWidth = 30;
    m_blockIdent = 2;
    m_resWordList.clear();
    m_spcWordList.clear();
    m_resWordSet.clear();
    m_spcWordSet.clear();
    m_options = 0;
    m_wrapMargin = 0;
    m_caretStyle = csCaret;
    m_codeTemplates.clear();
    m_alwaysShowRegion = false;
    m_syntax = TSyntax();
    Changed();
    EndUpdate();
}

void TEditorConfiguration::EndUpdate() {
    if (m_updateCount > 0 && --m_updateCount == 0)
        Changed();
}

void TEditorConfiguration::Changed() {
    if (m_updateCount > 0)
        return;
    for (TCustomEditor* editor : std::vector(m_editors))
        editor->ConfigurationChanged();
    Fire(OnChange);
}

void TEditorConfiguration::AddEditor(TCustomEditor* editor) {
    if (std::find(m_editors.begin(), m_editors.end(), editor) == m_editors.end())
        m_editors.push_back(editor);
}

void TEditorConfiguration::RemoveEditor(TCustomEditor* editor) {
    std::erase(m_editors, editor);
}

void TEditorConfiguration::SetFont(const QFont& font) {
    m_font = font;
    Changed();
}

void TEditorConfiguration::SetFontColor(TColor color) {
    SetColor(m_fontColor, color);
}

void TEditorConfiguration::SetColor(TColor& field, TColor color) {
    field = color;
    Changed();
}

void TEditorConfiguration::SetInspectWordBack(TColor color) {
    if (color != m_inspectWordBack)
        SetColor(m_inspectWordBack, color);
}

void TEditorConfiguration::SetStyle(TFontDifference& target, const TFontDifference& style) {
    if (!target.Equals(style))
        style.AssignTo(target);
}

void TEditorConfiguration::SetGutterWidth(int width) {
    width = std::max(10, width);
    if (width == m_gutterWidth)
        return;
    m_gutterWidth = width;
    Changed();
}

void TEditorConfiguration::SetBlockIdent(int step) {
    if (step == m_blockIdent)
        return;
    m_blockIdent = step;
    Changed();
}

QStringList TEditorConfiguration::SortedWords(const QStringList& words) {
    QStringList sorted = words;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const QString& a, const QString& b) { return SameText(a, b); }),
                 sorted.end());
    return sorted;
}

void TEditorConfiguration::SetResWords(const QStringList& words) {
    m_resWordList = SortedWords(words);
    m_resWordSet.clear();
    for (const QString& word : m_resWordList)
        m_resWordSet.insert(FoldCase(word));
    Changed();
}

void TEditorConfiguration::SetSpcWords(const QStringList& words) {
    m_spcWordList = SortedWords(words);
    m_spcWordSet.clear();
    for (const QString& word : m_spcWordList)
        m_spcWordSet.insert(FoldCase(word));
    Changed();
}

bool TEditorConfiguration::IsResWord(QStringView word) const {
    return !m_resWordSet.isEmpty() && m_resWordSet.contains(FoldCase(word.toString()));
}

bool TEditorConfiguration::IsSpcWord(QStringView word) const {
    return !m_spcWordSet.isEmpty() && m_spcWordSet.contains(FoldCase(word.toString()));
}

void TEditorConfiguration::SetOptions(TCustomEditorOptions options) {
    if (options == m_options)
        return;
    m_options = options;
    Changed();
}

void TEditorConfiguration::SetWrapMargin(int column) {
    column = column < 1 ? 0 : column;
    if (column == m_wrapMargin)
        return;
    m_wrapMargin = column;
    Changed();
}

void TEditorConfiguration::SetCaretStyle(TCustomEditorCaretStyle style) {
    if (style == m_caretStyle)
        return;
    m_caretStyle = style;
    Changed();
}

void TEditorConfiguration::SetCodeTemplates(const QStringList& templates) {
    m_codeTemplates = templates;
    Changed();
}

void TEditorConfiguration::SetCommentTypes(TCommentTypes types) {
    if (types == m_syntax.CommentTypes)
        return;
    m_syntax.CommentTypes = types;
    Changed();
}

void TEditorConfiguration::SetHighlightBrackets(TBracketKinds kinds) {
    if (kinds == m_syntax.HighlightBrackets)
        return;
    m_syntax.HighlightBrackets = kinds;
    m_syntax.Rebuild();
    Changed();
}

void TEditorConfiguration::SetAlwaysShowRegion(bool show) {
    if (show == m_alwaysShowRegion)
        return;
    m_alwaysShowRegion = show;
    Changed();
}

void TEditorConfiguration::SetIdentStartChars(const TCharSet& chars) {
    if (chars == m_syntax.IdentStartChars)
        return;
    m_syntax.IdentStartChars = chars;
    Changed();
}

void TEditorConfiguration::SetIdentChars(const TCharSet& chars) {
    if (chars == m_syntax.IdentChars)
        return;
    m_syntax.IdentChars = chars;
    Changed();
}

void TEditorConfiguration::AssignTo(TEditorConfiguration& dest) const {
    dest.BeginUpdate();
    dest.SetFont(m_font);
    dest.SetFontColor(m_fontColor);
    dest.SetBreakPoint(m_breakPoint);
    dest.SetExecPoint(m_execPoint);
    dest.SetToggledBack(m_toggledBack);
    dest.SetHighlightBracket(m_highlightBracket);
    dest.SetFolderColor(m_folderColor);
    dest.SetEditLineFolderColor(m_editLineFolderColor);
    dest.SetWrapMarginColor(m_wrapMarginColor);
    dest.SetCaretLineColor(m_caretLineColor);
    dest.SetInspectWordBack(m_inspectWordBack);
    SetStyle(dest.m_resWords, m_resWords);
    SetStyle(dest.m_strings, m_strings);
    SetStyle(dest.m_numbers, m_numbers);
    SetStyle(dest.m_comments, m_comments);
    SetStyle(dest.m_splitters, m_splitters);
    SetStyle(dest.m_spcWords, m_spcWords);
    dest.SetGutterWidth(m_gutterWidth);
    dest.SetBlockIdent(m_blockIdent);
    dest.SetResWords(m_resWordList);
    dest.SetSpcWords(m_spcWordList);
    dest.SetOptions(m_options);
    dest.SetWrapMargin(m_wrapMargin);
    dest.SetCaretStyle(m_caretStyle);
    dest.SetCodeTemplates(m_codeTemplates);
    dest.SetCommentTypes(m_syntax.CommentTypes);
    dest.SetIdentStartChars(m_syntax.IdentStartChars);
    dest.SetIdentChars(m_syntax.IdentChars);
    dest.SetAlwaysShowRegion(m_alwaysShowRegion);
    dest.SetHighlightBrackets(m_syntax.HighlightBrackets);
    dest.EndUpdate();
}

void TEditorConfiguration::GetColorScheme(TEditorStyle& style) const {
    style = {m_breakPoint,       m_execPoint,           m_toggledBack,       m_highlightBracket,
             m_folderColor,      m_editLineFolderColor, m_wrapMarginColor,   m_caretLineColor,
             m_resWords.Color(), m_resWords.Style(),    m_fontColor,         StyleOf(m_font),
             m_strings.Color(),  m_strings.Style(),     m_numbers.Color(),   m_numbers.Style(),
             m_comments.Color(), m_comments.Style(),    m_splitters.Color(), m_splitters.Style(),
             m_spcWords.Color(), m_spcWords.Style()};
}

void TEditorConfiguration::ApplyColorScheme(const TEditorStyle& style) {
    BeginUpdate();
    try {
        SetBreakPoint(style.BreakPoint);
        SetExecPoint(style.ExecPoint);
        SetToggledBack(style.ToggledBack);
        SetHighlightBracket(style.HighlightBracket);
        SetFolderColor(style.FolderColor);
        SetEditLineFolderColor(style.EditLineFolderColor);
        SetWrapMarginColor(style.WrapMarginColor);
        SetCaretLineColor(style.CaretLineColor);
        SetStyle(m_resWords, {style.ResWordsColor, static_cast<TFontStyles>(style.ResWordsStyle)});
        m_fontColor = style.FontColor;
        ApplyStyle(m_font, static_cast<TFontStyles>(style.FontStyle & 0xFF));
        SetStyle(m_strings, {style.StringsColor, static_cast<TFontStyles>(style.StringsStyle)});
        SetStyle(m_numbers, {style.NumbersColor, static_cast<TFontStyles>(style.NumbersStyle)});
        SetStyle(m_comments, {style.CommentsColor, static_cast<TFontStyles>(style.CommentsStyle)});
        SetStyle(m_splitters,
                 {style.SplittersColor, static_cast<TFontStyles>(style.SplittersStyle)});
        SetStyle(m_spcWords, {style.SpcWordsColor, static_cast<TFontStyles>(style.SpcWordsStyle)});
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

} // namespace tessara::scriptedit
