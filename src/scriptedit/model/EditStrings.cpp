#include "scriptedit/model/EditStrings.h"

#include "scriptedit/model/Folding.h"

#include "platform/core/Errors.h"
#include "platform/core/Text.h"

namespace tessara::scriptedit {

namespace {

bool HasFoldMarker(QStringView text) {
    return text.contains(u"{{{") || text.contains(u"}}}");
}

/// Raises the lock count for its lifetime, so that nested list calls record nothing.
class TCounter {
public:
    explicit TCounter(int& count) : m_count(count) { ++m_count; }
    ~TCounter() { --m_count; }
    TCounter(const TCounter&) = delete;
    TCounter& operator=(const TCounter&) = delete;

private:
    int& m_count;
};

} // namespace

// TBackUpList

template <class Action>
void TBackUpList::Batch(Action action) {
    BeginUpdate();
    try {
        action();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

const QString& TBackUpList::operator[](int index) const {
    CheckIndex(index, Count());
    return m_lines[index];
}

QString TBackUpList::Text() const {
    return JoinLines(m_lines);
}

void TBackUpList::SetText(QStringView text) {
    Assign(SplitLines(text));
}

TBackUpRec& TBackUpList::NewEntry() {
    TBackUpRec entry;
    entry.Continued = m_updating && m_groupOpen;
    m_groupOpen = true;
    if (!entry.Continued)
        entry.State = GetState();
    m_journal.push_back(std::move(entry));
    return m_journal.back();
}

/// The change notifications around one operation made outside an update.
class TBackUpList::TChange {
public:
    explicit TChange(TBackUpList& list) : m_list(list), m_outside(list.m_updateCount == 0) {
        if (m_outside)
            m_list.Changing();
    }
    void Done() {
        if (m_outside) {
            m_outside = false;
            m_list.Changed();
        }
    }
    ~TChange() {
        if (m_outside) {
            try {
                m_list.Changed();
            } catch (...) {
                // The operation's own failure is the one that passes on.
            }
        }
    }
    TChange(const TChange&) = delete;
    TChange& operator=(const TChange&) = delete;

private:
    TBackUpList& m_list;
    bool m_outside;
};

void TBackUpList::Put(int index, const QString& text) {
    CheckIndex(index, Count());
    TChange change(*this);
    if (Recording()) {
        const TCounter lock(m_lockCount);
        const bool continued = m_updating && m_groupOpen;
        const bool joins =
            !m_journal.empty() && m_journal.back().Kind == jkPut && m_journal.back().Index == index;
        if (!joins) {
            TBackUpRec& entry = NewEntry();
            entry.Continued = continued;
            entry.Index = index;
            entry.Kind = jkPut;
            entry.OldText = m_lines[index];
        } else {
            m_groupOpen = true;
        }
        StorePut(index, text);
    } else {
        StorePut(index, text);
    }
    change.Done();
}

int TBackUpList::Add(const QString& text) {
    const int index = Count();
    Insert(index, text);
    return index;
}

void TBackUpList::Insert(int index, const QString& text) {
    InsertLines(index, {text});
}

void TBackUpList::InsertLines(int index, const QStringList& lines) {
    if (index < 0 || index > Count())
        throw EListError(index);
    if (lines.isEmpty())
        return;
    if (lines.size() > 1 && m_updateCount == 0) {
        // One step, however many lines.
        Batch([&] { InsertLines(index, lines); });
        return;
    }
    TChange change(*this);
    if (Recording()) {
        const TCounter lock(m_lockCount);
        for (int i = 0; i < lines.size(); ++i) {
            TBackUpRec& entry = NewEntry();
            entry.Index = index + i;
            entry.Kind = jkInsert;
        }
    }
    StoreInsert(index, lines);
    change.Done();
}

void TBackUpList::Delete(int index) {
    DeleteLines(index, 1);
}

void TBackUpList::DeleteLines(int index, int count) {
    if (count <= 0)
        return;
    CheckIndex(index, Count());
    CheckIndex(index + count - 1, Count());
    if (count > 1 && m_updateCount == 0) {
        Batch([&] { DeleteLines(index, count); });
        return;
    }
    TChange change(*this);
    if (Recording()) {
        const TCounter lock(m_lockCount);
        for (int i = 0; i < count; ++i) {
            TBackUpRec& entry = NewEntry();
            entry.Index = index;
            entry.Kind = jkDelete;
            entry.OldText = m_lines[index + i];
        }
    }
    StoreDelete(index, count);
    change.Done();
}

void TBackUpList::Exchange(int index1, int index2) {
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    TChange change(*this);
    StoreExchange(index1, index2);
    if (Recording()) {
        const TCounter lock(m_lockCount);
        TBackUpRec& entry = NewEntry();
        entry.Index = index1;
        entry.Index2 = index2;
        entry.Kind = jkExchange;
    }
    change.Done();
}

void TBackUpList::Clear() {
    TChange change(*this);
    const TCounter lock(m_lockCount);
    ClearUndo();
    StoreAll({});
    change.Done();
}

void TBackUpList::Assign(const QStringList& lines) {
    TChange change(*this);
    const TCounter lock(m_lockCount);
    ClearUndo();
    StoreAll(lines);
    change.Done();
}

void TBackUpList::Sort() {
    CustomSort([](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
}

void TBackUpList::CustomSort(const std::function<bool(const QString&, const QString&)>& less) {
    TChange change(*this);
    const TCounter lock(m_lockCount);
    ClearUndo();
    QStringList sorted = m_lines;
    std::stable_sort(sorted.begin(), sorted.end(), less);
    StoreAll(std::move(sorted));
    change.Done();
}

void TBackUpList::BeginUpdate() {
    if (m_updateCount++ == 0) {
        m_updating = true;
        m_groupOpen = false;
        Changing();
    }
}

void TBackUpList::EndUpdate() {
    if (m_updateCount <= 0)
        return;
    if (--m_updateCount == 0) {
        m_updating = false;
        Changed();
    }
}

void TBackUpList::CloseLastEntry() {
    if (!m_journal.empty())
        m_journal.back().Kind |= jkClosed;
}

void TBackUpList::SetSaving(bool saving) {
    if (saving == m_saving)
        return;
    m_saving = saving;
    ClearUndo();
    m_lockCount += saving ? -1 : 1;
}

bool TBackUpList::Undo() {
    if (m_lockCount != 0)
        return false;
    const TCounter lock(m_lockCount);
    bool undone = false;
    while (!m_journal.empty()) {
        std::vector<TBackUpRec> run;
        run.push_back(std::move(m_journal.back()));
        m_journal.pop_back();
        // Lines pasted or deleted together go back in one move.
        while (run.back().Continued && !m_journal.empty()) {
            const TBackUpRec& next = m_journal.back();
            const TBackUpRec& last = run.back();
            const bool inserts =
                last.Kind == jkInsert && next.Kind == jkInsert && next.Index == last.Index - 1;
            const bool deletes =
                last.Kind == jkDelete && next.Kind == jkDelete && next.Index == last.Index;
            if (!inserts && !deletes)
                break;
            run.push_back(std::move(m_journal.back()));
            m_journal.pop_back();
        }
        undone = true;
        UndoEntries(run);
        if (!run.back().Continued) {
            SetState(run.back().State);
            break;
        }
    }
    return undone;
}

void TBackUpList::UndoEntries(const std::vector<TBackUpRec>& run) {
    const TBackUpRec& first = run.front();
    switch (first.Kind & 15) {
    case jkInsert:
        DeleteLines(run.back().Index, static_cast<int>(run.size()));
        break;
    case jkDelete: {
        QStringList texts;
        for (auto entry = run.rbegin(); entry != run.rend(); ++entry)
            texts.append(entry->OldText);
        InsertLines(first.Index, texts);
        break;
    }
    case jkPut:
        Put(first.Index, first.OldText);
        break;
    case jkExchange:
        Exchange(first.Index, first.Index2);
        break;
    default:
        break;
    }
}

void TBackUpList::StorePut(int index, const QString& text) {
    m_lines[index] = text;
}

void TBackUpList::StoreInsert(int index, const QStringList& lines) {
    if (index == Count()) {
        m_lines.append(lines);
        return;
    }
    QStringList tail = m_lines.mid(index);
    m_lines.resize(index);
    m_lines.append(lines);
    m_lines.append(tail);
}

void TBackUpList::StoreDelete(int index, int count) {
    m_lines.remove(index, count);
}

void TBackUpList::StoreExchange(int index1, int index2) {
    m_lines.swapItemsAt(index1, index2);
}

void TBackUpList::StoreAll(QStringList lines) {
    m_lines = std::move(lines);
}

// TEditStrings

TLineProps& TEditStrings::GetLineProps(int index) {
    CheckIndex(index, Count());
    return m_props[static_cast<size_t>(index)];
}

const TLineProps& TEditStrings::GetLineProps(int index) const {
    CheckIndex(index, Count());
    return m_props[static_cast<size_t>(index)];
}

QString TEditStrings::ExpandTabs(const QString& text) {
    if (!text.contains(u'\t'))
        return text;
    QString result;
    result.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (c != u'\t') {
            result.append(c);
            continue;
        }
        const qsizetype column = result.size();
        const qsizetype next = (column + 2 + 7) / 8 * 8;
        result.append(QString(next - column, u' '));
    }
    return result;
}

QString TEditStrings::Prepared(const QString& text) {
    QString stored =
        m_editor && (m_editor->EditorOptions() & eoTabToSpace) ? ExpandTabs(text) : text;
    m_maxLineLength = std::max(m_maxLineLength, static_cast<int>(stored.size()));
    return stored;
}

void TEditStrings::Put(int index, const QString& text) {
    CheckIndex(index, Count());
    Batch([&] {
        const QString stored = Prepared(text);
        const bool markers = HasFoldMarker((*this)[index]) || HasFoldMarker(stored);
        TBackUpList::Put(index, stored);
        LineChanged(index, markers);
    });
}

void TEditStrings::InsertLines(int index, const QStringList& lines) {
    if (index < 0 || index > Count())
        throw EListError(index);
    if (lines.isEmpty())
        return;
    Batch([&] {
        QStringList stored;
        stored.reserve(lines.size());
        for (const QString& line : lines)
            stored.append(Prepared(line));
        m_props.insert(m_props.begin() + index, static_cast<size_t>(lines.size()), TLineProps{});
        try {
            TBackUpList::InsertLines(index, stored);
        } catch (...) {
            m_props.erase(m_props.begin() + index, m_props.begin() + index + lines.size());
            throw;
        }
        LinesInserted(index, static_cast<int>(lines.size()));
    });
}

void TEditStrings::DeleteLines(int index, int count) {
    if (count <= 0)
        return;
    Batch([&] {
        TBackUpList::DeleteLines(index, count);
        m_props.erase(m_props.begin() + index, m_props.begin() + index + count);
        LinesDeleted(index, count);
    });
}

void TEditStrings::Exchange(int index1, int index2) {
    Batch([&] {
        TBackUpList::Exchange(index1, index2);
        LineChanged(index1, true);
        LineChanged(index2, true);
    });
}

void TEditStrings::CustomSort(const std::function<bool(const QString&, const QString&)>& less) {
    Batch([&] {
        TBackUpList::CustomSort(less);
        if (Count() > 0)
            LineChanged(0, true), LineChanged(Count() - 1, true);
    });
}

void TEditStrings::Clear() {
    Batch([&] {
        m_maxLineLength = 0;
        m_props.clear();
        TBackUpList::Clear();
        m_lexFrom = INT_MAX;
        m_lexTo = -1;
        m_hiddenFrom = INT_MAX;
        m_markersChanged = true;
    });
}

void TEditStrings::Assign(const QStringList& lines) {
    Batch([&] {
        QStringList stored;
        stored.reserve(lines.size());
        for (const QString& line : lines)
            stored.append(Prepared(line));
        m_props.assign(static_cast<size_t>(stored.size()), TLineProps{});
        TBackUpList::Assign(stored);
        m_maxLineLength = 0;
        for (const QString& line : Strings())
            m_maxLineLength = std::max(m_maxLineLength, static_cast<int>(line.size()));
        m_lexFrom = 0;
        m_lexTo = Count() - 1;
        m_hiddenFrom = 0;
        m_markersChanged = true;
    });
}

bool TEditStrings::Undo() {
    const bool result = CanUndo();
    Batch([&] { TBackUpList::Undo(); });
    return result;
}

void TEditStrings::UndoEntries(const std::vector<TBackUpRec>& run) {
    TBackUpList::UndoEntries(run);
    if (!m_editor)
        return;
    const quint8 kind = run.front().Kind & 15;
    if (kind != jkInsert && kind != jkDelete)
        return;
    TFoldingRegions& regions = m_editor->FoldingRegions();
    if (run.size() == 1) {
        const int delta = kind == jkInsert ? -1 : 1;
        regions.ShiftStartLines(run.front().Index + 1, false, delta);
        regions.ShiftEndLines(run.front().Index, false, delta);
        return;
    }
    // The shifts of the whole run, as its entries would make them one after the other: an
    // undone insert of line i moves starts after i and ends from i up by one; an undone delete
    // at line i moves them down by one.
    const int count = static_cast<int>(run.size());
    const int low = run.back().Index;
    const int high = run.front().Index;
    regions.MoveLines([&](int line, bool start) {
        if (kind == jkDelete)
            return line >= (start ? low + 1 : low) ? line + count : line;
        const int hits = std::min(high, start ? line - 1 : line) - low + 1;
        return line - std::max(0, hits);
    });
}

qint64 TEditStrings::GetState() const {
    return m_editor ? m_editor->SaveState() : 0;
}

void TEditStrings::SetState(qint64 state) {
    if (m_editor)
        m_editor->RestoreState(state);
}

void TEditStrings::Changing() {
    if (m_editor)
        ++m_editor->ChangeCounter();
}

void TEditStrings::Changed() {
    if (m_editor && --m_editor->ChangeCounter() > 0)
        return;
    Flush();
    if (m_editor)
        m_editor->TextChanged();
}

void TEditStrings::LineChanged(int index, bool markers) {
    m_lexFrom = std::min(m_lexFrom, index);
    m_lexTo = std::max(m_lexTo, index);
    m_markersChanged = m_markersChanged || markers;
}

void TEditStrings::LinesInserted(int index, int count) {
    if (m_lexTo >= index)
        m_lexTo += count;
    m_lexFrom = std::min(m_lexFrom, index);
    m_lexTo = std::max(m_lexTo, index + count - 1);
    m_hiddenFrom = std::min(m_hiddenFrom, index);
    m_markersChanged = true;
}

void TEditStrings::LinesDeleted(int index, int count) {
    if (m_lexTo >= index + count)
        m_lexTo -= count;
    else if (m_lexTo >= index)
        m_lexTo = index;
    m_lexFrom = std::min(m_lexFrom, index);
    m_lexTo = std::max(m_lexTo, index);
    m_hiddenFrom = std::min(m_hiddenFrom, index);
    m_markersChanged = true;
}

const TSyntax& TEditStrings::Syntax() const {
    static const TSyntax defaults;
    return m_editor ? m_editor->Syntax() : defaults;
}

void TEditStrings::RelexPending() {
    const int count = Count();
    const int from = m_lexFrom;
    const int to = m_lexTo;
    m_lexFrom = INT_MAX;
    m_lexTo = -1;
    if (from >= count)
        return;
    const TSyntax& syntax = Syntax();
    TLexState state;
    if (from > 0) {
        state = m_props[static_cast<size_t>(from - 1)].State();
        ScanLine(Strings()[from - 1], state, syntax);
    }
    for (int line = from; line < count; ++line) {
        TLineProps& props = m_props[static_cast<size_t>(line)];
        if (line > to && props.State() == state)
            break;
        props.SetState(state);
        ScanLine(Strings()[line], state, syntax);
    }
}

void TEditStrings::UpdateLexStates(int fromLine, bool force) {
    const int count = Count();
    if (fromLine < 0 || fromLine >= count)
        return;
    const TSyntax& syntax = Syntax();
    TLexState state;
    if (fromLine > 0) {
        state = m_props[static_cast<size_t>(fromLine - 1)].State();
        ScanLine(Strings()[fromLine - 1], state, syntax);
    }
    for (int line = fromLine; line < count; ++line) {
        m_props[static_cast<size_t>(line)].SetState(state);
        ScanLine(Strings()[line], state, syntax);
        if (!force && line + 1 < count && m_props[static_cast<size_t>(line + 1)].State() == state)
            break;
    }
}

void TEditStrings::UpdateHiddenLines() {
    m_hiddenFrom = INT_MAX;
    UpdateHiddenFrom(0);
}

void TEditStrings::InvalidateHidden(int line) {
    m_hiddenFrom = std::min(m_hiddenFrom, std::max(0, line));
}

void TEditStrings::UpdateHiddenFrom(int from) {
    const int count = Count();
    if (from >= count)
        return;
    // The collapsed ranges, by their first hidden line.
    std::vector<std::pair<int, int>> hidden;
    if (m_editor) {
        for (const auto& region : m_editor->FoldingRegions())
            if (region->Collapsed() && region->StartLine() + 1 <= region->EndLine())
                hidden.emplace_back(region->StartLine() + 1, region->EndLine());
        std::sort(hidden.begin(), hidden.end());
    }
    int row = -1;
    for (int line = from - 1; line >= 0 && row < 0; --line)
        row = m_props[static_cast<size_t>(line)].Row;
    size_t next = 0;
    int coveredTo = -1;
    for (int line = from; line < count; ++line) {
        while (next < hidden.size() && hidden[next].first <= line)
            coveredTo = std::max(coveredTo, hidden[next++].second);
        TLineProps& props = m_props[static_cast<size_t>(line)];
        props.Hidden = line > 0 && line <= coveredTo;
        props.Row = props.Hidden ? -1 : ++row;
    }
}

void TEditStrings::Flush() {
    if (m_lexFrom <= m_lexTo || m_lexFrom < Count())
        RelexPending();
    if (m_hiddenFrom < INT_MAX) {
        const int from = m_hiddenFrom;
        m_hiddenFrom = INT_MAX;
        UpdateHiddenFrom(from);
    }
}

TLexState TEditStrings::StartState(int line) {
    if (m_lexFrom <= line)
        RelexPending();
    return GetLineProps(line).State();
}

bool TEditStrings::TakeMarkersChanged() {
    return std::exchange(m_markersChanged, false);
}

} // namespace tessara::scriptedit
