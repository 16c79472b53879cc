#include "platform/data/StaticSet.h"

#include <QCollator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <random>

namespace tessara {
namespace {

constexpr int Million = 1'000'000;
constexpr double FirstDay = 40000;

QStringList RandomNames(int count) {
    std::mt19937 random(1);
    QStringList names(count);
    for (QString& name : names)
        for (int i = 0; i < 12; ++i)
            name += QChar(int((i == 0 ? u'А' : u'а') + random() % 32));
    return names;
}

double MegabytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

void FillSet(TStaticSet& set, const QStringList& names) {
    TField& id = set.AddField<TIntegerField>(u"ID"_s);
    TField& name = set.AddField<TStringField>(u"Name"_s);
    TField& sum = set.AddField<TFloatField>(u"Sum"_s);
    TField& date = set.AddField<TDateField>(u"Date"_s);
    TField& flag = set.AddField<TBooleanField>(u"Flag"_s);
    set.Open();
    for (int i = 0; i < names.size(); ++i) {
        set.Append();
        id.SetAsInteger(i);
        name.SetAsString(QString(names[i].constData(), names[i].size())); // Its own copy.
        sum.SetAsFloat(i * 0.5);
        date.SetAsFloat(FirstDay + i % 1000);
        flag.SetAsBoolean(i % 2);
        set.Post();
    }
}

void Expect(benchmark::State& state, bool isRight) {
    if (!isRight)
        state.SkipWithError("wrong result");
}

void Fill(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    const double before = MegabytesInUse();
    for (auto _ : state) {
        TStaticSet set;
        FillSet(set, names);
        Expect(state, set.RecordCount() == names.size());
        state.counters["MB"] = MegabytesInUse() - before;
    }
}

void FillSqlite(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, Guid::New().ToString());
    database.setDatabaseName(u":memory:"_s);
    for (auto _ : state) {
        database.open();
        QSqlQuery query(database);
        query.exec(u"CREATE TABLE T (ID INTEGER, Name TEXT, Sum REAL, Date REAL, Flag INTEGER)"_s);
        database.transaction();
        query.prepare(u"INSERT INTO T VALUES (?, ?, ?, ?, ?)"_s);
        for (int i = 0; i < names.size(); ++i) {
            query.bindValue(0, i);
            query.bindValue(1, names[i]);
            query.bindValue(2, i * 0.5);
            query.bindValue(3, FirstDay + i % 1000);
            query.bindValue(4, i % 2);
            query.exec();
        }
        Expect(state, database.commit() && query.lastInsertId() == names.size());
        database.close();
    }
}

/// The same rows through SQLite's own interface: one prepared statement in one transaction.
void FillSqliteC(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    for (auto _ : state) {
        sqlite3* database = nullptr;
        bool done = sqlite3_open(":memory:", &database) == SQLITE_OK &&
                    sqlite3_exec(database,
                                 "CREATE TABLE T (ID INTEGER, Name TEXT, Sum REAL, Date REAL, "
                                 "Flag INTEGER); BEGIN",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* insert = nullptr;
        done = done && sqlite3_prepare_v2(database, "INSERT INTO T VALUES (?, ?, ?, ?, ?)", -1,
                                          &insert, nullptr) == SQLITE_OK;
        for (int i = 0; done && i < names.size(); ++i) {
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text16(insert, 2, names[i].utf16(),
                                static_cast<int>(names[i].size() * sizeof(char16_t)),
                                SQLITE_STATIC);
            sqlite3_bind_double(insert, 3, i * 0.5);
            sqlite3_bind_double(insert, 4, FirstDay + i % 1000);
            sqlite3_bind_int(insert, 5, i % 2);
            done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
        done = done && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        Expect(state, done && sqlite3_last_insert_rowid(database) == names.size());
        sqlite3_close(database);
    }
}

void Sort(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    TStaticSet set;
    FillSet(set, names);
    for (auto _ : state)
        set.SetIndexFieldNames(u"Name"_s);
    set.First();
    Expect(state, set[u"Name"_s].AsString() == *std::ranges::min_element(names));
}

void SortCollator(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    const QCollator collator{QLocale(QLocale::Russian)};
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> sorted(names.begin(), names.end());
        state.ResumeTiming();
        std::stable_sort(sorted.begin(), sorted.end(), std::cref(collator));
        Expect(state, collator(sorted.front(), sorted.back()));
    }
}

/// The same texts sorted by the collator's keys, each made once, as a sort of many texts should.
void SortCollatorKeys(benchmark::State& state) {
    const QStringList names = RandomNames(state.range());
    const QCollator collator{QLocale(QLocale::Russian)};
    for (auto _ : state) {
        std::vector<std::pair<QCollatorSortKey, int>> keys;
        keys.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            keys.emplace_back(collator.sortKey(names[i]), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Expect(state, collator(names[keys.front().second], names[keys.back().second]));
    }
}

void Locate(benchmark::State& state) {
    TStaticSet set;
    FillSet(set, RandomNames(state.range()));
    const QString key = u"ID"_s;
    set.SetIndexFieldNames(key);
    std::mt19937 random(2);
    for (auto _ : state) {
        const int id = random() % state.range();
        Expect(state, set.Locate(key, id) && set.RecNo() == id + 1);
    }
}

BENCHMARK(Fill)->Name("DataSet/Fill")->Arg(Million)->Unit(benchmark::kMillisecond);
BENCHMARK(FillSqlite)->Name("DataSet/FillSqlite")->Arg(Million)->Unit(benchmark::kMillisecond);
BENCHMARK(FillSqliteC)->Name("DataSet/FillSqliteC")->Arg(Million)->Unit(benchmark::kMillisecond);
BENCHMARK(Sort)->Name("DataSet/Sort")->Arg(Million)->Unit(benchmark::kMillisecond);
BENCHMARK(SortCollator)->Name("DataSet/SortCollator")->Arg(Million)->Unit(benchmark::kMillisecond);
BENCHMARK(SortCollatorKeys)
    ->Name("DataSet/SortCollatorKeys")
    ->Arg(Million)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Locate)->Name("DataSet/Locate")->Arg(10'000)->Arg(Million);

} // namespace
} // namespace tessara
