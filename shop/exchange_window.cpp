/*
 * Runs the jade exchange dialog: a fixed list of twenty prizes shown a page at a time, each slot
 * holding a frame, a picture, a name and a price caption. The constructor lays the slots out from
 * twip positions, builds the list and shows page 1. page_ and pages_ bound the paging, and
 * eventFilter turns presses on the two pager labels into page steps. The exchange and member
 * buttons open site pages, and ExchangeWindowHost shows or hides the window, centring it over the
 * main window.
 */
#include "shop/exchange_window.h"

#include "media/controls/fixed_label.h"
#include "media/picture_resources.h"
#include "shop/web_pages.h"

#include <QMouseEvent>
#include <QPainter>

namespace quorvane::shop {

namespace {

constexpr int kTw = 15; // twips per pixel
constexpr int kWidth = 480, kHeight = 440;
constexpr int kFrame = 84; // slot frame, pixels
// A slot's captions take the width of its frame (with the pixel a fixed label keeps free at
// each side), so the gap between two frames also lies between their captions.
constexpr int kCaptionWidth = kFrame + 2;
constexpr int kPager = 445, kPagerLeft = 446, kPagerRight = 447;

int Px(int twips)
{
    // Integer division truncates, so Px(2650) is 176 and every position lands on a whole pixel.
    return twips / kTw;
}

QPixmap FramePicture()
{
    QPixmap pm(kFrame, kFrame);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x7f, 0xd6, 0x9b), 2));
    p.setBrush(QColor(0x10, 0x3b, 0x2a));
    p.drawRoundedRect(QRectF(1, 1, kFrame - 2, kFrame - 2), 6, 6);
    return pm;
}

} // namespace

std::vector<ExchangeItem> BuildExchangeCatalogue()
{
    // Each row holds a prize name, its price and an optional second line. Picture ids run 810, 811
    // and on in row order, so reordering the rows changes which picture each prize shows.
    const struct
    {
        const char *name;
        const char *price;
        const char *second;
    } rows[] = {
        {"手机话费-10元", "翡翠20000个", nullptr},
        {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
        {"电压力锅", "翡翠578000个", nullptr},
        {"微波炉", "翡翠918000个", nullptr},
        {"平板电脑16G", "翡翠7376000个", nullptr},
        {"42寸液晶电视", "翡翠6000000个", nullptr},
        {"智能手机", "翡翠2000000个", nullptr},
        {"游戏点卡10元", "翡翠20000个", nullptr},
        {"手机话费-20元", "翡翠40000个", nullptr},
        {"手机话费-30元", "翡翠60000个", nullptr},
        {"手机话费-50元", "翡翠100000个", nullptr},
        {"游戏点卡15元", "翡翠30000个", nullptr},
        {"风味零食30元", "翡翠60000个", nullptr},
        {"风味零食138元礼盒", "翡翠276000个", nullptr},
        {"风味零食238元礼盒", "翡翠476000个", nullptr},
        {"不锈钢保温杯", "翡翠276000个", nullptr},
        {"1.5L电水壶", "翡翠178000个", nullptr},
        {"电话机", "翡翠94000个", nullptr},
        {"闪存盘", "翡翠118000个", nullptr},
        {"高速优盘", "翡翠138000个", nullptr},
    };
    std::vector<ExchangeItem> out;
    int16_t id = 810;
    for (const auto &r : rows) {
        ExchangeItem item;
        item.Lines << QString::fromUtf8(r.name) << QString::fromUtf8(r.price);
        if (r.second)
            item.Lines << QString::fromUtf8(r.second);
        item.PictureId = id++;
        out.push_back(item);
    }
    return out;
}

void CentreOver(QWidget &window, const QWidget *main)
{
    // With no main window, the dialog keeps its current position.
    if (!main)
        return;
    const QRect m = main->frameGeometry();
    window.move(m.left() + (m.width() - window.width()) / 2,
                m.top() + (m.height() - window.height()) / 2);
}

ExchangeWindow::ExchangeWindow(ShopContext &ctx, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx)
{
    // Dragged by its body, like every borderless dialog.
    drag_.grip(*this);
    setObjectName(QStringLiteral("exchangeFrm"));
    setWindowTitle(QStringLiteral("翡翠兑换"));
    setFixedSize(kWidth, kHeight);
    setMouseTracking(true);

    const QPixmap frame = FramePicture();
    for (int k = 1; k <= kExchangePerPage; ++k) {
        const int i = k - 1;
        auto *f = new QLabel(this);
        f->setPixmap(frame);
        // Four columns sit at x = 45 + 94 × column and rows at y = 70 + 139 × row, from Px(675) =
        // 45, 84 + Px(150) = 94 and 84 + Px(825) = 139. Slot numbers run from 1, so slot k uses i
        // = k - 1.
        f->setGeometry(Px(675) + (i % 4) * (kFrame + Px(150)),
                       Px(1050) + (i / 4) * (kFrame + Px(825)), kFrame, kFrame);
        // The frame is sent to the bottom of the stacking order, so the picture and captions made
        // after it lie over it.
        f->lower();
        imglist[size_t(k)] = f;
        auto *pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("exchangelist%1").arg(k));
        pic->setGeometry(f->x() + Px(120), f->y() + Px(120), 72, 72);
        exchangelist[size_t(k)] = pic;
        // A caption width of 86 against a frame of 84 puts each caption one pixel left of its
        // frame.
        const int captionLeft = f->x() + (kFrame - kCaptionWidth) / 2;
        auto *t1 = new media::FixedLabel(this);
        t1->setAlignment(Qt::AlignCenter);
        t1->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
        t1->setGeometry(captionLeft, f->y() + kFrame, kCaptionWidth, 18);
        title1[size_t(k)] = t1;
        // Room for two price lines; the box ends above the next row's frame.
        auto *t2 = new media::FixedLabel(this);
        t2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        t2->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); font-size: 9pt;"));
        // The price box starts at frame top + 84 + 18 + 2 and is 34 high. It ends at frame top +
        // 138, one pixel above the next row's frame at + 139.
        t2->setGeometry(captionLeft, t1->y() + t1->height() + Px(30), kCaptionWidth, 34);
        title2[size_t(k)] = t2;
    }

    scroll = new QLabel(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    // The pager picture sits at (176, 372). The up and down labels carry no picture and lie over
    // its two ends, at x 176 and 282, as click areas.
    scroll->setGeometry(Px(2640), Px(5580), 130, 24);
    media::LoadGifRes(kPager, QStringLiteral("GIF"), scroll);
    scroll->setProperty("Tag", QStringLiteral("0"));
    pageUp = new QLabel(this);
    pageUp->setGeometry(Px(2650), Px(5650) - 4, 24, 20);
    pageDown = new QLabel(this);
    pageDown->setGeometry(Px(4230), Px(5650) - 4, 24, 20);
    page = new media::FixedLabel(this);
    page->setObjectName(QStringLiteral("page"));
    page->setAlignment(Qt::AlignCenter);
    page->setStyleSheet(QStringLiteral("color: #fff3c4;"));
    page->setGeometry(scroll->x() + 30, scroll->y() + 2, 70, 20);
    for (QLabel *l : {pageUp, pageDown}) {
        l->setMouseTracking(true);
        // Presses, enters and leaves on the two arrow labels go through eventFilter.
        l->installEventFilter(this);
    }

    exchange = new HoverButton(this, QStringLiteral("exchange"), 830, 831);
    // The button is 100 × 30 at x = 480 - 100 - 30 = 350 and y = 440 - 30 - 40 = 370. The member
    // button shares that row at x 40.
    exchange->setGeometry(kWidth - Px(1500) - Px(450), kHeight - Px(450) - Px(600), Px(1500),
                          Px(450));
    ImgOpenvip = new HoverButton(this, QStringLiteral("ImgOpenvip"), 461, 462);
    ImgOpenvip->setGeometry(Px(600), exchange->y(), 100, 30);
    Image_Close = new HoverButton(this, QStringLiteral("Image_Close"), 448, 449);
    Image_Close->setGeometry(kWidth - 40, 8, 31, 31);
    connect(exchange, &HoverButton::clicked, this, [this] { exchange_MouseDown(); });
    connect(ImgOpenvip, &HoverButton::clicked, this, [this] { ImgOpenvip_Click(); });
    connect(Image_Close, &HoverButton::clicked, this, [this] { Image_Close_Click(); });

    items_ = BuildExchangeCatalogue();
    // Rounds the item count up to whole pages. page_ must be set before the first
    // ShowExchangePage, because the page caption is built from page_ and not from the argument.
    pages_ = int(items_.size() - 1) / kExchangePerPage + 1;
    page_ = 1;
    ShowExchangePage(1);
}

void ExchangeWindow::ShowExchangePage(int p)
{
    const int first = (p - 1) * kExchangePerPage;
    // Every slot is emptied first, so a short last page keeps no captions or pictures from the
    // page before.
    for (int k = 1; k <= kExchangePerPage; ++k) {
        title1[size_t(k)]->clear();
        title2[size_t(k)]->clear();
        exchangelist[size_t(k)]->clear();
    }
    // Capped at the last item. Slot k = i - first + 1 shows item i.
    const int last = std::min<int>(first + kExchangePerPage - 1, int(items_.size()) - 1);
    for (int i = std::max(first, 0); i <= last; ++i) {
        const int k = i - first + 1;
        const ExchangeItem &item = items_[size_t(i)];
        media::LoadGifRes(item.PictureId, QStringLiteral("GIF"), exchangelist[size_t(k)]);
        title1[size_t(k)]->setText(item.Lines.value(0));
        QString prices;
        // The lines after the name, the price and any second line, go to the green box, each ended
        // by CRLF.
        for (qsizetype j = 1; j < item.Lines.size(); ++j)
            prices += item.Lines[j] + QStringLiteral("\r\n");
        title2[size_t(k)]->setText(prices);
    }
    page->setText(QStringLiteral("%1/%2").arg(page_).arg(pages_));
}

void ExchangeWindow::pageUp_Click()
{
    // Steps stop at page 1 and at pages_, so clicking past either end does nothing.
    if (page_ > 1) {
        --page_;
        ShowExchangePage(page_);
    }
}

void ExchangeWindow::pageDown_Click()
{
    if (page_ < pages_) {
        ++page_;
        ShowExchangePage(page_);
    }
}

void ExchangeWindow::exchange_MouseDown()
{
    OpenSitePage(ctx_, QStringLiteral("/duihuan"));
}

void ExchangeWindow::ImgOpenvip_Click()
{
    OpenMemberLink(ctx_);
}

void ExchangeWindow::Image_Close_Click()
{
    hide();
    Image_Close->showNormal();
}

bool ExchangeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pageUp || watched == pageDown) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press is consumed here and goes no further. Entering an arrow swaps the pager
            // picture to 446 for up or 447 for down, and leaving restores 445.
            watched == pageUp ? pageUp_Click() : pageDown_Click();
            return true;
        }
        if (event->type() == QEvent::Enter)
            media::LoadGifRes(watched == pageUp ? kPagerLeft : kPagerRight, QStringLiteral("GIF"),
                              scroll);
        if (event->type() == QEvent::Leave)
            media::LoadGifRes(kPager, QStringLiteral("GIF"), scroll);
    }
    return QWidget::eventFilter(watched, event);
}

void ExchangeWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1d, 0x5c, 0x3f));
    g.setColorAt(1, QColor(0x0b, 0x2a, 0x1c));
    p.setPen(QPen(QColor(0x9f, 0xe8, 0xb7), 3));
    p.setBrush(g);
    // The 3-pixel pen is inset by half its width so the whole border stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
    QFont f = font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xe8, 0xff, 0xf0));
    p.drawText(QRect(0, 12, width(), 30), Qt::AlignCenter, QStringLiteral("翡翠兑换"));
}

void ExchangeWindowHost::ImgJadeExch_MouseUp()
{
    ExchangeWindow &w = window();
    // A click while the window is shown hides it, and each show centres it over the main window
    // again.
    if (w.isVisible()) {
        w.hide();
        return;
    }
    CentreOver(w, main_);
    w.show();
}

void ExchangeWindowHost::hide()
{
    // Does nothing while window_ is null.
    if (window_)
        window_->hide();
}

} // namespace quorvane::shop
