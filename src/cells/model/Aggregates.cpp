#include "cells/model/Aggregates.h"

#include "cells/model/CellDocument.h"
#include "cells/model/CellRecords.h"
#include "cells/model/Evaluation.h"
#include "cells/model/GlobalContainer.h"
#include "cells/model/LooseText.h"
#include "cells/model/Recall.h"
#include "platform/core/Convert.h"
#include "platform/core/Errors.h"

namespace tessara::cells {

namespace {

/// By TCellAggregate.
constexpr std::array<QStringView, 6> AggregateNames{u"None", u"SUM", u"MIN",
                                                    u"MAX",  u"AVG", u"CNT"};

class TTotals {
public:
    /// The two are the results when there are no items.
    TTotals(double min, double max) : m_min(min), m_max(max) {}

    void Add(const QString& item) {
        const double number = StrToFloatOrZero(item);
        m_min = m_count == 0 ? number : std::min(m_min, number);
        m_max = m_count == 0 ? number : std::max(m_max, number);
        m_sum += number;
        ++m_count;
    }

    QString Result(TCellAggregate aggregate) const {
        if (aggregate == agAvgChild && m_count == 0)
            throw Exception(u"Нет значений для вычисления среднего"_s);
        const double count = m_count;
        const std::array results{0.0, m_sum, m_min, m_max, m_sum / std::max(count, 1.0), count};
        return FloatToStr(results[aggregate]);
    }

private:
    double m_min;
    double m_max;
    double m_sum = 0;
    int m_count = 0;
};

void ForEachNamesake(const TCell& cell, const std::function<void(TCell&)>& visit) {
    for (const TCellDocument* document : GlobalContainer().Documents()) {
        if (TCell* namesake = document->FindCell(cell.Name()))
            visit(*namesake);
    }
}

std::vector<int> PositionalPath(QStringView text) {
    std::vector<int> path;
    if (!text.isEmpty()) {
        for (const QStringView part : text.tokenize(u'\\'))
            path.push_back(StrToIntDef(part, 0));
    }
    return path;
}

void AddRecords(TTotals& totals, TCell& table, TCell& item, TCell* context) {
    DependOn(dpPosition); // a nested table has other records in each record around it
    const int count = GetRecordCount(table);
    for (int record = 0; record < count; ++record) {
        const TRecordPeek peek(table, record - table.Records.TopRecord);
        totals.Add(Value(item, context));
    }
}

void AddChildren(TTotals& totals, const TCell& parent, std::span<const int> path, TCell* context) {
    for (const auto& child : parent.Children()) {
        TCell* item = child->CellAtPath(path);
        totals.Add(Value(item ? *item : *child, context));
    }
}

QString AggregateOver(TCell& base, TCellAggregate aggregate, QStringView rest,
                      const TPathScope& scope) {
    TTotals totals(std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min());
    if (base.ClusterKind() != ckNone) {
        TCell* item = FindCellByPath(rest, scope);
        if (!item)
            item = base.CellAtPath(PositionalPath(rest));
        if (!item)
            return u"0"_s;
        AddRecords(totals, base, *item, scope.Context);
    } else if (base.IsLeaf()) {
        ForEachNamesake(base, [&](TCell& cell) { totals.Add(Value(cell, scope.Context)); });
    } else {
        AddChildren(totals, base, PositionalPath(rest), scope.Context);
    }
    return totals.Result(aggregate);
}

} // namespace

QString OwnAggregate(TCell& cell, TCell* context) {
    const double own = StrToFloatOrZero(cell.Data().Text);
    TTotals totals(own, own);
    if (cell.IsLeaf())
        ForEachNamesake(cell, [&](const TCell& namesake) { totals.Add(namesake.Data().Text); });
    else
        AddChildren(totals, cell, {}, context);
    return totals.Result(cell.Aggregate());
}

std::optional<QString> AggregateReference(const QString& reference, const TPathScope& scope) {
    if (reference.count(u'!') < 2)
        return std::nullopt;
    const QString word = reference.section(u'!', 0, 0);
    const auto* name = std::find_if(AggregateNames.begin() + agSumChild, AggregateNames.end(),
                                    [&](QStringView known) { return SameText(known, word); });
    TCell* base = FindCellByPath(reference.section(u'!', 1, 1), scope);
    if (name == AggregateNames.end() || !base)
        return std::nullopt;
    const auto aggregate = static_cast<TCellAggregate>(name - AggregateNames.begin());
    return AggregateOver(*base, aggregate, reference.section(u'!', 2), scope);
}

} // namespace tessara::cells
