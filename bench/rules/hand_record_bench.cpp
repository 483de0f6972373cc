// A hand record in a 10 MB info.dw. Reading: four names and pictures, eight lists of count
// lines each, three colours, one key at a time; the file's time stamp moves before each
// run, so every run reads the file afresh. Writing: a record of a usual size added to it,
// key by key, each key written through to the file.
#include "bench/ini_fixture.h"
#include "rules/hand_record.h"

#include <benchmark/benchmark.h>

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

} // namespace
