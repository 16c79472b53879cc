#pragma once

#include "scriptedit/model/EditorHost.h"
#include "scriptedit/model/Lexer.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace tessara::scriptedit {

/// Journal entry kinds; jkClosed marks an entry that a further put on its line must not join.
enum TJournalKind : quint8 { jkInsert = 0, jkDelete = 1, jkPut = 2, jkExchange = 3, jkClosed = 16 };

/// One change of the lines, with what it takes to undo it.
struct TBackUpRec {
    /// The line before a put or a delete.
    QString OldText;
    qint32 Index = 0;
    /// The second line of an exchange.
    qint32 Index2 = 0;
    /// The owner's state, saved with the first entry of an undo step; 0 otherwise.
    qint64 State = 0;
    quint8 Kind = jkInsert;
    /// False for the first entry of an undo step.
    bool Continued = false;
};

/// Lines with an undo journal. The changes made inside one outermost BeginUpdate and EndUpdate
/// are one undo step; outside them every change is a step of its own. There is no redo.
class TBackUpList {
public:
    TBackUpList() = default;
    TBackUpList(const TBackUpList&) = delete;
    TBackUpList& operator=(const TBackUpList&) = delete;
    virtual ~TBackUpList() = default;

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }
    /// Raises EListError outside the lines.
    const QString& operator[](int index) const;
    const QStringList& Strings() const { return m_lines; }
    /// The lines, each followed by CR LF.
    QString Text() const;
    /// Splits at CR LF, LF or CR and replaces the lines; forgets the journal.
    void SetText(QStringView text);

    virtual void Put(int index, const QString& text);
    /// Answers the new line's index.
    virtual int Add(const QString& text);
    virtual void Insert(int index, const QString& text);
    /// Inserts many lines with one move of the rest; each is an entry of the journal.
    virtual void InsertLines(int index, const QStringList& lines);
    virtual void Delete(int index);
    /// Deletes `count` lines with one move of the rest; each is an entry of the journal.
    virtual void DeleteLines(int index, int count);
    virtual void Exchange(int index1, int index2);
    /// Clear, Assign and Sort cannot be undone and forget the journal.
    virtual void Clear();
    virtual void Assign(const QStringList& lines);
    virtual void Sort();
    /// Sorts by `less`.
    virtual void CustomSort(const std::function<bool(const QString&, const QString&)>& less);

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return m_updating; }

    /// Undoes the last step; answers whether anything was undone.
    virtual bool Undo();
    void ClearUndo() { m_journal.clear(); }
    /// The next put on the last entry's line starts an entry of its own.
    void CloseLastEntry();
    bool Saving() const { return m_saving; }
    /// Switching forgets the journal; a journal switched off records nothing.
    void SetSaving(bool saving);
    const std::vector<TBackUpRec>& Journal() const { return m_journal; }
    bool CanUndo() const { return m_lockCount <= 0 && !m_journal.empty(); }

protected:
    virtual qint64 GetState() const { return 0; }
    virtual void SetState(qint64) {}
    /// Around every change made outside an update, and once each at the outermost BeginUpdate
    /// and EndUpdate.
    virtual void Changing() {}
    virtual void Changed() {}

    /// The plain list operations, which record nothing.
    void StorePut(int index, const QString& text);
    void StoreInsert(int index, const QStringList& lines);
    void StoreDelete(int index, int count);
    void StoreExchange(int index1, int index2);
    void StoreAll(QStringList lines);

    /// Undoes entries already taken off the journal, latest first: one entry, or a run of
    /// inserts of consecutive lines or of deletes at one line, which are undone in one move.
    virtual void UndoEntries(const std::vector<TBackUpRec>& run);

    bool Recording() const { return m_lockCount <= 0; }
    /// Runs `action` inside BeginUpdate and EndUpdate, as one step of the journal.
    template <class Action>
    void Batch(Action action);

private:
    class TChange;
    class TLock;

    TBackUpRec& NewEntry();

    QStringList m_lines;
    std::vector<TBackUpRec> m_journal;
    int m_updateCount = 0;
    int m_lockCount = 0;
    bool m_updating = false;
    bool m_groupOpen = false;
    bool m_saving = true;
};

/// What the painter and the gutter need of a line without scanning the text again.
struct TLineProps {
    bool InComment = false;
    bool InSingleQuote = false;
    bool InDoubleQuote = false;
    /// Mark word: lmBreakPointAllowed, lmBreakPoint, and the bookmark number (1 to 10) in the
    /// high 16 bits.
    qint32 Data = 0;
    bool Hidden = false;
    /// Index among the visible lines; -1 when hidden.
    qint32 Row = 0;

    TLexState State() const { return {InDoubleQuote, InSingleQuote, InComment}; }
    void SetState(TLexState state) {
        InDoubleQuote = state.InDoubleQuote;
        InSingleQuote = state.InSingleQuote;
        InComment = state.InComment;
    }
};

enum TLineMark : qint32 { lmBreakPointAllowed = 1, lmBreakPoint = 2 };

/// The editor's text: lines with their journal and a TLineProps for each.
///
/// The lexer states, the hidden lines and the fold markers are brought up to date from the lines
/// that changed only, once the outermost update ends; the result is that of a pass over the
/// whole text.
class TEditStrings : public TBackUpList {
public:
    explicit TEditStrings(IEditorHost* editor = nullptr) : m_editor(editor) {}

    IEditorHost* Editor() const { return m_editor; }
    TLineProps& GetLineProps(int index);
    const TLineProps& GetLineProps(int index) const;
    /// The longest line stored since the last Clear.
    int MaxLineLength() const { return m_maxLineLength; }

    /// Recomputes the start states from `fromLine` on; without `force` it stops at the first
    /// line whose stored state is already right.
    void UpdateLexStates(int fromLine, bool force);
    /// Recomputes Hidden and Row of every line from the editor's folding regions.
    void UpdateHiddenLines();
    /// Hidden and Row are recomputed from `line` on at the next update.
    void InvalidateHidden(int line = 0);
    /// Brings the lexer states and the hidden lines up to date now.
    void Flush();
    /// The start state of a line, brought up to date first.
    TLexState StartState(int line);
    /// Whether a fold marker may have appeared, moved or gone since the last call.
    bool TakeMarkersChanged();

    void Put(int index, const QString& text) override;
    void InsertLines(int index, const QStringList& lines) override;
    void DeleteLines(int index, int count) override;
    void Exchange(int index1, int index2) override;
    /// Sorting does not move the line properties.
    void CustomSort(const std::function<bool(const QString&, const QString&)>& less) override;
    void Clear() override;
    void Assign(const QStringList& lines) override;
    bool Undo() override;

    /// The text as stored: with eoTabToSpace every TAB becomes the blanks that bring the next
    /// character to a multiple of 8 that lies at least two columns further.
    static QString ExpandTabs(const QString& text);

protected:
    qint64 GetState() const override;
    void SetState(qint64 state) override;
    void Changing() override;
    void Changed() override;
    void UndoEntries(const std::vector<TBackUpRec>& run) override;

private:
    QString Prepared(const QString& text);
    void LinesInserted(int index, int count);
    void LinesDeleted(int index, int count);
    void LineChanged(int index, bool markers);
    void RelexPending();
    void UpdateHiddenFrom(int line);
    const TSyntax& Syntax() const;

    IEditorHost* m_editor;
    std::vector<TLineProps> m_props;
    int m_maxLineLength = 0;
    int m_lexFrom = INT_MAX;
    int m_lexTo = -1;
    int m_hiddenFrom = INT_MAX;
    bool m_markersChanged = false;
};

} // namespace tessara::scriptedit
