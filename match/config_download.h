#pragma once

#include "match/match_config.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
#include <QNetworkReply>

namespace quorvane::match {

// One HTTP GET at a time into a file: http and https only, the status checked, the body
// capped and the whole transfer time-limited. The caller checks the stored file before it
// takes it into use.
class ConfigDownload : public QObject
{
    Q_OBJECT
public:
    explicit ConfigDownload(QObject *parent = nullptr);
    ~ConfigDownload() override;

    // Bodies larger than this are refused.
    qint64 maxBytes = 4 << 20;
    // The whole transfer must end within this time.
    int timeoutMs = 30000;

    // Starts fetching url into the file at path (created anew); a running transfer is
    // cancelled first. False (and no transfer) for an address that is not http or https.
    bool Execute(const QUrl &url, const QString &path);
    // Ends a running transfer without reporting it.
    void Cancel();
    bool running() const { return reply_ != nullptr; }

    // Called once for every transfer that was not cancelled.
    std::function<void(DownloadEnd end, const QString &path)> onFinished;

private:
    void stop();
    void onMetaData();
    void onReadyRead();
    void onDone();
    void finish(DownloadEnd end);

    QNetworkAccessManager *nam_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QFile file_;
    QTimer deadline_;
    qint64 received_ = 0;
    bool opened_ = false;
    bool failed_ = false;
    bool notFound_ = false;
};

} // namespace quorvane::match
