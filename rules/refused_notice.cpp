#include "rules/refused_notice.h"

#include "platform/window_owner.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quorvane::rules {

namespace {

constexpr int kWidth = 180, kHeight = 64;

class ChuPai;
QPointer<ChuPai> &Notice();

class ChuPai : public QWidget
{
public:
    ChuPai()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("ChuPai"));
        setWindowTitle(QStringLiteral("出牌非法"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(kWidth, kHeight);
        // The timer starts with the window, so a second refusal does not keep it longer.
        QTimer::singleShot(kRefusedNoticeMs, this, [this] { unload(); });
    }

    void unload();

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0x3b, 0x24, 0x12));
        p.setPen(QPen(QColor(0xe8, 0xc8, 0x6a), 2));
        p.setBrush(QColor(0xff, 0xf3, 0xc4));
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 8, 8);
        QFont f = font();
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0xb0, 0x10, 0x10));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("出牌不合规则!"));
    }
};

QPointer<ChuPai> &Notice()
{
    static QPointer<ChuPai> notice;
    return notice;
}

void ChuPai::unload()
{
    // Gone at once for the next refusal, freed when the event loop next runs.
    if (Notice() == this)
        Notice() = nullptr;
    hide();
    deleteLater();
}

} // namespace

void ShowRefusedPlay(QWidget *over)
{
    QPointer<ChuPai> &notice = Notice();
    if (!notice) {
        notice = new ChuPai;
        if (over)
            platform::SetWindowOwner(*notice, over->window());
    }
    if (over) {
        const QRect main = over->window()->frameGeometry();
        notice->move(main.left() + (main.width() - notice->width()) / 2,
                     main.top() + (main.height() - notice->height()) / 2);
    }
    notice->show();
    notice->raise();
}

QWidget *RefusedPlayNotice()
{
    return Notice().data();
}

} // namespace quorvane::rules
