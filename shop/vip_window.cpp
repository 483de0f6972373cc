/*
 * Shows a seat's VIP card in a borderless tool window that is made on first use and reused after.
 * FrmVip loads the card picture for a level, shapes itself to the card's mask and paints it, with
 * an open-member button and a close button; VipWindowHost checks the seat and its level before
 * initialising, placing and showing the window.
 */
#include "shop/vip_window.h"

#include "media/picture_resources.h"
#include "shop/exchange_window.h"
#include "shop/web_pages.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace quorvane::shop {

namespace {

constexpr int kCardBase = 464; // card of level n: 464 + n
// Sizes given in twips, 15 to a pixel: 313 by 293 pixels.
constexpr int kWidth = 4695 / 15, kHeight = 4395 / 15;

} // namespace

FrmVip::FrmVip(ShopContext &ctx, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), ctx_(ctx)
{
    // Dragged by its body, like every borderless dialog.
    drag_.grip(*this);
    setObjectName(QStringLiteral("FrmVip"));
    setWindowTitle(QStringLiteral("VIP"));
    setFixedSize(kWidth, kHeight);
    ImgOpenvip = new HoverButton(this, QStringLiteral("ImgOpenvip"), 463, 464);
    ImgOpenvip->move(45, 250);
    ImgClose = new HoverButton(this, QStringLiteral("ImgClose"), 1551, 1550);
    ImgClose->move(280, 12);
    connect(ImgOpenvip, &HoverButton::clicked, this, [this] { ImgOpenvip_Click(); });
    connect(ImgClose, &HoverButton::clicked, this, [this] { ImgClose_Click(); });
}

void FrmVip::initFrm(int16_t level)
{
    if (level < 0 || level > 6)
        return;
    // Example: level 3 loads picture 467.
    background_ = kCardBase + level;
    card_ = media::LoadGifResPicture(background_, QStringLiteral("GIF"));
    // The card is rounded: the window takes its shape, so nothing shows at the corners.
    const QBitmap shape = card_.isNull() ? QBitmap() : card_.scaled(size()).mask();
    if (shape.isNull())
        clearMask();
    else
        setMask(shape);
    update();
}

void FrmVip::ImgOpenvip_Click()
{
    OpenMemberLink(ctx_);
}

void FrmVip::ImgClose_Click()
{
    hide();
}

void FrmVip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!card_.isNull())
        p.drawPixmap(rect(), card_);
    else
        p.fillRect(rect(), QColor(0x3a, 0x1d, 0x5c));
}

void VipWindowHost::img_vip_Click(int seat)
{
    // Seats outside 0 to 3, and levels outside 1 to 6, open nothing.
    if (seat < 0 || seat > 3)
        return;
    const int16_t level = ctx_.client.net.Detail[size_t(seat)].vip;
    if (level <= 0 || level >= 7)
        return;
    FrmVip &w = window();
    w.initFrm(level);
    // Centred only when not already showing, so a window the user dragged stays put while its card
    // changes.
    if (!w.isVisible())
        CentreOver(w, main_);
    w.show();
    w.raise();
}

} // namespace quorvane::shop
