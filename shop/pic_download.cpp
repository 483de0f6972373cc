/*
 * Downloads goods pictures one at a time and attaches each stored picture to its goods entry. The
 * tick picks the next unfinished job from GoodsPicQueue and starts its transfer. Once endJob hands
 * a goods id over through GoodsPicState, the tick reads the saved file into the matching GoodsList
 * entry. GoodsPicState is 0 when idle, -1 while a transfer runs, and a goods id after a stored
 * picture.
 */
#include "shop/pic_download.h"

#include "shop/catalogue.h"
#include "shop/numbers.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace quorvane::shop {

GoodsPicDownloader::GoodsPicDownloader(ShopContext &ctx, QObject *parent)
    : QObject(parent), ctx_(ctx), nam_(std::make_unique<QNetworkAccessManager>())
{
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &GoodsPicDownloader::tick);
    // The deadline bounds the whole transfer, while the request's transfer timeout fires only when
    // no data moves. Aborting makes the reply finish, so onFinished ends the job.
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (reply_)
            reply_->abort();
    });
}

GoodsPicDownloader::~GoodsPicDownloader()
{
    cancel();
}

void GoodsPicDownloader::start()
{
    Timer1.start();
}

void GoodsPicDownloader::cancel()
{
    deadline_.stop();
    // reply_ is cleared and the reply disconnected before the abort, so its finished signal never
    // reaches onFinished, and a job cancelled this way is not marked done.
    if (QNetworkReply *r = reply_.data()) {
        reply_.clear();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

bool GoodsPicDownloader::GetNextGoodsPicDownload()
{
    auto &s = ctx_.state();
    if (s.GoodsPicCount == 0)
        return false;
    s.GoodsPicState = 0;
    s.GoodsPicCurrent = GoodsPicJob{};
    // Slot 0 of the queue is unused, and the scan stops at 32767 so the index fits its 16-bit
    // field. With no job left, GoodsPicCount drops to 0 and the next tick stops the timer.
    for (size_t i = 1; i < s.GoodsPicQueue.size() && i <= 32767; ++i) {
        const GoodsPicJob &j = s.GoodsPicQueue[i];
        if (!j.picName.isEmpty() && !j.picExt.isEmpty() && !j.done) {
            s.GoodsPicCurrent = j;
            s.GoodsPicCurrent.index = int16_t(i);
            return true;
        }
    }
    s.GoodsPicCount = 0;
    return false;
}

void GoodsPicDownloader::tick()
{
    auto &s = ctx_.state();
    if (ctx_.exiting()) {
        Timer1.stop();
        return;
    }
    // A positive state is the goods id endJob stored. The file is read under the entry's sid1 plus
    // picExt, only the first matching entry is updated, and the state then returns to idle. While
    // the state is -1 this tick starts nothing.
    if (s.GoodsPicState > 0) {
        const size_t last =
            std::min<size_t>(size_t(std::max<int>(s.GoodsNum, 0)), s.GoodsList.size() - 1);
        for (size_t k = 1; k <= last; ++k) {
            GoodsInfo &g = s.GoodsList[k];
            if (g.id != s.GoodsPicState)
                continue;
            if (IsPlainName(g.sid1)) {
                const QByteArray pic = ReadPictureFile(s.GoodsResDir + g.sid1 + g.picExt);
                if (!pic.isEmpty()) {
                    g.pic = pic;
                    g.picLoaded = true;
                }
            }
            ctx_.view().ShowBagPage();
            break;
        }
        s.GoodsPicState = 0;
    }
    if (s.GoodsPicCount > 0 && s.GoodsPicState == 0) {
        if (GetNextGoodsPicDownload()) {
            s.GoodsPicState = -1;
            cancel();
            startTransfer();
        }
    } else if (s.GoodsPicCount == 0) {
        Timer1.stop();
    }
}

void GoodsPicDownloader::startTransfer()
{
    auto &s = ctx_.state();
    QUrl url(s.GoodsPicCurrent.url);
    // A configured picture host replaces the scheme, host and port but keeps the job URL's path. A
    // host without a port clears it, so the scheme's default port applies.
    if (!ctx_.settings.picHost.isEmpty()) {
        const QUrl host(ctx_.settings.picHost);
        url.setScheme(host.scheme());
        url.setHost(host.host());
        url.setPort(host.port());
    }
    const QString scheme = url.scheme().toLower();
    // A non-http(s) address or a missing host fails the job before any request is made.
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        endJob(false, QStringLiteral("not an http address"));
        return;
    }
    body_.clear();
    tooLarge_ = false;
    QNetworkRequest req(url);
    req.setTransferTimeout(ctx_.settings.downloadTimeoutMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *r = nam_->get(req);
    reply_ = r;
    const qint64 cap = ctx_.settings.maxPictureBytes;
    connect(r, &QNetworkReply::metaDataChanged, this, [this, r, cap] {
        const QVariant len = r->header(QNetworkRequest::ContentLengthHeader);
        if (len.isValid() && len.toLongLong() > cap) {
            tooLarge_ = true;
            r->abort();
        }
    });
    connect(r, &QNetworkReply::readyRead, this, [this, r, cap] {
        // Reads at most one byte past the cap, so body_ never exceeds cap + 1, and that extra byte
        // alone shows the body is too large. The Content-Length check above can abort earlier.
        const QByteArray chunk = r->read(cap + 1 - body_.size());
        body_ += chunk;
        if (body_.size() > cap) {
            tooLarge_ = true;
            r->abort();
        }
    });
    connect(r, &QNetworkReply::finished, this, &GoodsPicDownloader::onFinished);
    deadline_.start(ctx_.settings.downloadTimeoutMs);
}

void GoodsPicDownloader::onFinished()
{
    QNetworkReply *r = reply_.data();
    if (!r)
        return;
    deadline_.stop();
    reply_.clear();
    r->deleteLater();
    auto &s = ctx_.state();

    if (tooLarge_) {
        endJob(false, QStringLiteral("too large"));
        return;
    }
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Without an HTTP status the transfer itself failed. An HTTP error status also sets an error,
    // and it is reported by the status check below.
    if (r->error() != QNetworkReply::NoError && status == 0) {
        endJob(false, QStringLiteral("transfer failed: ") + r->errorString());
        return;
    }
    if (status < 200 || status > 299) {
        endJob(false, QStringLiteral("status %1").arg(status));
        return;
    }
    body_ += r->read(ctx_.settings.maxPictureBytes + 1 - body_.size());
    if (body_.size() > ctx_.settings.maxPictureBytes) {
        endJob(false, QStringLiteral("too large"));
        return;
    }
    if (ctx_.exiting()) {
        // Leaving: nothing is stored and the queue is emptied.
        InitGoodsPicPaths(s);
        Q_EMIT transferEnded(false, QStringLiteral("leaving"));
        return;
    }
    if (!IsPictureData(body_)) {
        endJob(false, QStringLiteral("not a picture"));
        return;
    }
    const GoodsPicJob &cur = s.GoodsPicCurrent;
    if (!IsPlainName(cur.picName) || s.GoodsResDir.isEmpty()) {
        endJob(false, QStringLiteral("no file name"));
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier picture of that name in place.
    QSaveFile out(s.GoodsResDir + cur.picName + cur.picExt);
    if (!out.open(QIODevice::WriteOnly) || out.write(body_) != body_.size() || !out.commit()) {
        endJob(false, QStringLiteral("cannot store"));
        return;
    }
    endJob(true, QString());
}

void GoodsPicDownloader::endJob(bool stored, const QString &reason)
{
    auto &s = ctx_.state();
    // The job is marked done whether or not it succeeded, so a failing address is not retried in
    // this run and the driver moves on.
    const size_t index = size_t(std::max<int>(s.GoodsPicCurrent.index, 0));
    int32_t id = 0;
    if (index >= 1 && index < s.GoodsPicQueue.size()) {
        s.GoodsPicQueue[index].done = true;
        id = s.GoodsPicQueue[index].id;
    }
    // The hand-over to the timer carries the goods id in 16 bits; other ids are stored
    // for the next run but not attached now.
    s.GoodsPicState = stored && id >= 1 && id <= 32767 ? int16_t(id) : 0;
    s.GoodsPicCurrent = GoodsPicJob{};
    body_.clear();
    Q_EMIT transferEnded(stored, reason);
}

} // namespace quorvane::shop
