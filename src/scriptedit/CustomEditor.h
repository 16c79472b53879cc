#pragma once

#include "scriptedit/EditorConfiguration.h"
#include "scriptedit/model/BracketHighlight.h"
#include "scriptedit/model/EditStrings.h"
#include "scriptedit/model/Folding.h"
#include "scriptedit/model/FoldingView.h"
#include "scriptedit/model/Lexer.h"

#include "platform/core/StringList.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace tessara::scriptedit {

class TCompletion;
class TEditorCommands;
class TEditorHints;
class TEditorPainter;
class TEditorSearch;
class TLineImages;
class TPopupEditList;
class TCustomHintWindow;

/// Reports the images of one line, left to right, and their hint texts joined by ";".
using TLinesIndexMappingProc = std::function<void(const QList<int>& indexes, const QString& hints)>;
/// The earlier name, which the debugger's window still uses.
using TLinesIndexMapping = TLinesIndexMappingProc;

class TCustomEditor;
/// Fills the completion list; items may carry an object.
using TDropDownEvent = Event<TCustomEditor&, TSafeStringList&>;
/// An item of the completion list was chosen; answering true means that the handler inserted it.
using TCloseUpListEvent = std::function<bool(TCustomEditor&, TSafeStringList&, int itemIndex)>;

/// The clipboard's text with CR LF between lines, whatever the program that put it there.
QString GetClipboardText();
/// Does nothing for an empty text.
void SetClipboardText(const QString& text);

/// The script code editor: a self-painted view of TEditStrings with a gutter of marks, syntax
/// colours, folding, bookmarks, breakpoints, code templates, completion and hints.
///
/// Positions are (column, line) from 0; a column may lie beyond its line's end. SelStart and
/// SelEnd count their columns from 1. Text offsets count 2 for every line break.
///
/// Every key that it handles, Tab included, stays in the editor; typing goes through input
/// methods; shortcuts match the physical key in any layout.
class TCustomEditor : public QAbstractScrollArea, protected IEditorHost {
public:
    explicit TCustomEditor(QWidget* parent = nullptr);
    ~TCustomEditor() override;

    // The text.
    TEditStrings& Lines() { return m_lines; }
    const TEditStrings& Lines() const { return m_lines; }
    /// Copies the lines (nothing clears them), then runs the change notification.
    void SetLines(const QStringList& lines);
    /// Every line followed by CR LF.
    QString Text() const { return m_lines.Text(); }
    void SetText(const QString& text);
    QString GetLineText(int line) const;
    void SetLineText(int line, const QString& text);
    /// The mark word of a line: TLineMark bits and the bookmark in the high 16 bits; 0 outside.
    int GetLineData(int line) const;
    void SetLineData(int line, int data);
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    /// The undo journal on.
    bool Saving() const { return m_lines.Saving(); }
    void SetSaving(bool saving) { m_lines.SetSaving(saving); }

    // Settings: the shared configuration when one is set, else the editor's own.
    TEditorConfiguration& GetActiveConfiguration() const;
    TEditorConfiguration* Configuration() const { return m_configuration; }
    virtual void SetConfiguration(TEditorConfiguration* configuration);
    int GutterWidth() const { return GetActiveConfiguration().GutterWidth(); }
    void SetGutterWidth(int width) { GetActiveConfiguration().SetGutterWidth(width); }
    int BlockIdent() const { return GetActiveConfiguration().BlockIdent(); }
    void SetBlockIdent(int step) { GetActiveConfiguration().SetBlockIdent(step); }
    TCustomEditorOptions Options() const { return GetActiveConfiguration().Options(); }
    /// Switching eoFolding off deletes every folding region.
    void SetOptions(TCustomEditorOptions options);
    bool HasOption(TCustomEditorOption option) const { return (Options() & option) != 0; }
    int WrapMargin() const { return GetActiveConfiguration().WrapMargin(); }
    void SetWrapMargin(int column) { GetActiveConfiguration().SetWrapMargin(column); }
    TCustomEditorCaretStyle CaretStyle() const { return GetActiveConfiguration().CaretStyle(); }
    void SetCaretStyle(TCustomEditorCaretStyle style);
    TCommentTypes CommentTypes() const { return GetActiveConfiguration().CommentTypes(); }
    void SetCommentTypes(TCommentTypes types) { GetActiveConfiguration().SetCommentTypes(types); }
    TBracketKinds HighlightBrackets() const { return GetActiveConfiguration().HighlightBrackets(); }
    void SetHighlightBrackets(TBracketKinds kinds);
    const QStringList& ResWords() const { return GetActiveConfiguration().ResWords(); }
    void SetResWords(const QStringList& words) { GetActiveConfiguration().SetResWords(words); }
    const QStringList& SpcWords() const { return GetActiveConfiguration().SpcWords(); }
    void SetSpcWords(const QStringList& words) { GetActiveConfiguration().SetSpcWords(words); }
    const QStringList& CodeTemplates() const { return GetActiveConfiguration().CodeTemplates(); }
    void SetCodeTemplates(const QStringList& lines);
    const TCharSet& GetIdentChars() const { return GetActiveConfiguration().GetIdentChars(); }
    void GetColorScheme(TEditorStyle& style) const;
    void SetColorScheme(const TEditorStyle& style);
    /// Ctrl+Space opens the completion list, Ctrl+Shift+Space the word hint.
    bool AutoKeys = true;
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    /// The pictures of the line-image column; the editor does not own them.
    TLineImages* LinesImages() const { return m_linesImages; }
    void SetLinesImages(TLineImages* images);
    /// The host's menu, shown above the editor's own items.
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    // The view.
    QPoint Caret() const { return m_caret; }
    int CaretX() const { return m_caret.x(); }
    int CaretY() const { return m_caret.y(); }
    int TopLine() const { return m_topLine; }
    int LeftCol() const { return m_leftCol; }
    bool SelAvail() const { return m_selAvail; }
    QPoint SelStart() const { return m_selStart; }
    QPoint SelEnd() const { return m_selEnd; }
    int ExecLine() const { return m_execLine; }
    /// Unfolds, centres and puts the caret on the line; -1 removes the mark.
    void SetExecLine(int line);
    const QString& InspectWord() const { return m_inspectWord; }
    QPoint BracketA() const { return m_brackets.A(); }
    QPoint BracketB() const { return m_brackets.B(); }
    int CharWidth();
    int LineHeight();
    int ColumnAtX(int x);
    int LineAtY(int y);
    int VisibleColumns();
    int VisibleLines();
    int LastVisibleLine() const;
    int NextVisibleLine(int line) const;
    int PrevVisibleLine(int line) const;
    int LineToRow(int line) const;
    int RowToLine(int row) const;
    bool IsLineHidden(int line) const;
    /// The row of the line in viewport coordinates, right of the gutter.
    QRect GetLineRect(int line);
    void InvalidateLine(int line);
    void InvalidateLines(int first, int last);
    /// Right of and below the caret cell, in viewport coordinates.
    QPoint GetCaretClientPos();
    void SetLeftColumn(int column, bool update);
    void SetTopLine(int line, bool update);
    void UpdateScrollBars();
    void UpdateCaretPos();
    /// The refresh after a change: scroll bars, automatic regions, caret, repaint.
    void UpdateView();
    /// Repaints what changed since the last refresh, and only that.
    void RefreshView();

    /// One bracket is one undo step; the view is refreshed once at its end.
    void BeginUpdate();
    void EndUpdate();
    int ChangeCount() const { return m_changeCount; }
    /// Runs `edit` inside BeginUpdate and EndUpdate; the bracket closes also when it fails.
    template <class Edit>
    void InUpdate(Edit edit) {
        BeginUpdate();
        try {
            edit();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }
    /// The change notification: sets Modified, fires OnChange, matches brackets, refreshes.
    void DoChange();

    // Caret, selection and editing.
    bool MoveCaret(int column, int line, bool select);
    void SetCaretXY(int column, int line);
    void SelectAll();
    void SelectRange(int startOffset, int endOffset);
    void SelectBlock(QPoint from, QPoint to);
    void ClearSelection();
    QString GetSelText() const;
    void DeleteSelection(bool repaint);
    void InsertText(const QString& text, bool select);
    void PasteText(const QString& text) { InsertText(text, false); }
    bool Undo();
    void SelectWordAtCaret();
    void IndentBlock(int count);
    void NewLine();
    void DeleteBackward();
    void DeleteForward();
    void DeleteCaretLine();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void ToggleBreakPoint(int line);
    int GetLineBookmark(int line) const;
    void SetBookmark(int line, int number);
    void Bookmark(int number, bool setIt);
    void GotoLine(int line) override;

    // Folding.
    TFoldingRegions& Regions() { return m_regions; }
    TFoldingRegion* FindFoldingRegion(int line, TFoldingKinds kinds, quint8 options) const;
    TFoldingRegion* FindRegionAt(int line, TFoldingKinds kinds, quint8 options) const;
    void CollapseRegionAt(int line, bool collapse, bool innermost);
    /// Rebuilds the regions of the "{{{" and "}}}" markers (eoAutoFolding).
    void BuildAutoRegions();

    // The lexer.
    bool IsCodePosition(QPoint position);
    bool MatchBrackets(int column, int line);
    const TBracketIndex& BracketIndex() const { return m_brackets.Index(); }

    // Search, go to line and the context menu.
    TEditorSearch& Search() { return *m_search; }
    void ExecuteFind();
    void ExecuteReplace();
    bool FindNext();
    bool ReplaceNext(bool noConfirm);
    bool ReplaceAll();
    void SearchAgain();
    void ExecuteGotoLine();
    void ShowEditMenu(QPoint screenPoint);
    /// Runs the context menu's item of that tag.
    void EditMenuClick(int tag);

    // Texts for a completion engine.
    QString GetWordAtCaret() const;
    QString GetCharBeforeCaret() const;
    QString GetTextBeforeCaret() const;
    QString GetCaretLineText() const;
    QString GetTextUpToHintWord();
    /// The expression around `pos` (from 1) of the line; `pos` returns its start.
    QString GetWordAt(int& pos, int line) const;

    // The completion list.
    void ShowDropDownList(const QString& text);
    bool FillDropDownList(const QString& text);
    void FilterDropDownList();
    void CloseDropDownList(bool accept);
    void InsertDropDownItem();
    bool DropDownShown() const;
    /// Null until first shown.
    TPopupEditList* DropDownList() const;

    // Hints.
    void ShowWordHint(const QString& text);
    void ShowHintText(const QString& text, int x, bool atText, int y);
    void CheckMouseHint(int x, int y);
    void ShowHintAt(QPoint screenPoint);
    void HideHint();
    int HintKind() const;
    TCustomHintWindow& HintWindow();

    // Events.
    Event<> OnChange;
    /// The context menu's "Настройки ...".
    Event<> OnCustomize;
    /// After every caret placement.
    Event<> OnChangePosition;
    TDropDownEvent OnDropDownList;
    TCloseUpListEvent OnCloseUpList;
    std::function<QString(TCustomEditor&)> OnCheckHintText;
    /// May change the text of a line hint; false shows none.
    std::function<bool(TCustomEditor&, QString&)> OnCheckLineHint;
    Event<TCustomEditor&, int> OnToggleBreakPoint;
    Event<TCustomEditor&, int, const TLinesIndexMappingProc&> OnGetLineImageIndex;
    /// May change the colours of one line before it is painted.
    Event<TCustomEditor&, int, TEditorStyle&, TColor&> OnCheckLineStyle;
    /// Before the editor's own handling; an accepted event goes no further.
    Event<QKeyEvent&> OnKeyDown;
    Event<QKeyEvent&> OnKeyUp;
    /// A typed character; the handler may replace it or make it 0 to drop it.
    Event<QChar&> OnKeyPress;
    Event<const QMouseEvent&> OnMouseDown;
    Event<const QMouseEvent&> OnMouseUp;
    Event<const QMouseEvent&> OnMouseMove;
    Event<> OnDblClick;
    /// The editor got or lost the focus.
    Event<> OnEnter;
    Event<> OnExit;

    /// Called by the configuration.
    void ConfigurationChanged();
    void ConfigurationDestroyed(TEditorConfiguration* configuration);

    QSize sizeHint() const override { return {400, 300}; }

protected:
    /// Creates the completion list; a derived editor may supply its own class.
    virtual TPopupEditList* CreateDropDownList();
    /// A typed character, after the key handling.
    virtual void KeyPress(QChar c);
    virtual void KeyDown(QKeyEvent& event);

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

    // IEditorHost
    qint64 SaveState() const override;
    void RestoreState(qint64 state) override;
    TCustomEditorOptions EditorOptions() const override { return Options(); }
    const TSyntax& Syntax() const override { return GetActiveConfiguration().Syntax(); }
    int& ChangeCounter() override { return m_changeCount; }
    void TextChanged() override { DoChange(); }
    TFoldingRegions& FoldingRegions() override { return m_regions; }
    void RegionsChanged() override;
    int CaretLine() const override { return m_caret.y(); }
    int LineCount() const override { return m_lines.Count(); }

private:
    friend class TEditorPainter;
    friend class TCompletion;
    friend class TEditorHints;
    friend class TEditorSearch;
    friend class TEditorCommands;

    void UpdateMetrics();
    int PageLines(int from, int direction);
    void ScrollLines(int delta);
    bool WantsKey(const QKeyEvent& event) const;
    /// Answers whether the key's character may still be typed.
    bool HandleKey(QKeyEvent& event);
    void HandleCtrlKey(QKeyEvent& event, bool shift);
    void HandlePlainKey(QKeyEvent& event, bool shift);
    void HandleChord(QKeyEvent& event);
    void TypeChar(QChar c);
    void MoveBy(int lines, bool select);
    void WordLeft(bool select);
    void WordRight(bool select);
    QPoint PositionAt(QPoint point);
    bool TryCodeTemplate(int& targetColumn);
    void AddEditedRegion(int line, int count);
    void ToggleFoldAt(int line);
    void ShowCaret(bool visible);
    QRect CaretRect();

    TEditStrings m_lines{this};
    TFoldingRegions m_regions{this};
    TFoldingView m_folding{m_lines, m_regions, *this};
    std::unique_ptr<TEditorConfiguration> m_ownConfiguration;
    TEditorConfiguration* m_configuration = nullptr;
    std::unique_ptr<TEditorPainter> m_painter;
    std::unique_ptr<TEditorSearch> m_search;
    std::unique_ptr<TEditorCommands> m_commands;
    std::unique_ptr<TCompletion> m_completion;
    std::unique_ptr<TEditorHints> m_hints;
    QPointer<TLineImages> m_linesImages;
    QPointer<QMenu> m_popupMenu;
    QMetaObject::Connection m_imagesConnection;

    int m_charWidth = 0;
    int m_lineHeight = 0;
    int m_textOffsetY = 1;
    int m_leftCol = 0;
    int m_topLine = 0;
    QPoint m_caret{0, 0};
    QPoint m_selAnchor{1, 0};
    QPoint m_selStart{1, 0};
    QPoint m_selEnd{1, 0};
    bool m_selAvail = false;
    QPoint m_mousePos;
    int m_execLine = -1;
    bool m_modified = false;
    int m_changeCount = 0;
    bool m_readOnly = false;
    bool m_doubleClickPending = false;
    bool m_chordPending = false;
    bool m_leftButtonDown = false;
    TBracketHighlight m_brackets;
    QPoint m_caretOffset{1, 0};
    QString m_inspectWord;
    bool m_caretShown = false;
    QTimer m_caretBlink;
    QTimer m_hintTimer;
    bool m_updatingScrollBars = false;
};

/// The editor as hosts place it on their forms.
class TUlxEditor : public TCustomEditor {
public:
    using TCustomEditor::TCustomEditor;

    /// Empties the undo journal, as after the host saved the text.
    void ClearUndo() { Lines().ClearUndo(); }
    /// Sets the 22 values of a style record into a configuration, in one update.
    static void ApplyColorScheme(TEditorConfiguration& configuration, const TEditorStyle& style);
};

/// The pictures of the line-image column, shared by editors.
class TLineImages : public QObject {
public:
    explicit TLineImages(QSize size, QObject* owner = nullptr) : QObject(owner), m_size(size) {}

    QSize Size() const { return m_size; }
    int Count() const { return static_cast<int>(m_images.size()); }
    const QPixmap& Image(int index) const { return m_images.at(index); }
    int Add(const QPixmap& image);
    void Clear();

    /// Told of every change.
    Event<> OnChange;

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

} // namespace tessara::scriptedit
