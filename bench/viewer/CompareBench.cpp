#include "framework/adapters/FieldAdapter.h"
#include "framework/adapters/ObjectAdapter.h"
#include "platform/core/Guid.h"
#include "platform/data/RecordPeek.h"
#include "platform/data/StaticSet.h"
#include "viewer/Compare.h"
#include "viewer/model/SSCompare.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace tessara;

constexpr int FirstDay = 40000;

/// A unique key and four more fields. In the right set one row in a hundred is changed, deleted
/// or has a new row inserted before it, in turn: `changes` counts them, `inserted` the new rows.
void Fill(TStaticSet& set, int rows, bool right, int& changes, int& insertions) {
    set.AddField(u"ID"_s, TFieldType::Integer);
    set.AddField(u"NAME"_s, TFieldType::String, 40);
    set.AddField(u"AMOUNT"_s, TFieldType::Float);
    set.AddField(u"DAY"_s, TFieldType::Date);
    set.AddField(u"QTY"_s, TFieldType::Integer);
    set.Open();
    changes = 0;
    insertions = 0;
    int row = 0;
    bool inserted = false;
    set.LoadRecords([&] {
        for (;;) {
            if (row == rows)
                return false;
            const int kind = right && row % 100 == 50 ? row / 100 % 3 : -1;
            if (kind == 1 && !inserted) {
                ++changes;
                ++row;
                continue; // deleted
            }
            const bool insertHere = kind == 2 && !inserted;
            const int id = insertHere ? rows + row : row;
            set[u"ID"_s].SetAsInteger(id);
            set[u"NAME"_s].SetAsString(u"Сотрудник %1"_s.arg(id * 7919 % 5000));
            set[u"AMOUNT"_s].SetAsFloat(id * 1.25 + (kind == 0 ? 10 : 0));
            set[u"DAY"_s].SetValue(Variant::Date(FirstDay + id % 3000));
            set[u"QTY"_s].SetAsInteger(id % 17);
            if (kind == 0 || insertHere)
                ++changes;
            insertions += insertHere;
            inserted = insertHere;
            if (!insertHere)
                ++row;
            return true;
        }
    });
}

struct TPair {
    TStaticSet left;
    TStaticSet right;
    int changes = 0;
    int insertions = 0;
    Ref<IAbstractDataSet> leftObject;
    Ref<IAbstractDataSet> rightObject;

    explicit TPair(int rows) {
        int none = 0;
        Fill(left, rows, false, none, none);
        Fill(right, rows, true, changes, insertions);
        leftObject = GetDataSetAdapter(nullptr, &left);
        rightObject = GetDataSetAdapter(nullptr, &right);
    }
};

int MarkedRows(TDataSet& copy) {
    int marked = 0;
    TField& mark = copy[viewer::MarkField.toString()];
    for (int row = 0; row < copy.RowCount(); ++row) {
        const TRecordPeek peek(copy, row);
        marked += mark.AsInteger() != viewer::dmEqual;
    }
    return marked;
}

/// From the call until the window shows its lines; the window is closed as soon as it is shown.
void Sorted(benchmark::State& state) {
    const TPair pair(int(state.range()));
    for (auto _ : state) {
        int lines = 0;
        QTimer::singleShot(0, [&] {
            if (auto* window =
                    dynamic_cast<viewer::TfCompare*>(QApplication::activeModalWidget())) {
                lines = window->LeftLines().RecordCount();
                window->reject();
            }
        });
        viewer::ShowSortedDifferences(pair.leftObject, pair.rightObject, {});
        if (lines != pair.left.RecordCount() + pair.insertions)
            state.SkipWithError("wrong number of lines");
    }
}

/// The comparer alone: both copies, the sort, the merge and the marks.
void Rows(benchmark::State& state) {
    const TPair pair(int(state.range()));
    for (auto _ : state) {
        viewer::TSSCompare comparer(viewer::ReadTableData);
        comparer.MarkSorted(pair.leftObject.Get(), pair.rightObject.Get(), {});
        if (MarkedRows(comparer.LeftData()) != pair.changes - pair.insertions)
            state.SkipWithError("wrong marks");
    }
}

/// The same two sets as indexed tables of an in-memory database: the inserted and the deleted
/// rows by two EXCEPT queries on the key, the changed ones by a join.
void SqliteExcept(benchmark::State& state) {
    const TPair pair(int(state.range()));
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, Guid::New().ToString());
    database.setDatabaseName(u":memory:"_s);
    database.open();
    QSqlQuery query(database);
    for (const auto& [name, set] : {std::pair{u"L"_s, &pair.left}, {u"R"_s, &pair.right}}) {
        query.exec(u"CREATE TABLE %1 (ID INTEGER PRIMARY KEY, NAME TEXT, AMOUNT REAL, DAY REAL, "
                   "QTY INTEGER)"_s.arg(name));
        database.transaction();
        query.prepare(u"INSERT INTO %1 VALUES (?, ?, ?, ?, ?)"_s.arg(name));
        for (int row = 0; row < set->RowCount(); ++row) {
            const TRecordPeek peek(*set, row);
            for (int field = 0; field < 5; ++field)
                query.bindValue(field, set->Fields()[field].Value().ToString());
            query.exec();
        }
        database.commit();
    }
    const auto count = [&](const QString& sql) {
        query.exec(sql);
        int found = 0;
        while (query.next())
            ++found;
        return found;
    };
    for (auto _ : state) {
        const int inserted = count(u"SELECT ID FROM R EXCEPT SELECT ID FROM L"_s);
        const int deleted = count(u"SELECT ID FROM L EXCEPT SELECT ID FROM R"_s);
        const int changed =
            count(u"SELECT L.ID FROM L JOIN R ON L.ID = R.ID WHERE L.NAME <> R.NAME OR "
                  "abs(L.AMOUNT - R.AMOUNT) > 0.005 OR L.DAY <> R.DAY OR L.QTY <> R.QTY"_s);
        if (inserted + deleted + changed != pair.changes)
            state.SkipWithError("wrong differences");
    }
    database.close();
}

BENCHMARK(Sorted)
    ->Name("Compare/Sorted")
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Rows)->Name("Compare/Rows")->Arg(100'000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteExcept)
    ->Name("Compare/SqliteExcept")
    ->Arg(100'000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
