/*
 * Writes, for one site, the goods catalogue a client reads and the pictures it names, all
 * generated from a fixed table of goods. ProvideGoodsCatalogue takes the base folder and site
 * number from a "$"-separated command line. It returns early when iteminfo.xml already exists;
 * otherwise it writes one PNG picture per goods and then the XML built by StandInCatalogue. Each
 * file goes through QSaveFile, so a failed write leaves no partial file.
 */
#include "goods_catalogue.h"

#include "tools/server/stand_in_goods.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>

namespace quorvane::lobby {

namespace {

// name, description and unit are UTF-8 text. picture is the file stem used both in the sid1
// attribute and as the picture's file name, and colour is ARGB with alpha in the top byte.
struct Goods
{
    int id;
    const char *name, *description, *unit, *picture;
    int price, exchange;
    QRgb colour;
};

const Goods kGoods[] = {
    {server::kCigarettesId, "香烟", "点燃香烟，赢家可参加奖池抽奖。", "根", "smoke",
     server::kCigarettePrice, 0, 0xffc0392b},
    {1, "鲜花", "送给牌桌上的朋友。", "朵", "flower", 100, 0, 0xffe84393},
    {2, "鸡蛋", "扔向牌桌上的对手。", "个", "egg", 100, 0, 0xfff5deb3},
    {10, "话费卡", "可在网站兑换手机话费。", "张", "card", 0, 1, 0xff2e86de},
};

// The text ends up inside XML attributes, so quotes, ampersands and angle brackets must be
// escaped.
QString Escaped(const char *utf8)
{
    return QString::fromUtf8(utf8).toHtmlEscaped();
}

// A goods picture of our own: a coloured disc with the goods' first character.
QByteArray Picture(const Goods &g)
{
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x22, 0x11), 2));
    p.setBrush(QColor::fromRgba(g.colour));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // left(1) takes the first UTF-16 unit, which for these names is one whole CJK character.
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8(g.name).left(1));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes to PNG in memory; ProvideGoodsCatalogue saves these bytes under a .gif name.
    img.save(&buffer, "PNG");
    return bytes;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    // QSaveFile replaces path only on commit, so a failure at any step leaves the old file or
    // none.
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

} // namespace

QByteArray StandInCatalogue(int site)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<goods>\n"
                                 "  <download res=\"http://127.0.0.1:9/goods/\"/>\n"
                                 "  <quality n=\"2\">\n"
                                 "    <q1 id=\"1\" color=\"16777215\" des=\"%1\"/>\n"
                                 "    <q2 id=\"2\" color=\"65280\" des=\"%2\"/>\n"
                                 "  </quality>\n")
                      .arg(QString::fromUtf8("普通"), QString::fromUtf8("精良"));
    // n holds the entry count, and the pre-increment of k numbers the items i1, i2 and so on in
    // table order.
    xml += QStringLiteral("  <item n=\"%1\">\n").arg(std::size(kGoods));
    int k = 0;
    for (const Goods &g : kGoods) {
        // Each arg call fills the lowest remaining marker, so %8 takes the site number and the
        // price attribute becomes, for site 3, price3.
        xml += QStringLiteral("    <i%1 id=\"%2\" na=\"%3\" des=\"%4\" un=\"%5\" sid1=\"%6\" "
                              "qlt=\"1\" exchange=\"%7\" price%8=\"%9\"/>\n")
                   .arg(++k)
                   .arg(g.id)
                   .arg(Escaped(g.name), Escaped(g.description), Escaped(g.unit),
                        QString::fromLatin1(g.picture))
                   .arg(g.exchange)
                   .arg(site)
                   .arg(g.price);
    }
    xml += QStringLiteral("  </item>\n</goods>\n");
    return xml.toUtf8();
}

bool ProvideGoodsCatalogue(const QString &line)
{
    // The folder items are counted from the end. For a$b$7$/home/x$y, last is 4, so the site is
    // item 2 ("7") and the base is item 3 ("/home/x"). Fewer than three items, an empty base, a
    // non-number or a negative site all fail.
    const QStringList items = line.split(QLatin1Char('$'));
    const qsizetype last = items.size() - 1;
    if (last < 2)
        return false;
    const QString base = items.at(last - 1);
    bool ok = false;
    const int site = items.at(last - 2).toInt(&ok);
    if (base.isEmpty() || !ok || site < 0)
        return false;
    const QString siteDir = base + QStringLiteral("/site") + QString::number(site);
    const QString catalogue = siteDir + QStringLiteral("/iteminfo.xml");
    // An existing catalogue is kept as it is, and the pictures are then neither checked nor
    // rewritten.
    if (QFile::exists(catalogue))
        return true;
    const QString res = base + QStringLiteral("/res");
    if (!QDir().mkpath(siteDir) || !QDir().mkpath(res))
        return false;
    // The client takes a picture's format from its content, so PNG bytes serve.
    for (const Goods &g : kGoods)
        if (!Write(res + QLatin1Char('/') + QLatin1String(g.picture) + QStringLiteral(".gif"),
                   Picture(g)))
            return false;
    // The catalogue is written after every picture, so a failed picture leaves no catalogue and
    // the next run tries again.
    return Write(catalogue, StandInCatalogue(site));
}

} // namespace quorvane::lobby
