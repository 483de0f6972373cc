#pragma once

#include "shop/shop_context.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvane::shop {

// The goods picture driver of the goods window: one transfer at a time, paced by a 50 ms
// timer. Each transfer is checked (status 2xx, size cap, time limit, picture signature)
// before it replaces the file in the picture folder; a failed one ends its job, so the
// driver goes on with the next.
class GoodsPicDownloader : public QObject
{
    Q_OBJECT
public:
    explicit GoodsPicDownloader(ShopContext &ctx, QObject *parent = nullptr);
    ~GoodsPicDownloader() override;

    // The window's load switches the timer on.
    void start();
    bool timerActive() const { return Timer1.isActive(); }
    // One tick of the timer; tests call it directly.
    void tick();
    // The next job into GoodsPicCurrent; false (and the driver ends) when none is left.
    bool GetNextGoodsPicDownload();
    // A transfer is running.
    bool busy() const { return !reply_.isNull(); }
    // Cancels a running transfer, as the window's unload does.
    void cancel();

    QTimer Timer1;

Q_SIGNALS:
    // A transfer ended: stored, or failed with the reason.
    void transferEnded(bool stored, const QString &reason);

private:
    void startTransfer();
    void onFinished();
    void endJob(bool stored, const QString &reason);

    ShopContext &ctx_;
    std::unique_ptr<QNetworkAccessManager> nam_;
    QPointer<QNetworkReply> reply_;
    QTimer deadline_;
    QByteArray body_;
    bool tooLarge_ = false;
};

} // namespace quorvane::shop
