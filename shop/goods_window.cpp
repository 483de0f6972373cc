/*
 * Builds and drives the bag window: the constructor lays out nine pictures with captions (index 0
 * is the chosen goods' large picture and name heading, 1 to 8 the page's cells), plus the
 * description, page and exchange buttons, then starts the picture downloader. ShowBagPage clears
 * everything, fills the cells from ComputeBagPage and selects cell 1, which fills the right-hand
 * pane through selectOneGoods. Each cell keeps its catalogue index in its "tag" property, which is
 * how a click finds its goods. One event filter handles hover faces and every click.
 */
#include "shop/goods_window.h"

#include "media/controls/fixed_label.h"
#include "media/picture_resources.h"
#include "shop/props.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QUrl>

namespace quorvane::shop {

namespace {

// Picture resource ids for LoadGifResPicture; setButtonFace shows the id one above the normal one
// as a button's hover face.
constexpr int kPlaceholderCell = 786;
constexpr int kPlaceholderSelected = 100;
constexpr int kExchangePic = 1663;
constexpr int kClosePic = 1665;
constexpr int kPagePic = 640; // 640 + 2 * index, hover one more

// Uses the downloaded bytes once the goods' picture is marked loaded and they decode; otherwise,
// and when decoding fails, the placeholder resource is shown.
QPixmap GoodsPicture(const GoodsInfo &g, int placeholder)
{
    if (g.picLoaded) {
        QPixmap p;
        if (p.loadFromData(g.pic))
            return p;
    }
    return media::LoadGifResPicture(placeholder, QStringLiteral("GIF"));
}

QLabel *MakeLabel(QWidget *parent, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// Light on the window's dark browns, as the title and the description are.
const QString kNameInk = QStringLiteral("color: rgb(255, 226, 150); background: transparent;");
const QString kCaptionInk = QStringLiteral("color: rgb(240, 224, 176); background: transparent;");
const QString kDescriptionInk = QStringLiteral("color: #FEFFFF; background: transparent;");

// A caption keeps to its box, whatever the catalogue names.
QLabel *MakeCaption(QWidget *parent, int x, int y, int w, int h, const QString &ink = kCaptionInk)
{
    auto *l = new media::FixedLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(ink);
    return l;
}

} // namespace

FrmGoods::FrmGoods(ShopContext &ctx, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      downloader(ctx), ctx_(ctx)
{
    // Dragged by its body, like every borderless dialog.
    drag_.grip(*this);
    setObjectName(QStringLiteral("FrmGoods"));
    setWindowTitle(QStringLiteral("仓库"));
    setFixedSize(435, 310);
    // The 58 by 71 selection frame is moved 5 pixels up and left of a cell, so it wraps the
    // 48-pixel picture and the 14-pixel count beneath it.
    ImgSelected = MakeLabel(this, 0, 0, 58, 71);
    ImgSelected->setStyleSheet(QStringLiteral("border: 2px solid rgb(255, 200, 60);"));
    ImgSelected->hide();
    // Index 0 is not a bag cell. Its picture also gets the event filter, but eventFilter only
    // selects cells 1 to 8, so presses on it pass on unhandled.
    for (int i = 0; i <= 8; ++i) {
        iPic1[size_t(i)] = MakeLabel(this, BagCellLeft(i), BagCellTop(i), 48, 48);
        iPic1[size_t(i)]->setScaledContents(true);
        iPic1[size_t(i)]->installEventFilter(this);
        iPic1[size_t(i)]->hide();
        if (i == 0) {
            // The name is the pane's heading; the counts under the cells are not bold.
            LblNum[0] = MakeCaption(this, 293, 42, 130, 24, kNameInk);
            QFont heading = LblNum[0]->font();
            heading.setBold(true);
            LblNum[0]->setFont(heading);
        } else {
            LblNum[size_t(i)] = MakeCaption(this, BagCellLeft(i), BagCellTop(i) + 48, 49, 14);
            LblNum[size_t(i)]->setAlignment(Qt::AlignCenter);
            LblNum[size_t(i)]->installEventFilter(this);
        }
    }
    RTBGoodsDes = MakeCaption(this, 296, 112, 121, 133, kDescriptionInk);
    RTBGoodsDes->setWordWrap(true);
    RTBGoodsDes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageExchange = MakeLabel(this, 368, 244, 56, 24);
    ImgClose = MakeLabel(this, 410, 9, 20, 20);
    ImgPage[0] = MakeLabel(this, 72, 274, 52, 20);
    ImgPage[1] = MakeLabel(this, 176, 274, 52, 20);
    LblshowPage = MakeCaption(this, 135, 274, 40, 20);
    LblshowPage->setAlignment(Qt::AlignCenter);
    for (QLabel *b : {ImageExchange, ImgClose, ImgPage[0], ImgPage[1]})
        b->installEventFilter(this);
    // Faces are set before the buttons are hidden, so each tag starts at "0". After that, hover
    // events reload a picture only when the face actually changes.
    setButtonFace(ImageExchange, kExchangePic, false);
    setButtonFace(ImgClose, kClosePic, false);
    setButtonFace(ImgPage[0], kPagePic, false);
    setButtonFace(ImgPage[1], kPagePic + 2, false);
    ImageExchange->hide();
    ImgPage[0]->hide();
    ImgPage[1]->hide();
    LblshowPage->hide();
    hide();
    // ShownPage starts at 1, so the first BankClick draws the first page.
    ctx_.state().ShownPage = 1;
    downloader.start();
}

void FrmGoods::setButtonFace(QLabel *button, int normalId, bool hover)
{
    // The face kept in the tag ("0" normal, "1" hover) guards the reload: a repeated Enter, or a
    // reset on a button already normal, loads nothing. The first call always loads, because a new
    // label's tag is empty.
    const QString tag = hover ? QStringLiteral("1") : QStringLiteral("0");
    if (button->property("tag").toString() == tag)
        return;
    button->setProperty("tag", tag);
    button->setProperty("normalId", normalId);
    const QPixmap p = media::LoadGifResPicture(normalId + (hover ? 1 : 0), QStringLiteral("GIF"));
    if (!p.isNull())
        button->setPixmap(p);
}

void FrmGoods::clear()
{
    for (int i = 0; i <= 8; ++i) {
        iPic1[size_t(i)]->clear();
        iPic1[size_t(i)]->setToolTip(QString());
        // Clearing the tag makes selectOneGoods ignore this cell. The empty count keeps the cell
        // hidden in ShowBagPage.
        iPic1[size_t(i)]->setProperty("tag", QString());
        iPic1[size_t(i)]->hide();
        LblNum[size_t(i)]->setText(QString());
    }
    LblshowPage->setText(QString());
    LblshowPage->hide();
    ImgPage[0]->hide();
    ImgPage[1]->hide();
    ImgSelected->hide();
    ImageExchange->hide();
    RTBGoodsDes->setText(QString());
    // Forgetting the selection makes the next selectOneGoods refill the name, description and
    // large picture.
    selectedTag_.clear();
}

void FrmGoods::ShowBagPage(int &page)
{
    clear();
    // With no pages the window stays cleared. The page label is hidden, so paintEvent draws the
    // empty-bag note.
    const BagPage p = ComputeBagPage(ctx_.state(), page);
    if (p.pages == 0)
        return;
    page = p.page;
    ctx_.state().ShownPage = p.page;
    const auto &goods = ctx_.state().GoodsList;
    // Cells are filled in order and the loop stops at the first one not shown, so a short last
    // page leaves its later cells blank.
    for (int j = 1; j <= 8; ++j) {
        const BagCell &c = p.cells[size_t(j)];
        if (!c.shown)
            break;
        // An index that is not above 0, or that lies past the list's end, falls back to entry 0
        // rather than reading outside the list.
        const size_t g =
            c.goodsIndex > 0 && size_t(c.goodsIndex) < goods.size() ? size_t(c.goodsIndex) : 0;
        iPic1[size_t(j)]->setPixmap(GoodsPicture(goods[g], kPlaceholderCell));
        iPic1[size_t(j)]->setToolTip(c.tooltip);
        iPic1[size_t(j)]->setProperty("tag", QString::number(g));
        LblNum[size_t(j)]->setText(QString::number(c.count));
    }
    LblshowPage->setText(p.pageText);
    LblshowPage->show();
    ImgPage[0]->show();
    ImgPage[1]->show();
    // Only cells that received a count are shown; cells left cleared keep an empty count and stay
    // hidden.
    for (int j = 1; j <= 8; ++j) {
        if (!LblNum[size_t(j)]->text().isEmpty()) {
            LblNum[size_t(j)]->show();
            iPic1[size_t(j)]->show();
        }
    }
    // Selecting cell 1 refills the right-hand pane, since clear() emptied selectedTag_.
    selectOneGoods(1);
}

void FrmGoods::ShowShownPage()
{
    int page = ctx_.state().ShownPage;
    ShowBagPage(page);
}

void FrmGoods::selectOneGoods(int index)
{
    // Only cells 1 to 8 can be chosen, and an empty tag marks a cleared cell.
    if (index <= 0 || index > 8)
        return;
    const QString tag = iPic1[size_t(index)]->property("tag").toString();
    if (tag.isEmpty())
        return;
    const int g = tag.toInt();
    const auto &goods = ctx_.state().GoodsList;
    // The pane is refilled only when different goods are chosen, so clicking the chosen cell again
    // just moves the frame. The exchange button shows only for goods whose exchange field is
    // non-zero.
    if (QString::number(g) != selectedTag_ && g >= 0 && size_t(g) < goods.size()) {
        selectedTag_ = QString::number(g);
        const GoodsInfo &e = goods[size_t(g)];
        LblNum[0]->setText(e.na);
        RTBGoodsDes->setText(e.des);
        ImageExchange->setVisible(e.exchange != 0);
        iPic1[0]->setPixmap(GoodsPicture(e, kPlaceholderSelected));
        iPic1[0]->show();
    }
    ImgSelected->move(iPic1[size_t(index)]->x() - 5, iPic1[size_t(index)]->y() - 5);
    ImgSelected->show();
    ImgSelected->raise();
}

void FrmGoods::ImgPage_Click(int index)
{
    // The page label's "current/total" text is the record of the page here. With "2/3", button 0
    // shows page 1 and button 1 shows page 3. With "3/3" button 1 does nothing, and with "1/3"
    // button 0 does nothing.
    const QStringList parts = LblshowPage->text().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return;
    const int current = parts[0].toInt();
    const int total = parts[1].toInt();
    int page = 0;
    if (index == 0 && current != 1)
        page = current - 1;
    else if (index == 1 && current < total)
        page = current + 1;
    else
        return;
    ShowBagPage(page);
}

void FrmGoods::ImageExchange_Click()
{
    // The browser opener is optional in the context; without it the click only resets the face.
    if (ctx_.openInBrowser)
        ctx_.openInBrowser(QUrl(ctx_.settings.exchangeUrl));
    setButtonFace(ImageExchange, kExchangePic, false);
}

void FrmGoods::ImgClose_Click()
{
    hide();
    setButtonFace(ImgClose, kClosePic, false);
}

void FrmGoods::BankClick()
{
    // The bag button toggles: a shown window hides, and a hidden one is redrawn at ShownPage
    // before it appears.
    if (isVisible()) {
        hide();
        return;
    }
    ShowShownPage();
    // Centred over the table window, as its other windows open.
    if (const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr)
        move(main->geometry().center() - rect().center());
    show();
    raise();
}

bool FrmGoods::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label)
        return false;
    // Hover swaps faces but returns false, so the label still receives its Enter and Leave events.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const bool hover = event->type() == QEvent::Enter;
        if (label == ImageExchange)
            setButtonFace(label, kExchangePic, hover);
        else if (label == ImgClose)
            setButtonFace(label, kClosePic, hover);
        else if (label == ImgPage[0] || label == ImgPage[1])
            setButtonFace(label, label == ImgPage[0] ? kPagePic : kPagePic + 2, hover);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // A press on a cell's picture or on its count selects that cell and is consumed.
    for (int i = 1; i <= 8; ++i) {
        if (label == iPic1[size_t(i)] || label == LblNum[size_t(i)]) {
            selectOneGoods(i);
            return true;
        }
    }
    if (label == ImageExchange)
        ImageExchange_Click();
    else if (label == ImgClose)
        ImgClose_Click();
    else if (label == ImgPage[0])
        ImgPage_Click(0);
    else if (label == ImgPage[1])
        ImgPage_Click(1);
    else
        return false;
    return true;
}

void FrmGoods::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(92, 62, 40));
    p.setPen(QColor(200, 170, 120));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // This darker block lies behind the right-hand pane holding the name, description and exchange
    // button.
    p.fillRect(QRect(284, 36, 144, 232), QColor(70, 46, 30));
    // The title, the eight cells' frames, and a word when the bag holds nothing.
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 226, 150));
    p.drawText(QRect(14, 8, 250, 30), Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
    p.setPen(QColor(150, 116, 76));
    for (int i = 1; i <= 8; ++i)
        p.drawRect(BagCellLeft(i) - 2, BagCellTop(i) - 2, 51, 51);
    // The page label is hidden before the first ShowBagPage and whenever it finds no page, so the
    // note marks an empty bag.
    if (LblshowPage->isHidden()) {
        QFont note = font();
        note.setPointSize(11);
        p.setFont(note);
        p.setPen(QColor(240, 224, 176));
        p.drawText(QRect(14, 190, 260, 70), Qt::AlignCenter, QStringLiteral("仓库里还没有物品"));
    }
}

FrmGoods &GoodsWindowHost::window()
{
    // The window is made with the owner as parent. The QPointer clears if the window is destroyed,
    // so a later call makes a new one.
    if (!window_)
        window_ = new FrmGoods(ctx_, owner_);
    return *window_;
}

void GoodsWindowHost::EscKey()
{
    // Asking for the window creates it, so an Esc before first use loads the window, hidden.
    if (window().isVisible())
        window().hide();
}

} // namespace quorvane::shop
