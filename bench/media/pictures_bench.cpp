// Loading the pictures of one deal, as the table does: the dice roll, the four walls, the
// own hand and the other seats' backs, the hand's plays and the bubbles, about 150 loads.
#include "media/picture_resources.h"

#include <QObject>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A tile image as the loader sees it: an object with a picture.
class Image : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
public:
    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap &p) { picture_ = p; }

private:
    QPixmap picture_;
};

std::vector<int> DealPictures()
{
    std::vector<int> ids;
    for (int i = 0; i < 16; ++i) // the dice pictures laid out
        ids.push_back(161 + i);
    for (int entry : {8, 8, 44, 44, 80, 80, 116, 116}) // stack 0 of each wall
        ids.push_back(201 + entry);
    for (int i = 0; i < 29; ++i) // the own hand, view 4
        ids.push_back(345 + (i * 7) % 36);
    for (int seat = 1; seat <= 3; ++seat) // the other hands' standing backs
        for (int i = 0; i < 17; ++i)
            ids.push_back(201 + 36 * seat + 7);
    for (int i = 0; i < 24; ++i) // plays laid out at the seats
        ids.push_back(201 + 36 * (i % 4) + 9 + (i * 5) % 27);
    for (int i = 0; i < 6; ++i) // pass and bomb bubbles
        ids.push_back(431 + i);
    for (int i = 0; i < 10; ++i) // play buttons on each own turn
        ids.push_back(411 + i % 11);
    return ids;
}

void LoadAll(const std::vector<int> &ids, Image &label)
{
    for (int id : ids)
        benchmark::DoNotOptimize(quorvane::media::LoadGifRes(id, QStringLiteral("GIF"), &label));
}

void BM_DealPicturesCold(benchmark::State &state)
{
    const std::vector<int> ids = DealPictures();
    Image label;
    for (auto _ : state) {
        quorvane::media::ClearPictureCache();
        LoadAll(ids, label);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(ids.size()));
    state.counters["loads"] = double(ids.size());
}
BENCHMARK(BM_DealPicturesCold)->Unit(benchmark::kMicrosecond);

// Every load decodes, as if nothing were kept between loads.
void BM_DealPicturesNoCache(benchmark::State &state)
{
    const std::vector<int> ids = DealPictures();
    Image label;
    for (auto _ : state)
        for (int id : ids) {
            quorvane::media::ClearPictureCache();
            benchmark::DoNotOptimize(
                quorvane::media::LoadGifRes(id, QStringLiteral("GIF"), &label));
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(ids.size()));
    state.counters["loads"] = double(ids.size());
}
BENCHMARK(BM_DealPicturesNoCache)->Unit(benchmark::kMicrosecond);

void BM_DealPicturesWarm(benchmark::State &state)
{
    const std::vector<int> ids = DealPictures();
    Image label;
    LoadAll(ids, label);
    for (auto _ : state)
        LoadAll(ids, label);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(ids.size()));
    state.counters["loads"] = double(ids.size());
}
BENCHMARK(BM_DealPicturesWarm)->Unit(benchmark::kMicrosecond);

} // namespace

// The program's main (with the application object) is in gif_decode_bench.cpp.

#include "pictures_bench.moc"
