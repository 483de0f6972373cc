#include "shop/catalogue.h"

#include "core/xml_depth.h"
#include "shop/numbers.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>

namespace quorvane::shop {

namespace {

QString Attr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name));
}

double Num(const QDomElement &e, const char *name)
{
    return LeadingNumber(Attr(e, name));
}

// The whole text as one number, blanks around it allowed; 0 when it is not one.
double WholeNumber(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : LeadingNumber(text);
}

// Counts above this are cut to it: no catalogue or quality list is that long, and each
// goods costs start-up time.
constexpr int kMaxEntries = 2000;

// The numbered children of an element by name, the first of each name, gathered in one
// pass (looking each one up from the first child made a long list quadratic).
QHash<QString, QDomElement> ChildrenByName(const QDomElement &parent)
{
    QHash<QString, QDomElement> children;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (const QString name = e.tagName(); !children.contains(name))
            children.insert(name, e);
    }
    return children;
}

// The catalogue is small; a file beyond this is not one (the same cap as the tournament
// configuration's).
constexpr qint64 kMaxCatalogueBytes = 4 << 20;

} // namespace

void SetGoodsSource(ShopState &s, const QString &baseDir, int siteNo)
{
    QString dir = baseDir;
    dir.replace('\\', '/');
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    s.GoodsBaseDir = dir;
    s.SiteNo = int16_t(siteNo < 0 || siteNo > 32767 ? -1 : siteNo);
}

void InitGoodsPicPaths(ShopState &s)
{
    s.GoodsResDir.clear();
    s.GoodsXmlPath.clear();
    const QString base = s.GoodsBaseDir;
    const bool baseOk = !base.isEmpty() && !base.split('/').contains(QStringLiteral("..")) &&
                        !base.contains(QChar(0));
    if (baseOk && s.SiteNo >= 0) {
        s.GoodsResDir = base + QStringLiteral("/res/");
        if (!QFileInfo(s.GoodsResDir).isDir())
            QDir().mkpath(s.GoodsResDir);
        s.GoodsXmlPath = base + QStringLiteral("/site") + QString::number(s.SiteNo) +
                         QStringLiteral("/iteminfo.xml");
    }
    s.GoodsPicCurrent = GoodsPicJob{};
    s.GoodsPicQueue.assign(1, GoodsPicJob{});
    s.GoodsPicCount = 0;
    s.GoodsPicState = 0;
}

bool IsPictureData(const QByteArray &b)
{
    const bool gif = b.startsWith("GIF87a") || b.startsWith("GIF89a");
    const bool png = b.startsWith("\x89PNG\r\n\x1a\n");
    const bool jpg = b.startsWith("\xff\xd8\xff");
    if (!gif && !png && !jpg)
        return false;
    return !QImage::fromData(b).isNull();
}

QByteArray ReadPictureFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPictureFileBytes)
        return {};
    // Read at the file's size: a buffer of the cap's size would stay with the bytes.
    const QByteArray b = f.read(f.size());
    return IsPictureData(b) ? b : QByteArray{};
}

bool GetAllGoods(ShopState &s)
{
    s.GoodsNum = 0;
    s.GoodsList.assign(1, GoodsInfo{});
    if (s.GoodsXmlPath.isEmpty() || !QFileInfo(s.GoodsXmlPath).isFile())
        return false;
    QFile f(s.GoodsXmlPath);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxCatalogueBytes)
        return false;
    const QByteArray xml = f.read(kMaxCatalogueBytes + 1);
    // Too large or nested deeper than a catalogue is: refused as a file that does not parse.
    QDomDocument doc;
    if (xml.size() > kMaxCatalogueBytes || !XmlNestingWithin(xml) || !doc.setContent(xml))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return false;

    const QDomElement download = root.firstChildElement(QStringLiteral("download"));
    if (!download.isNull())
        s.GoodsPicBaseUrl = Attr(download, "res").trimmed();
    if (s.GoodsPicBaseUrl.isEmpty())
        return false;

    const QDomElement quality = root.firstChildElement(QStringLiteral("quality"));
    if (!quality.isNull()) {
        const int n = std::clamp<int>(ToInteger(Num(quality, "n")), 0, kMaxEntries);
        s.GoodsQualityList.assign(size_t(n) + 1, GoodsQuality{});
        const auto children = ChildrenByName(quality);
        for (int i = 1; i <= n; ++i) {
            const QDomElement q = children.value(QStringLiteral("q%1").arg(i));
            if (q.isNull())
                continue;
            auto &e = s.GoodsQualityList[size_t(i)];
            e.id = ToLong(Num(q, "id"));
            e.color = ToLong(Num(q, "color"));
            e.des = Attr(q, "des");
        }
    }

    const QDomElement item = root.firstChildElement(QStringLiteral("item"));
    if (item.isNull())
        return true;
    const int n = std::clamp<int>(ToInteger(Num(item, "n")), 0, kMaxEntries);
    s.GoodsNum = int16_t(n);
    s.GoodsList.assign(size_t(n) + 1, GoodsInfo{});
    const QString priceAttr = QStringLiteral("price") + QString::number(s.SiteNo);
    const auto children = ChildrenByName(item);
    // Each picture file is read and checked once, however many goods name it.
    QHash<QString, QByteArray> pictures;
    for (int k = 1; k <= n; ++k) {
        const QDomElement i = children.value(QStringLiteral("i%1").arg(k));
        if (i.isNull())
            continue;
        auto &g = s.GoodsList[size_t(k)];
        g.id = ToLong(Num(i, "id"));
        g.na = Attr(i, "na");
        g.des = Attr(i, "des");
        g.un = Attr(i, "un");
        g.sid1 = Attr(i, "sid1");
        g.picExt = QStringLiteral(".gif");
        // A picture name from the file is used only as a plain file name; any other gets
        // no file and a job that is never started.
        const bool plain = IsPlainName(g.sid1);
        const QString local = s.GoodsResDir + g.sid1 + g.picExt;
        QByteArray pic;
        if (plain && !s.GoodsResDir.isEmpty()) {
            auto known = pictures.find(local);
            if (known == pictures.end())
                known = pictures.insert(local, QFileInfo(local).isFile() ? ReadPictureFile(local)
                                                                         : QByteArray());
            pic = *known;
        }
        if (!pic.isEmpty()) {
            g.pic = pic;
            g.picLoaded = true;
        } else {
            g.pic.clear();
            g.picLoaded = false;
            GoodsPicJob job;
            job.id = g.id;
            job.url = s.GoodsPicBaseUrl + g.sid1 + QStringLiteral(".gif");
            job.picName = plain ? g.sid1 : QString();
            job.picExt = QStringLiteral(".gif");
            s.GoodsPicQueue.push_back(job);
            s.GoodsPicCount = int16_t(std::min<size_t>(s.GoodsPicQueue.size() - 1, 32767));
        }
        g.qlt = ToInteger(WholeNumber(Attr(i, "qlt")));
        g.exchange = ToInteger(Num(i, "exchange"));
        g.price = i.hasAttribute(priceAttr) ? ToLong(Num(i, priceAttr.toLatin1().constData())) : 0;
    }
    return true;
}

} // namespace quorvane::shop
