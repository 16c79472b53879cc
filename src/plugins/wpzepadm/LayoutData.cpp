#include "plugins/wpzepadm/LayoutData.h"

#include "platform/core/Errors.h"
#include "platform/data/PackedTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/EditMask.h"

#include <algorithm>

namespace tessara::wpzepadm {

namespace {

/// A report's identifier is its code × 100 and the sub-code of a sub-report.
constexpr qint64 IdScale = 100;

} // namespace

QString TReportIdField::CellToText(const TCell& cell, bool display) const {
    if (!HoldsIds || EditMask().isEmpty() || (display && !DisplayFormat().isEmpty()))
        return TClsField::CellToText(cell, display);
    const qint64 id = std::get<qint64>(cell);
    const QString code = FormatClassifierCode(EditMask(), id / IdScale);
    const qint64 subCode = std::abs(id % IdScale);
    return subCode == 0 ? code : u"%1.%2"_s.arg(code).arg(subCode, 2, 10, QChar(u'0'));
}

Variant TReportIdField::ParseText(const QString& text) const {
    const QString trimmed = text.trimmed();
    if (!HoldsIds || EditMask().isEmpty() ||
        std::ranges::none_of(trimmed, [](QChar c) { return c.isDigit(); }))
        return TClsField::ParseText(text);
    // What follows the code's mask is the sub-code.
    const int length = TEditMask(EditMask()).Length();
    qint64 subCode = 0;
    QString code = trimmed;
    if (trimmed.size() > length && !trimmed[length].isDigit()) {
        bool valid = false;
        subCode = trimmed.mid(length + 1).toLongLong(&valid);
        if (!valid || subCode < 0 || subCode >= IdScale)
            throw EConvertError(u"\"%1\" не является кодом отчета"_s.arg(text));
        code = trimmed.left(length);
    }
    return ParseClassifierCode(EditMask(), code) * IdScale + subCode;
}
namespace {

int Power10(int exponent) {
    int power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

/// Restores the cached-updates switch of a set on every path.
class TCachedOff {
public:
    explicit TCachedOff(TStaticSet& set) : m_set(set), m_cached(set.CachedUpdates()) {
        m_set.SetCachedUpdates(false);
    }
    ~TCachedOff() { m_set.SetCachedUpdates(m_cached); }
    Q_DISABLE_COPY_MOVE(TCachedOff)

private:
    TStaticSet& m_set;
    bool m_cached;
};

} // namespace

QString DataFieldMapping(const TDataSet& set) {
    QStringList pairs;
    for (const TField* field : set.Fields())
        if (field->FieldKind() == TFieldKind::Data)
            pairs << u"%1=%1"_s.arg(field->FieldName());
    return pairs.join(u',');
}

void ReadSection(IConfigStore& store, int section, TStaticSet& set) {
    const Ref<IStream> stream = store.ReadSection(section, -1);
    const TUpdateScope update(set);
    const TCachedOff loading(set);
    set.Close();
    set.Open();
    if (!stream || stream->Data().Size() == 0)
        return;
    TStream& data = stream->Data();
    data.Seek(0);
    try {
        const TTransporter stored(data);
        PumpMappedData(set, stored, DataFieldMapping(set));
    } catch (const std::exception& error) {
        set.Close();
        set.Open();
        throw Exception(
            u"Раздел конфигурации %1 не прочитан: %2"_s.arg(section).arg(ErrorText(error)));
    }
}

Ref<IStream> PackSection(const TDataSet& set) {
    const Ref<IStream> stream = MakeStream();
    PackMappedData(set, stream->Data(), DataFieldMapping(set), DefaultPackOptions);
    stream->Data().Seek(0);
    return stream;
}

void WriteSections(IConfigStore& store, const std::vector<std::pair<int, Ref<IStream>>>& sections) {
    if (sections.empty())
        return;
    store.StartTransaction();
    try {
        for (const auto& [section, stream] : sections)
            store.WriteSection(section, stream);
        store.Commit();
    } catch (const std::exception& error) {
        try {
            store.Rollback();
        } catch (const std::exception&) {
            // The store drops an unfinished transaction itself; the first error is the one to tell.
        }
        throw Exception(u"Ошибка сохранения раскладки: "_s + ErrorText(error));
    }
}

bool MayReload(bool updatesPending) {
    return !updatesPending ||
           MessageView(u"Изменения не применены. Загрузить раскладку заново без них?"_s,
                       u"Внимание"_s, MsgType::Warning, Button::Yes | Button::No,
                       Button::No) == Button::Yes;
}

int Digit(int value, int position, int width) {
    return value / Power10(width - 1 - position) % 10;
}

int WithDigit(int value, int position, int width, int digit) {
    return value + (digit - Digit(value, position, width)) * Power10(width - 1 - position);
}

void MoveRecords(TDataSet& set, const TOrderMove& move) {
    const TBookmark current = set.Bookmark();
    QList<TBookmark> visits = move.Selected;
    if (visits.isEmpty())
        visits = {current};
    // Everything is taken before any order changes.
    std::ranges::sort(visits, {}, [&](TBookmark row) { return set.RowOfBookmark(row); });
    std::vector<int> steps{1};
    if (!move.Up && !move.Selected.isEmpty()) {
        // A row's step reaches past the end of its run of consecutive selected rows.
        steps.assign(size_t(visits.size()), 1);
        for (qsizetype i = visits.size() - 2; i >= 0; --i)
            if (set.RowOfBookmark(visits[i + 1]) == set.RowOfBookmark(visits[i]) + 1)
                steps[size_t(i)] = steps[size_t(i + 1)] + 1;
    }
    TField& order = set[move.OrderField];
    const auto setOrder = [&](TBookmark row, int value) {
        set.GotoBookmark(row);
        set.Edit();
        order.SetValue(value);
        set.Post();
    };
    const TUpdateScope update(set);
    size_t step = 0;
    for (const TBookmark visited : visits) {
        set.GotoBookmark(visited);
        const int from = order.AsInteger();
        const int stride = steps[std::min(step++, steps.size() - 1)];
        int target = move.Up ? from - 1 : from + stride;
        if (move.Target)
            if (const std::optional<int> other = move.Target(from))
                target = *other;
        const TBookmark passed =
            set.FindRecord([&] { return !order.IsNull() && order.AsInteger() == target; });
        if (passed == NoBookmark)
            continue;
        setOrder(passed, from);
        setOrder(visited, target);
    }
    set.TryGotoBookmark(current);
}

} // namespace tessara::wpzepadm
