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
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Png(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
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
        shop::SetGoodsSource(s, dir.path(), 1);
        shop::InitGoodsPicPaths(s);
        return shop::GetAllGoods(s);
    }
    QTemporaryDir dir;
};

// The bytes the goods' picture buffers hold, each buffer once.
double PictureBufferMegabytes(const ShopState &s)
{
    QSet<const char *> seen;
    qint64 bytes = 0;
    for (const GoodsInfo &g : s.GoodsList) {
        if (g.picLoaded && !seen.contains(g.pic.constData())) {
            seen.insert(g.pic.constData());
            bytes += g.pic.capacity();
        }
    }
    return double(bytes) / (1 << 20);
}

void BM_CatalogueOneLargePicture(benchmark::State &state)
{
    const int goods = int(state.range(0));
    Folder folder;
    if (!WriteBytes(folder.base() + "/res/big.gif", Png(2000)) ||
        !WriteBytes(folder.base() + "/site1/iteminfo.xml",
                    Catalogue(goods, [](int) { return QByteArray("big"); }))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    Client client;
    for (auto _ : state) {
        if (!folder.load(client.shop))
            state.SkipWithError("the catalogue did not load");
    }
    state.counters["goods_read"] = client.shop.GoodsNum;
}
BENCHMARK(BM_CatalogueOneLargePicture)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CatalogueNoPictures(benchmark::State &state)
{
    const int goods = int(state.range(0));
    Folder folder;
    if (!WriteBytes(folder.base() + "/site1/iteminfo.xml",
                    Catalogue(goods, [](int k) { return "p" + QByteArray::number(k); }))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    Client client;
    for (auto _ : state) {
        if (!folder.load(client.shop))
            state.SkipWithError("the catalogue did not load");
    }
    state.counters["goods_read"] = client.shop.GoodsNum;
}
BENCHMARK(BM_CatalogueNoPictures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CatalogueSmallPictures(benchmark::State &state)
{
    const int goods = int(state.range(0));
    Folder folder;
    const QByteArray small = Png(48);
    for (int k = 1; k <= goods; ++k)
        WriteBytes(folder.base() + "/res/p" + QString::number(k) + ".gif", small);
    if (!WriteBytes(folder.base() + "/site1/iteminfo.xml",
                    Catalogue(goods, [](int k) { return "p" + QByteArray::number(k); }))) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    Client client;
    for (auto _ : state) {
        if (!folder.load(client.shop))
            state.SkipWithError("the catalogue did not load");
    }
    state.counters["picture_buffers_MB"] = PictureBufferMegabytes(client.shop);
}
BENCHMARK(BM_CatalogueSmallPictures)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
