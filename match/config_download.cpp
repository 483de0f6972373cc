/*
 * Downloads one file over HTTP or HTTPS with Qt's network manager, writing the body to a path as
 * it arrives and reporting through onFinished as Ok, NotFound or Failed. Execute cancels any
 * earlier transfer and starts a new one; onMetaData, onReadyRead and onDone follow the reply, and
 * a failure found in any of them goes through stop, which marks it failed and aborts from the
 * event loop. finish releases the reply, closes the file and deletes it unless the outcome is Ok.
 * A single-shot deadline and the request's transfer timeout both bound its time.
 */
#include "match/config_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quorvane::match {

ConfigDownload::ConfigDownload(QObject *parent)
    : QObject(parent), nam_(new QNetworkAccessManager(this))
{
    deadline_.setSingleShot(true);
    // The deadline fails the transfer through stop, so it still ends in onDone and finish.
    connect(&deadline_, &QTimer::timeout, this, [this] { stop(); });
}

ConfigDownload::~ConfigDownload()
{
    Cancel();
}

bool ConfigDownload::Execute(const QUrl &url, const QString &path)
{
    // Only one reply is followed at a time; the earlier one ends without any onFinished call.
    Cancel();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    // The file is created only when a good answer brings its body, so a refused transfer
    // leaves whatever lies there untouched.
    file_.setFileName(path);
    opened_ = false;
    received_ = 0;
    failed_ = false;
    notFound_ = false;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    reply_ = nam_->get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &ConfigDownload::onMetaData);
    connect(reply_, &QIODevice::readyRead, this, &ConfigDownload::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &ConfigDownload::onDone);
    deadline_.start(timeoutMs);
    return true;
}

void ConfigDownload::Cancel()
{
    deadline_.stop();
    if (QNetworkReply *r = reply_) {
        reply_ = nullptr;
        // Disconnected before the abort, so the aborted reply's finished signal never reaches
        // onDone.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    if (file_.isOpen())
        file_.close();
    // Removes a partial file only when this transfer opened it, leaving an older file at the path
    // alone.
    if (opened_)
        QFile::remove(file_.fileName());
    opened_ = false;
}

void ConfigDownload::stop()
{
    // A second failure in the same transfer queues nothing more.
    if (failed_)
        return;
    failed_ = true;
    // Aborted from the event loop, not from inside the reply's own signal.
    QMetaObject::invokeMethod(
        this,
        [this, r = reply_] {
            // Skipped when the reply was cancelled or replaced before the queued call ran.
            if (r && r == reply_)
                r->abort();
        },
        Qt::QueuedConnection);
}

void ConfigDownload::onMetaData()
{
    if (!reply_)
        return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Redirects are followed by the manager; only the final answer counts.
    if (status.isValid()) {
        const int code = status.toInt();
        // A 3xx answer is an intermediate step; the answer after the redirect is judged again.
        if (code >= 300 && code < 400)
            return;
        if (code != 200) {
            notFound_ = code == 404;
            stop();
            return;
        }
    }
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // A declared length over maxBytes fails before any body is written.
    if (length.isValid() && length.toLongLong() > maxBytes)
        stop();
}

void ConfigDownload::onReadyRead()
{
    if (!reply_ || failed_)
        return;
    const QByteArray part = reply_->readAll();
    received_ += part.size();
    if (!opened_) {
        opened_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!opened_) {
            stop();
            return;
        }
    }
    if (received_ > maxBytes || file_.write(part) != part.size())
        stop();
}

void ConfigDownload::onDone()
{
    if (!reply_)
        return;
    // Takes the last bytes still unread, so the limit and write checks see the whole body.
    onReadyRead();
    const bool ok = !failed_ && reply_->error() == QNetworkReply::NoError &&
                    reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (!ok && reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404)
        notFound_ = true;
    finish(ok ? DownloadEnd::Ok : notFound_ ? DownloadEnd::NotFound : DownloadEnd::Failed);
}

void ConfigDownload::finish(DownloadEnd end)
{
    deadline_.stop();
    if (QNetworkReply *r = reply_) {
        reply_ = nullptr;
        r->disconnect(this);
        r->deleteLater();
    }
    if (end == DownloadEnd::Ok && !opened_) // an empty body
        opened_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const bool flushed = opened_ && file_.flush();
    file_.close();
    const QString path = file_.fileName();
    if (end == DownloadEnd::Ok && !flushed)
        end = DownloadEnd::Failed;
    if (end != DownloadEnd::Ok && opened_)
        QFile::remove(path);
    opened_ = false;
    if (onFinished)
        onFinished(end, end == DownloadEnd::Ok ? path : QString());
}

} // namespace quorvane::match
