// Reading the goods catalogue at start-up: many goods naming one large picture, many
// goods without pictures on disk, and goods with small pictures of their own (with the
// memory their picture buffers hold afterwards).
#include "core/client.h"
#include "shop/catalogue.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

using namespace quorvane;

namespace {

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    // Parent folders such as site1 or res are created first, since QFile does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Png(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // qRgb keeps the low 8 bits of each channel, so x * 7 wraps: at x = 40 the value 280 becomes
    // 24.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 13, (x ^ y) & 0xff));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A catalogue of goods items; picture(k) names the picture of goods k.
template <typename Name> QByteArray Catalogue(int goods, Name picture)
{
    QByteArray xml = "<cfg><download res='http://h/'/><item n='" + QByteArray::number(goods) + "'>";
    // Goods k becomes element i<k> with id k and sid1 set to picture(k); with OwnPicture, goods 3
    // gets sid1='p3'.
    for (int k = 1; k <= goods; ++k)
        xml += "<i" + QByteArray::number(k) + " id='" + QByteArray::number(k) +
               "' na='n' des='d' "
               "un='u' sid1='" +
               picture(k) + "' qlt='1' exchange='0' price1='5'/>";
    return xml + "</item></cfg>";
}

class Folder
{
public:
    QString base() const { return dir.path(); }
    bool load(ShopState &s)
    {
        // The source is set, the picture paths are derived, then the goods are read, in that order
        // on every load.
        shop::SetGoodsSource(s, dir.path(), 1);
        shop::InitGoodsPicPaths(s);
        return shop::GetAllGoods(s);
    }
    QTemporaryDir dir;
};

// The bytes the goods' picture buffers hold, each buffer once.
double PictureBufferMegabytes(const ShopState &s)
{
    // Buffers are keyed by data pointer, so goods sharing one picture buffer count its bytes only
    // once.
    QSet<const char *> seen;
    qint64 bytes = 0;
    for (const GoodsInfo &g : s.GoodsList) {
        if (g.picLoaded && !seen.contains(g.pic.constData())) {
            seen.insert(g.pic.constData());
            // Capacity, not size, counts what each buffer has allocated.
            bytes += g.pic.capacity();
        }
    }
    return double(bytes) / (1 << 20);
}

// Writes the catalogue and times loading it; the loaded state is left in client.
template <typename Name>
void TimeLoads(benchmark::State &state, Folder &folder, Client &client, Name picture)
{
    if (!WriteBytes(folder.base() + "/site1/iteminfo.xml",
                    Catalogue(int(state.range(0)), picture))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    for (auto _ : state) {
        // Every iteration loads into the same client state, so what remains afterwards is the last
        // load's.
        if (!folder.load(client.shop))
            state.SkipWithError("the catalogue did not load");
    }
}

void BM_CatalogueOneLargePicture(benchmark::State &state)
{
    Folder folder;
    Client client;
    // All goods name "big", so every item points at this 2000 x 2000 picture.
    if (!WriteBytes(folder.base() + "/res/big.gif", Png(2000))) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    TimeLoads(state, folder, client, [](int) { return QByteArray("big"); });
    state.counters["goods_read"] = client.shop.GoodsNum;
}
BENCHMARK(BM_CatalogueOneLargePicture)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

QByteArray OwnPicture(int k)
{
    return "p" + QByteArray::number(k);
}

void BM_CatalogueNoPictures(benchmark::State &state)
{
    Folder folder;
    Client client;
    // No picture files are written, so every goods' picture is missing on disk.
    TimeLoads(state, folder, client, OwnPicture);
    state.counters["goods_read"] = client.shop.GoodsNum;
}
BENCHMARK(BM_CatalogueNoPictures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CatalogueSmallPictures(benchmark::State &state)
{
    Folder folder;
    Client client;
    const QByteArray small = Png(48);
    // Files p1 to pN match the names OwnPicture gives, so each goods finds a small picture of its
    // own.
    for (int k = 1; k <= int(state.range(0)); ++k)
        WriteBytes(folder.base() + "/res/p" + QString::number(k) + ".gif", small);
    TimeLoads(state, folder, client, OwnPicture);
    state.counters["picture_buffers_MB"] = PictureBufferMegabytes(client.shop);
}
BENCHMARK(BM_CatalogueSmallPictures)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
