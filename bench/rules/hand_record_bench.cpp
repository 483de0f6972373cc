// A hand record in a 10 MB info.dw. Reading: four names and pictures, eight lists of count
// lines each, three colours, one key at a time; the file's time stamp moves before each
// run, so every run reads the file afresh. Writing: a record of a usual size added to it
// (its keys in one rewrite of the file); and the same into a file whose rewrite is refused.
#include "bench/ini_fixture.h"
#include "rules/hand_record.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quorvane;

namespace {

// Hand 1 at the file's end, every list counting count lines.
void BM_ReadJuRecord(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.dw"));
    QByteArray record = "[juNum:1]\r\n";
    for (int i = 0; i < 4; ++i)
        record += "name( " + QByteArray::number(i) + " )=p\r\nPicIndex( " + QByteArray::number(i) +
                  " )=1\r\n";
    for (int i = 0; i < 8; ++i) {
        const QByteArray countKey = "count( " + QByteArray::number(i) + " )";
        record += countKey + "=" + QByteArray::number(count) + "\r\n";
        for (int j = 0; j < count; ++j)
            record += countKey + "( " + QByteArray::number(j) + " )=line\r\n";
    }
    if (!bench::WriteLargeIni(path, {}, record)) {
        state.SkipWithError("cannot write info.dw");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench::TouchFile(path);
        state.ResumeTiming();
        const auto rec = ReadJuRecord(1, path);
        if (!rec || rec->lists[7].size() != count) {
            state.SkipWithError("the record did not read back");
            break;
        }
    }
    state.counters["lookups"] = 8 * (count + 1) + 11;
}
BENCHMARK(BM_ReadJuRecord)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SaveJuRecord(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.dw"));
    if (!bench::WriteLargeIni(path, {}, {})) {
        state.SkipWithError("cannot write info.dw");
        return;
    }
    HandRecord record;
    for (int i = 0; i < 4; ++i)
        record.players[size_t(i)] = {QStringLiteral("player%1").arg(i), QStringLiteral("3")};
    for (auto &list : record.lists)
        list = QStringList(5, QStringLiteral("a line of the result"));
    int hand = 0;
    for (auto _ : state)
        SaveJuRecord(++hand, record, path);
    state.counters["keys"] = 8 + 8 * 6 + 3;
}
BENCHMARK(BM_SaveJuRecord)->Unit(benchmark::kMillisecond);

// A 10 MB info.dw of blank lines: written back with "\r\n" line ends it would pass the
// size cap, so every write of a hand is refused.
void BM_SaveJuRecordRefused(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.dw"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(10 << 20, '\n')) != (10 << 20)) {
        state.SkipWithError("cannot write info.dw");
        return;
    }
    f.close();
    HandRecord record;
    for (auto &list : record.lists)
        list = QStringList(5, QStringLiteral("a line of the result"));
    // The first hand reads the file; the figure is what each later hand costs.
    int hand = 0;
    SaveJuRecord(++hand, record, path);
    for (auto _ : state)
        SaveJuRecord(++hand, record, path);
}
BENCHMARK(BM_SaveJuRecordRefused)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
