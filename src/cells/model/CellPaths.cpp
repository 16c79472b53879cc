#include "cells/model/CellPaths.h"

#include "cells/model/Aggregates.h"
#include "cells/model/CellDocument.h"
#include "cells/model/DeepStack.h"
#include "cells/model/Evaluation.h"
#include "cells/model/GlobalContainer.h"
#include "cells/model/OutputText.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

namespace {

/// `word` or `word[index]`.
struct TSegment {
    QStringView Word;
    QStringView Index;
};

/// Takes the first segment and its dot off the path. Dots and brackets may nest in an index.
TSegment TakeSegment(QStringView& path) {
    qsizetype open = -1;
    qsizetype close = -1;
    qsizetype end = 0;
    for (int nesting = 0; end < path.size() && (nesting > 0 || path[end] != u'.'); ++end) {
        if (path[end] == u'[' && nesting++ == 0 && open < 0)
            open = end;
        else if (path[end] == u']' && nesting > 0 && --nesting == 0 && close < 0)
            close = end;
    }
    const TSegment segment{path.first(open < 0 ? end : open),
                           close < 0 ? QStringView() : path.sliced(open + 1, close - open - 1)};
    path = path.mid(end + 1);
    return segment;
}

int IndexOf(const TSegment& segment, const TPathScope& scope) {
    if (segment.Index.isEmpty())
        return 0;
    if (const auto index = TryStrToInt(segment.Index))
        return *index;
    QString value;
    try {
        WithStackRoom([&] { value = EvaluateText(segment.Index.toString(), scope); });
    } catch (const Exception&) {
        return 0; // like any other index that is no integer
    }
    return StrToIntDef(value, 0);
}

TCell* Repeat(TCell& start, int index, TCell* (TCellNode::*move)() const) {
    TCell* cell = &start;
    for (int step = 0; cell && step <= index; ++step)
        cell = (cell->*move)();
    return cell;
}

TCell* Sibling(TCell& cell, int index, int direction) {
    const TCell* parent = cell.Parent();
    if (index < 0)
        return &cell;
    if (!parent || index >= parent->CellCount())
        return nullptr;
    return parent->ChildAt(cell.SiblingIndex() + direction * (index + 1));
}

struct TStepWord {
    QStringView Word;
    TCell* (*Apply)(TCell& cell, int index);
};

constexpr TStepWord StepWords[] = {
    {u"PARENT", [](TCell& cell, int index) { return Repeat(cell, index, &TCell::Parent); }},
    {u"PREV", [](TCell& cell, int index) { return Sibling(cell, index, -1); }},
    {u"NEXT", [](TCell& cell, int index) { return Sibling(cell, index, 1); }},
    {u"CHILD", [](TCell& cell, int index) { return Repeat(cell, index, &TCell::FirstChild); }},
    {u"CELLS", [](TCell& cell, int index) { return cell.ChildAt(index); }},
    {u"ROOT", [](TCell& cell, int) -> TCell* { return cell.Root(); }},
    {u"LAST", [](TCell& cell, int) { return cell.LastChild(); }},
    {u"FIRST", [](TCell& cell, int) { return cell.FirstChild(); }},
};

TCell* Step(TCell* cell, const TSegment& segment, const TPathScope& scope) {
    if (!cell || segment.Word.isEmpty())
        return nullptr;
    for (const TStepWord& step : StepWords) {
        if (step.Word.size() == segment.Word.size() && SameText(step.Word, segment.Word))
            return step.Apply(*cell, IndexOf(segment, scope));
    }
    return cell->FindByTab(segment.Word);
}

/// Takes the name of a cell, with that of its document, or a first step, off the path.
TCell* TakeStart(QStringView& path, const TPathScope& scope) {
    TSegment segment = TakeSegment(path);
    const TCellDocument* document =
        path.isEmpty() ? nullptr : GlobalContainer().FindDocument(segment.Word);
    if (document)
        segment = TakeSegment(path);
    TCell* named = (document ? document : scope.Document)->FindCell(segment.Word.toString());
    return named ? named : Step(scope.Context, segment, scope);
}

} // namespace

TPathScope CurrentScope() {
    return {GlobalContainer().Current(), nullptr};
}

TCell* FindCellByPath(QStringView path, const TPathScope& scope) {
    if (!scope.Document || path.isEmpty())
        return nullptr;
    TCell* cell = TakeStart(path, scope);
    while (cell && !path.isEmpty())
        cell = Step(cell, TakeSegment(path), scope);
    return cell;
}

QString GetCellTextByPath(QStringView path, const TPathScope& scope) {
    TCell* cell = FindCellByPath(path, scope);
    return cell ? OutputText(*cell, scope.Context).Text : QString();
}

std::optional<QString> GetVariable(const QString& name, const TPathScope& scope) {
    if (TCell* cell = FindCellByPath(name, scope))
        return Value(*cell, scope.Context);
    return AggregateReference(name, scope);
}

QString GetCellPath(const TCell& cell) {
    QString path;
    const TCell* level = &cell;
    while (level->Parent()) {
        path.prepend(u'\\' + QString::number(level->SiblingIndex()));
        level = level->Parent();
        if (!level->Name().isEmpty())
            return level->Name() + path;
    }
    return u"Root"_s + path;
}

QStringList GetTabList(TCell& cell) {
    QStringList tabs;
    cell.ForEach([&](const TCell& inner) {
        if (!inner.Tab().isEmpty())
            tabs.append(inner.Tab());
    });
    return tabs;
}

} // namespace tessara::cells
