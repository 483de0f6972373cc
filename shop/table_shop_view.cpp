/*
 * Builds the shop's controls on the table and routes the shop logic's view calls to them, to the
 * rewards view, or to function hooks that the program's set-up fills. The constructor makes the
 * prize bar, the chip information panel, the purchase panel and the prize ranking panel, wires
 * each control to its handler, and ends with InitPrizeChipPanels to place them all. The chip box
 * and the purchase quantity box are corrected as they change, with settingChip_ and settingBuy_
 * stopping a correction from re-entering its own handler. The chip information panel opens by
 * click or by hover, and chipInfoTag records which so that only a hover-opened panel closes again
 * on leaving.
 */
#include "shop/table_shop_view.h"

#include "shop/numbers.h"
#include "shop/panel_rules.h"
#include "shop/panels.h"
#include "shop/prizes.h"
#include "shop/requests.h"
#include "shop/shop_context.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace quorvane::shop {

namespace {

// Twips per pixel; a mouse position in pixels times this gives the twip coordinates that the prize
// bar's hover area is tested in.
constexpr int kTwips = 15;
const QColor kPanelText(0xff, 0xf3, 0xc4);

// Makes a named label at a rectangle with the panel text colour and a point size (9 unless given);
// callers that pass an empty rectangle place the label later.
QLabel *TextLabel(QWidget *parent, const QString &name, QRect r, int points = 9)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    // A palette colour rather than a style sheet of its own: cheaper to build.
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, kPanelText);
    l->setPalette(palette);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

// Places a control at its design place and size (kept from its first call) times the
// scale factors, its font likewise.
void ScaleFromDesign(QWidget *w, double sx, double sy)
{
    // The first call stores the current geometry and point size as the design values, so later
    // calls always scale from those and never from an already scaled size.
    QVariant design = w->property("designGeometry");
    if (!design.isValid()) {
        design = w->geometry();
        w->setProperty("designGeometry", design);
        w->setProperty("designPoints", w->font().pointSizeF());
    }
    const QRect r = design.toRect();
    // Example: design (100, 10, 40, 20) with sx 0.8 and sy 0.75 becomes (80, 8, 32, 15), each side
    // rounded.
    w->setGeometry(int(std::lround(r.x() * sx)), int(std::lround(r.y() * sy)),
                   int(std::lround(r.width() * sx)), int(std::lround(r.height() * sy)));
    // Only fonts sized in points are scaled; a font sized in pixels reports no positive point size
    // and is left alone. The height factor sets the font, with 6 points as the floor: 9 points at
    // 0.75 gives 6.75.
    if (const double points = w->property("designPoints").toDouble(); points > 0) {
        QFont f = w->font();
        f.setPointSizeF(std::max(6.0, points * sy));
        w->setFont(f);
    }
}

// Makes a centred entry box with the shop's light fill and brown border; it has no validator of
// its own.
QLineEdit *Box(QWidget *parent, const QString &name, QRect r)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setAlignment(Qt::AlignCenter);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbe6; color: #3b2412; border: 1px "
                                    "solid #8a5a00; padding: 0; }"));
    return e;
}

// Classic colour values (red in the low byte) of the ranking colours.
std::array<QColor, 4> SortColours(const ShopContext &ctx)
{
    std::array<QColor, 4> out;
    for (size_t i = 0; i < 4; ++i) {
        // A stored value of 0 falls back to the panel text colour; otherwise the low byte is red,
        // the next green and the next blue, so 0x0000FF gives pure red.
        const uint32_t c = ctx.client.match.SortColor[i];
        out[i] =
            c == 0 ? QColor(0xff, 0xf3, 0xc4) : QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    }
    return out;
}

} // namespace

// Each panel starts hidden; InitPrizeChipPanels or a handler shows it.
ShopPanel::ShopPanel(QWidget *parent, const QString &name, const QString &title)
    : QFrame(parent), title_(title)
{
    setObjectName(name);
    // Tracking makes mouseMoveEvent, and so hovered, fire with no button held.
    setMouseTracking(true);
    // A click on a panel leaves the keyboard with the table, whose Esc closes the panels.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ShopPanel::setText(const QString &text)
{
    text_ = text;
    update();
}

void ShopPanel::paintEvent(QPaintEvent *)
{
    // Draws a rounded, gold-edged gradient box; the title takes a band at the top and moves the
    // text's top from 6 to 34, and paintExtra draws last, over both.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x5a, 0x33, 0x14));
    g.setColorAt(1, QColor(0x2b, 0x17, 0x08));
    p.setPen(QPen(QColor(0xd9, 0xa4, 0x41), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.setPen(QColor(0xff, 0xe9, 0xa8));
    int top = 6;
    if (!title_.isEmpty()) {
        QFont f = font();
        f.setPointSize(12);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 4, width(), 26), Qt::AlignCenter, title_);
        top = 34;
    }
    if (!text_.isEmpty()) {
        QFont f = font();
        f.setPointSize(10);
        p.setFont(f);
        p.drawText(QRect(16, top, width() - 32, height() - top - 8),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
    }
    if (paintExtra)
        paintExtra(p);
}

void ShopPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT escapePressed();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ShopPanel::mouseMoveEvent(QMouseEvent *event)
{
    // The position is in panel pixels; the prize bar's handler converts it to twips.
    Q_EMIT hovered(event->position().toPoint());
    QFrame::mouseMoveEvent(event);
}

void ShopPanel::mousePressEvent(QMouseEvent *event)
{
    // The panels stay where they were placed.
    event->accept();
}

void ShopPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click inside a panel is not a click on the table beneath (which closes the panels).
    event->accept();
}

// Parented to the table, so it is deleted with it; table_ is a guarded pointer and becomes null if
// the table goes first. Without a rewards view the calls go to none_, whose methods do nothing, so
// rewards_ is never null.
TableShopView::TableShopView(ShopContext &ctx, QWidget *table, ShopView *rewards)
    : QObject(table), ctx_(ctx), table_(table), rewards_(rewards ? rewards : &none_)
{
    // The prize bar along the bottom of the table: pool digits, the buy and help buttons,
    // the cigarettes owned and the chip setting.
    Pic_prize = new ShopPanel(table, QStringLiteral("Pic_prize"));
    for (int i = 0; i < 12; ++i) {
        // The pool digit labels start hidden with no geometry; InitPrizeChipPanels places them and
        // SetPoolLabel shows each one that gets text.
        Lb_prize[size_t(i)] = TextLabel(Pic_prize, QStringLiteral("Lb_prize%1").arg(i), {}, 11);
        Lb_prize[size_t(i)]->setAlignment(Qt::AlignCenter);
        Lb_prize[size_t(i)]->hide();
        // Tracking plus the event filter let a mouse move over any pool digit open the chip
        // information panel.
        Lb_prize[size_t(i)]->setMouseTracking(true);
        Lb_prize[size_t(i)]->installEventFilter(this);
    }
    Img_yan = new HoverButton(Pic_prize, QStringLiteral("Img_yan"), pic::kYan, pic::kYan + 1);
    Img_yan->setGeometry(156, 6, 24, 23);
    Img_buy_bt = new HoverButton(Pic_prize, QStringLiteral("Img_buy_bt"), pic::kBuy, 1646);
    Img_buy_bt->setGeometry(182, 6, 24, 23);
    Img_reduce_bt =
        new HoverButton(Pic_prize, QStringLiteral("Img_reduce_bt"), pic::kReduce, pic::kReduce + 1);
    Img_reduce_bt->setGeometry(211, 8, 19, 19);
    Img_add_bt = new HoverButton(Pic_prize, QStringLiteral("Img_add_bt"), pic::kAdd, pic::kAdd + 1);
    Img_add_bt->setGeometry(231, 8, 19, 19);
    // Placed later by InitPrizeChipPanels from the computed layout.
    Txt_chip = Box(Pic_prize, QStringLiteral("Txt_chip"), {});
    Img_chip_bt = new HoverButton(Pic_prize, QStringLiteral("Img_chip_bt"), pic::kChip, pic::kChip);
    Lb_mysmoke = TextLabel(Pic_prize, QStringLiteral("Lb_mysmoke"), QRect(362, 9, 150, 18));
    Lb_mysmoke->setToolTip(QStringLiteral("拥有的香烟"));

    // The chip information panel: how the prize draw works.
    Pic_chipinfo = new ShopPanel(table, QStringLiteral("Pic_chipinfo"), QStringLiteral("奖池说明"));
    Pic_chipinfo->setText(
        QStringLiteral("每局开始前设置点燃的香烟数（每局最多为房间上限）。\n\n"
                       "赢家按点燃的香烟数参加奖池抽奖，抽中即可获得奖池中的奖金。\n\n"
                       "没有香烟时，可点击“购”按钮购买。"));
    lb_chipinfo = TextLabel(Pic_chipinfo, QStringLiteral("lb_chipinfo"), {});
    lb_chipinfo->setWordWrap(true);
    bt_chipinfo_close =
        new HoverButton(Pic_chipinfo, QStringLiteral("bt_chipinfo_close"), 448, 449);

    // The cigarette purchase panel.
    Pic_buy = new ShopPanel(table, QStringLiteral("Pic_buy"), QStringLiteral("购买香烟"));
    TextLabel(Pic_buy, QStringLiteral("Lb_buy_num"), QRect(40, 52, 80, 24), 10)
        ->setText(QStringLiteral("购买数量："));
    Img_buy_reduce_bt = new HoverButton(Pic_buy, QStringLiteral("Img_buy_reduce_bt"),
                                        pic::kBuyReduce, pic::kBuyReduce + 1);
    Img_buy_reduce_bt->setGeometry(120, 48, 31, 31);
    Txt_buy_num = Box(Pic_buy, QStringLiteral("Txt_buy_num"), QRect(156, 50, 80, 27));
    // Only whole numbers from 0 to 999999999 can be typed; the purchase rules clamp the quantity
    // further.
    Txt_buy_num->setValidator(new QIntValidator(0, 999999999, Txt_buy_num));
    Img_buy_add_bt =
        new HoverButton(Pic_buy, QStringLiteral("Img_buy_add_bt"), pic::kBuyAdd, pic::kBuyAdd + 1);
    Img_buy_add_bt->setGeometry(241, 48, 31, 31);
    Lb_buy_all = TextLabel(Pic_buy, QStringLiteral("Lb_buy_all"), QRect(40, 88, 270, 22), 10);
    Lb_buy_my = TextLabel(Pic_buy, QStringLiteral("Lb_buy_my"), QRect(40, 112, 270, 22), 10);
    Img_buy_buy_bt =
        new HoverButton(Pic_buy, QStringLiteral("Img_buy_buy_bt"), pic::kBuyBuy, pic::kBuyBuy + 1);
    Img_buy_buy_bt->setGeometry(135, 140, 80, 36);
    Img_buy_close_bt = new HoverButton(Pic_buy, QStringLiteral("Img_buy_close_bt"), pic::kBuyClose,
                                       pic::kBuyClose + 1);
    Img_buy_close_bt->setGeometry(314, 6, 31, 31);
    // Index 0 of img_chzhi is left empty so the two buttons sit at 1 and 2, the numbers
    // img_chzhi_Click receives.
    for (int i = 1; i <= 2; ++i) {
        img_chzhi[size_t(i)] = new HoverButton(Pic_buy, QStringLiteral("img_chzhi%1").arg(i),
                                               pic::Recharge(i), pic::Recharge(i) + 1);
        img_chzhi[size_t(i)]->setGeometry(60 + (i - 1) * 135, 190, 95, 63);
    }

    // The prize ranking panel and its button.
    Pic_prizesort =
        new ShopPanel(table, QStringLiteral("Pic_prizesort"), QStringLiteral("大奖列表"));
    // The ranking panel's contents are drawn at paint time from the current state and ranking
    // colours, so DrawPrizeList only needs to ask for a repaint.
    Pic_prizesort->paintExtra = [this](QPainter &p) {
        PaintPrizeList(p, ctx_.state(), SortColours(ctx_), Pic_prizesort->size());
    };
    // The ranking has a key handler of its own: a click on it takes the keyboard, and its
    // Esc hides it.
    Pic_prizesort->setFocusPolicy(Qt::ClickFocus);
    bt_prizesort = new HoverButton(table, QStringLiteral("bt_prizesort"), pic::kPrizeSort,
                                   pic::kPrizeSort + 1);

    // Every text change, typed or set by code, reaches the correction handlers unless their guard
    // flag is set.
    connect(Txt_chip, &QLineEdit::textChanged, this, [this] { onChipChanged(); });
    connect(Txt_buy_num, &QLineEdit::textChanged, this, [this] { onBuyChanged(); });
    connect(Img_add_bt, &HoverButton::clicked, this, [this] { Img_add_bt_Click(); });
    connect(Img_reduce_bt, &HoverButton::clicked, this, [this] { Img_reduce_bt_Click(); });
    connect(Img_chip_bt, &HoverButton::clicked, this, [this] { Img_chip_bt_Click(); });
    connect(Img_buy_bt, &HoverButton::clicked, this, [this] { Img_buy_bt_Click(); });
    connect(Img_yan, &HoverButton::clicked, this, [this] { Img_yan_Click(); });
    connect(bt_chipinfo_close, &HoverButton::clicked, this, [this] { bt_chipinfo_close_Click(); });
    connect(bt_prizesort, &HoverButton::clicked, this, [this] { bt_prizesort_Click(); });
    connect(Img_buy_add_bt, &HoverButton::clicked, this, [this] { Img_buy_add_bt_Click(); });
    connect(Img_buy_reduce_bt, &HoverButton::clicked, this, [this] { Img_buy_reduce_bt_Click(); });
    connect(Img_buy_buy_bt, &HoverButton::clicked, this, [this] { Img_buy_buy_bt_Click(); });
    connect(Img_buy_close_bt, &HoverButton::clicked, this, [this] { Img_buy_close_bt_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(img_chzhi[size_t(i)], &HoverButton::clicked, this,
                [this, i] { img_chzhi_Click(i); });
    connect(Pic_prize, &ShopPanel::hovered, this, [this](QPoint pos) { Pic_prize_MouseMove(pos); });
    // The keyboard goes back to the table with the panel gone.
    connect(Pic_prizesort, &ShopPanel::escapePressed, this, [this] {
        Pic_prizesort->hide();
        if (table_)
            table_->setFocus();
    });
    // Runs last, after every control exists, because it places and resets all of them.
    InitPrizeChipPanels();
}

QWidget *TableShopView::mainWindow() const
{
    // The top-level window holding the table, or null once the table is gone.
    return table_ ? table_->window() : nullptr;
}

void TableShopView::InitPrizeChipPanels()
{
    const TableState &t = ctx_.client.table;
    const QWidget *main = mainWindow();
    // A missing main window gives the layout a width of 0.
    const PrizeChipLayout L = ComputePrizeChipLayout(t.ScaleX, t.ScaleY, main ? main->width() : 0);
    Pic_buy->setGeometry(L.Pic_buy);
    Pic_buy->hide();
    Pic_prize->setGeometry(L.Pic_prize);
    Pic_prize->show();
    Img_chip_bt->setGeometry(L.Img_chip_bt);
    for (int i = 0; i < 12; ++i) {
        Lb_prize[size_t(i)]->setGeometry(L.Lb_prize[size_t(i)]);
        Lb_prize[size_t(i)]->hide();
    }
    for (int i = 1; i <= 2; ++i)
        img_chzhi[size_t(i)]->showNormal();
    for (HoverButton *b : {Img_add_bt, Img_reduce_bt, Img_chip_bt, Img_buy_bt, Img_buy_buy_bt,
                           Img_buy_add_bt, Img_buy_reduce_bt, Img_buy_close_bt})
        b->showNormal();
    Txt_chip->setGeometry(L.Txt_chip);
    // On a small screen everything on the prize bar shrinks with the bar.
    if (t.ScaleX < 1.0) {
        for (QWidget *w : Pic_prize->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            ScaleFromDesign(w, t.ScaleX, t.ScaleY);
    }
    // Clearing under the guard stops onBuyChanged from clamping the empty box back into a number.
    settingBuy_ = true;
    Txt_buy_num->clear();
    settingBuy_ = false;
    Lb_buy_all->clear();
    Lb_buy_my->clear();
    Lb_mysmoke->clear();
    // Undoes the lock that Img_chip_bt_Click puts on the chip button after a confirmed chip.
    Img_chip_bt->setEnabled(true);

    Img_yan->showNormal();
    Pic_chipinfo->setGeometry(L.Pic_chipinfo);
    Pic_chipinfo->hide();
    lb_chipinfo->setGeometry(L.lb_chipinfo);
    // Set after the panel's own geometry, since the close button sits 8 pixels in from the panel's
    // new right edge and 8 down from its top.
    bt_chipinfo_close->setGeometry(Pic_chipinfo->width() - 31 - 8, 8, 31, 31);
    bt_prizesort->showNormal();
    Pic_prizesort->setGeometry(L.Pic_prizesort);
    Pic_prizesort->hide();
    lb_chipinfo->clear();
    bt_prizesort->setGeometry(L.bt_prizesort);
    bt_prizesort->show();
    bt_prizesort->raise();
}

// Each hook-based call below does nothing while its hook is unset.
void TableShopView::TickerAdd(const QString &text, int32_t colour)
{
    if (tickerAdd)
        tickerAdd(text, colour);
}

void TableShopView::AddTalkText(const QString &text)
{
    if (talk)
        talk(text);
}

QString TableShopView::ChipText() const
{
    // Unlike the base class, the text lives in the box itself, and SetChipText's setText raises
    // onChipChanged.
    return Txt_chip->text();
}

void TableShopView::SetChipText(const QString &text)
{
    Txt_chip->setText(text);
}

void TableShopView::onChipChanged()
{
    // Set while this handler writes its own correction, so the rewrite is not checked a second
    // time.
    if (settingChip_)
        return;
    // The chip rules return the text the box should hold and whether the purchase panel should
    // open.
    const ChipAmount amount = ChipAmountRules(ctx_, Txt_chip->text());
    if (amount.text != Txt_chip->text()) {
        settingChip_ = true;
        Txt_chip->setText(amount.text);
        settingChip_ = false;
    }
    if (amount.openBuy)
        OpenPurchasePanel();
}

void TableShopView::SetMySmoke(const QString &text)
{
    // An empty text clears the label; any other text gets a caption in front.
    Lb_mysmoke->setText(text.isEmpty() ? QString() : QStringLiteral("香烟：") + text);
}

void TableShopView::ShowBagButton()
{
    if (showBagButton)
        showBagButton();
}

void TableShopView::ShowBagPage()
{
    if (showBagPage)
        showBagPage();
}

bool TableShopView::PrizeSortVisible() const
{
    // The panel's own hidden flag, so the answer holds even while the table itself is not on
    // screen.
    return !Pic_prizesort->isHidden();
}

void TableShopView::DrawPrizeList()
{
    Pic_prizesort->update();
}

void TableShopView::SetPoolLabel(int i, const QString &text)
{
    // Indexes outside 0 to 11 are ignored.
    if (i < 0 || i >= int(Lb_prize.size()))
        return;
    Lb_prize[size_t(i)]->setText(text);
    // Empty text hides the digit, so a shorter pool shows fewer labels.
    Lb_prize[size_t(i)]->setVisible(!text.isEmpty());
}

bool TableShopView::PrizeFrameVisible() const
{
    // The prize and jade sprites and the result dialog belong to the rewards view; these calls
    // only forward to it.
    return rewards_->PrizeFrameVisible();
}

void TableShopView::StartPrizeFrame(int intervalMs)
{
    rewards_->StartPrizeFrame(intervalMs);
}

void TableShopView::StopPrizeFrame()
{
    rewards_->StopPrizeFrame();
}

bool TableShopView::PrizeDigitVisible(int i) const
{
    return rewards_->PrizeDigitVisible(i);
}

void TableShopView::ShowPrizeDigit(int i, int frame)
{
    rewards_->ShowPrizeDigit(i, frame);
}

void TableShopView::StartPrizeDigit(int i, int intervalMs)
{
    rewards_->StartPrizeDigit(i, intervalMs);
}

void TableShopView::StopPrizeDigit(int i, int frame)
{
    rewards_->StopPrizeDigit(i, frame);
}

void TableShopView::HidePrizeDigit(int i)
{
    rewards_->HidePrizeDigit(i);
}

void TableShopView::StartJadeFinish(int intervalMs)
{
    rewards_->StartJadeFinish(intervalMs);
}

void TableShopView::ShowJadeFrame()
{
    rewards_->ShowJadeFrame();
}

void TableShopView::HideJadeFinishAndFrame()
{
    rewards_->HideJadeFinishAndFrame();
}

int TableShopView::JadeDigitUpper() const
{
    return rewards_->JadeDigitUpper();
}

void TableShopView::MakeJadeDigits(int count)
{
    rewards_->MakeJadeDigits(count);
}

void TableShopView::PlaceJadeDigit(int i, int offset)
{
    rewards_->PlaceJadeDigit(i, offset);
}

void TableShopView::ShowJadeDigit(int i, int frame)
{
    rewards_->ShowJadeDigit(i, frame);
}

void TableShopView::HideJadeDigit(int i)
{
    rewards_->HideJadeDigit(i);
}

void TableShopView::HideJadeTaskPanel()
{
    rewards_->HideJadeTaskPanel();
}

void TableShopView::ShowResultDialog()
{
    rewards_->ShowResultDialog();
}

void TableShopView::SetWealthOdds(const QString &text)
{
    if (setWealthOdds)
        setWealthOdds(text);
}

void TableShopView::Img_add_bt_Click()
{
    // Setting the text raises onChipChanged, which applies the chip rules to the new value.
    Txt_chip->setText(ChipPlus(ctx_, Txt_chip->text()));
}

void TableShopView::Img_reduce_bt_Click()
{
    Txt_chip->setText(ChipMinus(Txt_chip->text()));
}

void TableShopView::Img_chip_bt_Click()
{
    // When the chip rules refuse the amount the button stays as it is.
    if (!ChipConfirm(ctx_, Txt_chip->text()))
        return;
    // Locked until the hand's result.
    Img_chip_bt->setEnabled(false);
    Img_chip_bt->showFace(pic::kChipUsed, QStringLiteral("2"));
}

void TableShopView::OpenPurchasePanel()
{
    const BuyFigures f = ComputeBuyFigures(ctx_);
    // Without a positive price the panel is not opened.
    if (f.price <= 0)
        return;
    const QWidget *main = mainWindow();
    const TableState &t = ctx_.client.table;
    // Where the set-up placed it: on a small screen its top is scaled to keep it on the table.
    Pic_buy->move(
        ComputePrizeChipLayout(t.ScaleX, t.ScaleY, main ? main->width() : 0).Pic_buy.topLeft());
    Pic_buy->show();
    Pic_buy->raise();
    Lb_buy_all->clear();
    settingBuy_ = true;
    // Written under the guard, then onBuyChanged runs once by hand, so the 1 is still clamped (for
    // example down to what can be afforded) and the labels are filled.
    Txt_buy_num->setText(QStringLiteral("1"));
    settingBuy_ = false;
    onBuyChanged();
}

void TableShopView::Img_buy_bt_Click()
{
    // The buy button toggles the panel: a second click closes it.
    if (!Pic_buy->isHidden()) {
        Pic_buy->hide();
        return;
    }
    OpenPurchasePanel();
}

void TableShopView::refreshBuyLabels()
{
    const BuyFigures f = ComputeBuyFigures(ctx_);
    // The total line comes from the typed quantity and the current price figures; the second line
    // from the figures' amount to show.
    Lb_buy_all->setText(BuyTotalText(BuyQuantity(Txt_buy_num->text()), f));
    Lb_buy_my->setText(BuyAvailableText(f.shown));
}

void TableShopView::onBuyChanged()
{
    // Set while code writes the box, so the clamp and the label refresh are skipped for that
    // write.
    if (settingBuy_)
        return;
    const BuyFigures f = ComputeBuyFigures(ctx_);
    // The typed quantity is clamped to the purchase figures and written back only when it differs,
    // which avoids a needless second change event.
    const QString clamped = QString::number(ClampBuyQuantity(BuyQuantity(Txt_buy_num->text()), f));
    if (clamped != Txt_buy_num->text()) {
        settingBuy_ = true;
        Txt_buy_num->setText(clamped);
        settingBuy_ = false;
    }
    refreshBuyLabels();
}

void TableShopView::Img_buy_add_bt_Click()
{
    // This setText is not guarded, so onBuyChanged clamps the raised quantity before the labels
    // are refreshed again here.
    Txt_buy_num->setText(
        QString::number(BuyPlus(BuyQuantity(Txt_buy_num->text()), ComputeBuyFigures(ctx_))));
    refreshBuyLabels();
}

void TableShopView::Img_buy_reduce_bt_Click()
{
    Txt_buy_num->setText(QString::number(BuyMinus(BuyQuantity(Txt_buy_num->text()))));
    refreshBuyLabels();
}

void TableShopView::Img_buy_buy_bt_Click()
{
    QString available;
    // The purchase rules return the quantity to show afterwards and may fill in new availability
    // text.
    const int64_t q = BuyClick(ctx_, BuyQuantity(Txt_buy_num->text()), &available);
    // The returned quantity is written under the guard, so it is shown without being clamped.
    settingBuy_ = true;
    Txt_buy_num->setText(QString::number(q));
    settingBuy_ = false;
    // An empty availability text leaves the label as it was.
    if (!available.isEmpty())
        Lb_buy_my->setText(available);
}

void TableShopView::Img_buy_close_bt_Click()
{
    Pic_buy->hide();
    Img_buy_close_bt->showNormal();
}

void TableShopView::img_chzhi_Click(int index)
{
    // Indexes other than 1 and 2, and a button whose tag is "0", do nothing.
    if (index < 1 || index > 2 || img_chzhi[size_t(index)]->tag() == QLatin1String("0"))
        return;
    img_chzhi[size_t(index)]->showNormal();
    // Button 1 and button 2 each open their own payment page, and only when the hook is set.
    if (openSitePage)
        openSitePage(index == 1 ? QStringLiteral("/netpay/netpaylog.php")
                                : QStringLiteral("/onlinepay"));
}

void TableShopView::Img_yan_Click()
{
    // A click toggles the panel; opened this way its tag is "0", so leaving the hover area does
    // not close it.
    if (!Pic_chipinfo->isHidden()) {
        Pic_chipinfo->hide();
        return;
    }
    lb_chipinfo->clear();
    Pic_chipinfo->show();
    Pic_chipinfo->raise();
    chipInfoTag = QStringLiteral("0");
}

void TableShopView::bt_chipinfo_close_Click()
{
    Pic_chipinfo->hide();
    bt_chipinfo_close->showNormal();
}

void TableShopView::Pic_prize_MouseMove(QPoint px)
{
    // Example: pixel (30, 10) becomes twips (450, 150), inside the hover area of 350 to 2160
    // across and 100 to 360 down.
    const int x = px.x() * kTwips, y = px.y() * kTwips;
    if (x >= 350 && x <= 2160 && y >= 100 && y <= 360) {
        // Hovering opens the panel only when it is hidden, so a panel opened by click keeps its
        // "0" tag.
        if (Pic_chipinfo->isHidden()) {
            Pic_chipinfo->show();
            Pic_chipinfo->raise();
            chipInfoTag = QStringLiteral("1");
        }
    } else if (!Pic_chipinfo->isHidden() && chipInfoTag == QLatin1String("1")) {
        Pic_chipinfo->hide();
    }
}

bool TableShopView::eventFilter(QObject *watched, QEvent *event)
{
    // Lb_prize_MouseMove: any pool digit opens the chip information.
    if (event->type() == QEvent::MouseMove && watched->objectName().startsWith("Lb_prize") &&
        Pic_chipinfo->isHidden()) {
        Pic_chipinfo->show();
        Pic_chipinfo->raise();
        chipInfoTag = QStringLiteral("1");
    }
    // The event always goes on to the label; the filter only watches.
    return QObject::eventFilter(watched, event);
}

void TableShopView::bt_prizesort_Click()
{
    // The ranking rules decide, from whether the panel is showing now, if it should show; a false
    // answer hides it.
    if (!OnPrizeSortButton(ctx_, PrizeSortVisible())) {
        Pic_prizesort->hide();
        return;
    }
    DrawPrizeList();
    Pic_prizesort->show();
    Pic_prizesort->raise();
}

} // namespace quorvane::shop
