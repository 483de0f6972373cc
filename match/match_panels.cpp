#include "match/match_panels.h"

#include "core/waits.h"
#include "match/match_context.h"
#include "match/match_time.h"
#include "media/controls/inode_pic.h"
#include "media/picture_resources.h"
#include "platform/clock.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace quorvane::match {

namespace {

constexpr int kPanelW = 620;
constexpr int kPanelH = 400;

QColor Bgr(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A panel that draws what its owner paints over its background.
class PaintedPanel : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void(QPainter &)> paint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (paint) {
            QPainter p(this);
            paint(p);
        }
    }
};

PaintedPanel *Panel(QWidget *surface)
{
    auto *w = new PaintedPanel(surface);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(26, 12, 0));
    p.setColor(QPalette::WindowText, QColor(248, 206, 178));
    w->setPalette(p);
    w->setFocusPolicy(Qt::ClickFocus);
    w->setMouseTracking(true);
    w->resize(kPanelW, kPanelH);
    w->hide();
    return w;
}

int Button(QMouseEvent *e)
{
    switch (e->button() != Qt::NoButton ? e->button() : Qt::MouseButton(int(e->buttons()))) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

MatchPanels::MatchPanels(MatchContext &ctx, QWidget *surface)
    : QObject(surface), ctx_(ctx), alive_(&ctx), surface_(surface)
{
    MatchControls &ui = ctx.ui;
    surface->setMouseTracking(true);
    surface->installEventFilter(this);

    showMatch_ = new media::inode_pic(surface);
    showMatch_->setMouseOriPicByRef(media::LoadGifResPicture(1511, QStringLiteral("GIF")));
    showMatch_->setMouseInPic(media::LoadGifResPicture(1510, QStringLiteral("GIF")));
    showMatch_->setiFontSize(12);
    showMatch_->setiColor(0x32CCFF);
    showMatch_->hide();
    showSort_ = new media::inode_pic(surface);
    showSort_->setMouseOriPicByRef(media::LoadGifResPicture(1512, QStringLiteral("GIF")));
    showSort_->setMouseInPic(media::LoadGifResPicture(1513, QStringLiteral("GIF")));
    showSort_->hide();
    connect(showMatch_, &media::inode_pic::MouseDown, &ctx,
            [this](short, short, float, float) { ImgShowMatch_MouseDown(ctx_); });
    connect(showSort_, &media::inode_pic::MouseDown, &ctx,
            [this](short, short, float, float) { ImgShowSort_MouseDown(ctx_); });
    connect(showMatch_, &media::inode_pic::MouseMove, showMatch_,
            [this](short, short, float, float) { showMatch_->MouseIn(); });
    connect(showSort_, &media::inode_pic::MouseMove, showSort_,
            [this](short, short, float, float) { showSort_->MouseIn(); });

    QLabel *arrow = bind(surface, ui.ImgOpenMatchBtn, true, 0, 0);
    bound_.back().hover = [this] {
        ImgOpenMatchBtn_MouseMove(ctx_);
    };
    bound_.back().click = [this] {
        ImgOpenMatchBtn_MouseUp(ctx_);
    };
    arrow->hide();

    matchPanel_ = Panel(surface);
    PaintedPanel *sortPanel = Panel(surface);
    sortPanel->paint = [this](QPainter &p) {
        paintSortList(p);
    };
    sortPanel_ = sortPanel;
    matchPanel_->installEventFilter(this);
    sortPanel_->installEventFilter(this);

    // Match-list panel.
    bind(matchPanel_, ui.ImgMatchListName, false, 5, 5, 85, 32);
    for (int i = 0; i < 2; ++i) {
        QWidget *parent = i == 0 ? matchPanel_ : sortPanel_;
        bind(parent, ui.ImgCloseList[size_t(i)], true, 592, 8);
        bound_.back().click = [this, i] {
            ImgCloseList_Click(ctx_, i);
        };
        bound_.back().hover = [this, i] {
            ImgCloseList_MouseMove(ctx_, i);
        };
    }
    bind(matchPanel_, ui.LblServerTime, false, 128, 16, 200, 18);
    for (int k = 0; k < 5; ++k) {
        const int y = 55 + 65 * k;
        bind(matchPanel_, ui.ImgMatch[size_t(k)], true, 15, y);
        bound_.back().click = [this, k] {
            ImgMatch_Click(ctx_, k);
        };
        bound_.back().hover = [this, k] {
            ImgMatch_MouseMove(ctx_, k);
        };
        for (auto [c, x, dy, w] : {std::tuple{&ui.LblMathName[size_t(k)], 25, 5, 175},
                                   std::tuple{&ui.LblMathStart[size_t(k)], 202, 8, 130},
                                   std::tuple{&ui.LblMathLeft[size_t(k)], 25, 30, 175},
                                   std::tuple{&ui.LblMathNum[size_t(k)], 202, 30, 130}}) {
            bind(matchPanel_, *c, false, x, y + dy, w, 20);
            bound_.back().click = [this, k] {
                LblMathStart_Click(ctx_, k);
            };
        }
    }
    card_ = new QWidget(matchPanel_);
    card_->resize(324, 166);
    card_->hide();
    for (int i = 0; i < 7; ++i) {
        static constexpr int kAt[3][3] = {{10, 5, 175}, {187, 8, 130}, {10, 30, 175}};
        if (i < 3)
            bind(card_, ui.LblInfoLMatch[size_t(i)], false, kAt[i][0], kAt[i][1], kAt[i][2], 20);
        else
            bind(card_, ui.LblInfoLMatch[size_t(i)], false, 96, 60 + 27 * (i - 3), 220, 24);
    }
    bind(matchPanel_, ui.LblShowName, false, 377, 22, 196, 24)->setAlignment(Qt::AlignCenter);
    static const char *const kTips[4] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
    for (int i = 0; i < 4; ++i) {
        bind(matchPanel_, ui.LblShowTip[size_t(i)], false, 377, 53 + 18 * i, 70, 18)
            ->setText(QString::fromUtf8(kTips[i]));
        bind(matchPanel_, ui.LblShowInfo[size_t(i)], false, 447, 53 + 18 * i, 170, 18);
    }
    bind(matchPanel_, ui.LblNote, false, 380, 145, 196, 78)->setWordWrap(true);
    bind(matchPanel_, ui.LblShowLeftTime, false, 352, 326, 265, 29);
    bind(matchPanel_, ui.ImgSign, true, 496, 360);
    bound_.back().click = [this] {
        ImgSign_Click(ctx_);
    };
    bound_.back().hover = [this] {
        ImgSign_MouseMove(ctx_);
    };
    bind(matchPanel_, ui.ImgShowSign, true, 464, 16);
    static constexpr int kPager[2][3][2] = {{{177, 372}, {228, 376}, {280, 372}},
                                            {{310, 256}, {280, 282}, {310, 310}}};
    for (int i = 0; i < 2; ++i) {
        QWidget *parent = i == 0 ? matchPanel_ : sortPanel_;
        bind(parent, ui.ImgUppage[size_t(i)], true, kPager[i][0][0], kPager[i][0][1]);
        bound_.back().click = [this, i] {
            ImgUppage_Click(ctx_, i);
        };
        bound_.back().hover = [this, i] {
            ImgUppage_MouseMove(ctx_, i);
        };
        bind(parent, ui.LblshowPage[size_t(i)], false, kPager[i][1][0], kPager[i][1][1], 50, 20);
        bind(parent, ui.ImgDownpage[size_t(i)], true, kPager[i][2][0], kPager[i][2][1]);
        bound_.back().click = [this, i] {
            ImgDownpage_Click(ctx_, i);
        };
        bound_.back().hover = [this, i] {
            ImgDownpage_MouseMove(ctx_, i);
        };
    }

    // Ranking panel: the list is painted on the panel itself.
    bind(sortPanel_, ui.LblSortTime, false, 344, 16, 200, 18);
    static constexpr int kInfo[5][4] = {{486, 80, 120, 20},
                                        {486, 130, 120, 20},
                                        {486, 185, 58, 20},
                                        {355, 365, 240, 45},
                                        {356, 244, 241, 96}};
    for (int i = 0; i < 5; ++i) {
        QLabel *l = bind(sortPanel_, ui.LblSortInfo[size_t(i)], false, kInfo[i][0], kInfo[i][1],
                         kInfo[i][2], kInfo[i][3]);
        l->setWordWrap(i == 4);
    }
    bind(sortPanel_, ui.ImgRefresh, true, 560, 368);
    bound_.back().click = [this] {
        ImgRefresh_Click(ctx_);
    };
    bound_.back().hover = [this] {
        ImgRefresh_MouseMove(ctx_);
    };

    ctx.hooks.ControlsChanged = [this] {
        sync();
    };
    ctx.hooks.AnimatePanel = [this](int panel, double, double) {
        const media::inode_pic *from = panel == 0 ? showMatch_ : showSort_;
        AnimatePictureBox(panel, from->x(), from->y());
    };
    sync();
}

MatchPanels::~MatchPanels()
{
    if (!alive_)
        return;
    ctx_.hooks.ControlsChanged = {};
    ctx_.hooks.AnimatePanel = {};
}

QLabel *MatchPanels::bind(QWidget *parent, const Ctl &c, bool picture, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->move(x, y);
    if (w > 0)
        l->resize(w, h);
    l->setMouseTracking(true);
    l->installEventFilter(this);
    l->hide();
    bound_.push_back(Bound{l, &c, picture, -1, -1, {}, {}});
    return l;
}

QLabel *MatchPanels::prizeLabel(size_t line) const
{
    for (const Bound &b : bound_)
        if (b.prizeLine == int(line))
            return b.w;
    return nullptr;
}

MatchPanels::Bound *MatchPanels::find(QObject *o)
{
    for (Bound &b : bound_)
        if (b.w == o)
            return &b;
    return nullptr;
}

QLabel *MatchPanels::labelFor(const Ctl *c) const
{
    for (const Bound &b : bound_)
        if (b.c == c)
            return b.w;
    return nullptr;
}

void MatchPanels::sync()
{
    if (syncing_ || !surface_ || !alive_)
        return;
    syncing_ = true;
    MatchControls &ui = ctx_.ui;

    // Prize lines grow with the model, each 2 units below the one before.
    for (size_t j = 0; j < ui.LblPrizeInfo.size(); ++j) {
        if (prizeLabel(j))
            continue;
        bind(matchPanel_, ui.LblPrizeInfo[j], false, 377, 232 + 20 * int(j), 240, 18);
        bound_.back().prizeLine = int(j);
    }
    for (Bound &b : bound_)
        if (b.prizeLine >= 0)
            b.c = &ui.LblPrizeInfo[size_t(b.prizeLine)];

    for (Bound &b : bound_) {
        const Ctl &c = *b.c;
        if (b.picture) {
            if (c.picture != b.shownPicture && c.picture > 0) {
                const QPixmap pm = media::LoadGifResPicture(c.picture, QStringLiteral("GIF"));
                if (!pm.isNull()) {
                    b.w->setPixmap(pm);
                    b.w->resize(pm.size());
                }
                b.shownPicture = c.picture;
            }
        } else if (b.c != &ui.LblShowTip[0] && b.c != &ui.LblShowTip[1] &&
                   b.c != &ui.LblShowTip[2] && b.c != &ui.LblShowTip[3]) {
            b.w->setText(c.caption);
        }
        b.w->setEnabled(c.enabled);
        b.w->setVisible(c.visible);
    }
    // Labels of the match list are shown whenever the panel is.
    if (QLabel *l = labelFor(&ui.LblServerTime))
        l->setVisible(true);
    if (QLabel *l = labelFor(&ui.ImgMatchListName))
        l->setText(ui.ImgMatchListName.caption);

    QLabel *arrow = labelFor(&ui.ImgOpenMatchBtn);
    arrow->move(int(ui.ImgOpenMatchBtn.left), int(ui.ImgOpenMatchBtn.top));
    showMatch_->move(int(ui.ImgShowMatch.left), int(ui.ImgShowMatch.top));
    showSort_->move(showMatch_->x(),
                    showMatch_->y() + showMatch_->height() + int(5 * ctx_.client.table.ScaleY));
    if (showMatch_->iCaption() != ui.ImgShowMatch.caption) {
        showMatch_->setiCaption(ui.ImgShowMatch.caption);
        showMatch_->refresh();
    }
    showMatch_->setEnabled(ui.ImgShowMatch.enabled);
    showMatch_->setVisible(ui.ImgShowMatch.visible);
    showSort_->setEnabled(ui.ImgShowSort.enabled);
    showSort_->setVisible(ui.ImgShowSort.visible);
    arrow->raise();
    showMatch_->raise();
    showSort_->raise();

    card_->move(15, 55 + 65 * ui.LMatchShowRow);
    card_->setVisible(ui.LMatchShow.visible);
    card_->raise();
    matchPanel_->setVisible(ui.Pic_matchDetail.visible);
    sortPanel_->setVisible(ui.Pic_sortDetail.visible);
    if (ui.Pic_matchDetail.visible)
        matchPanel_->raise();
    if (ui.Pic_sortDetail.visible)
        sortPanel_->raise();
    sortPanel_->update();
    syncing_ = false;
}

void MatchPanels::paintSortList(QPainter &p)
{
    const MatchState &m = ctx_.state();
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(16);
    p.setFont(font);
    p.setPen(Bgr(m.SortForeColor));
    const double x0 = m.SortLeft;
    const double x1 = x0 + m.SortColWidth[0];
    const double x2 = x1 + m.SortColWidth[1];
    const double headY = (m.SortRowHeight - 16) / 2.0 + m.SortTop;
    p.drawText(QPointF(x0, headY + 14), QStringLiteral("名次"));
    p.drawText(QPointF(x1, headY + 14), QStringLiteral("昵称"));
    p.drawText(QPointF(x2, headY + 14), QStringLiteral("积分"));
    font.setPixelSize(15);
    p.setFont(font);
    for (const SortRow &r : ctx_.ui.SortRows) {
        p.setPen(Bgr(r.color));
        p.drawText(QPointF(x0, r.y + 13), QString::number(r.place));
        p.drawText(QPointF(x1, r.y + 13), r.nickname);
        p.drawText(QPointF(x2, r.y + 13), QString::number(r.score));
    }
}

void MatchPanels::AnimatePictureBox(int panel, double startLeft, double startTop)
{
    QPointer<QWidget> box = panel == 0 ? matchPanel_ : sortPanel_;
    if (!box || !surface_)
        return;
    const double endLeft = (surface_->width() - kPanelW) / 2.0;
    const double endTop = (surface_->height() - kPanelH) / 2.0;
    const auto frames = SlideFrames(kPanelW, kPanelH, endLeft, endTop, startLeft, startTop);
    box->hide();
    box->raise();
    box->setGeometry(int(startLeft), int(startTop), int(frames[0].width), int(frames[0].height));
    const bool &leaving = ctx_.client.net.ExitingFlag;
    for (const SlideFrame &f : frames) {
        const int64_t t0 = platform::clock().monotonicMs();
        while (platform::clock().monotonicMs() - t0 < 20) {
            if (leaving || !box) {
                if (box)
                    box->hide();
                return;
            }
            Wait(0.005f);
        }
        box->setGeometry(int(f.left), int(f.top), int(f.width), int(f.height));
        if (leaving) {
            box->hide();
            return;
        }
        box->show();
    }
}

bool MatchPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (!alive_)
        return false;
    const QEvent::Type type = event->type();
    const bool onPanel = watched == matchPanel_ || watched == sortPanel_;
    if (onPanel) {
        const int panel = watched == matchPanel_ ? 0 : 1;
        PanelDrag &drag = panel == 0 ? matchDrag_ : sortDrag_;
        QWidget *box = panel == 0 ? matchPanel_ : sortPanel_;
        if (type == QEvent::KeyPress) {
            Panel_KeyDown(ctx_, panel,
                          static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape ? 27 : 0);
            return false;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPointF at = me->position();
            if (type == QEvent::MouseButtonPress) {
                drag.press(Button(me), at.x(), at.y());
            } else if (type == QEvent::MouseMove) {
                const int button = me->buttons() == Qt::LeftButton ? 1 : 0;
                if (const auto d = drag.move(button, at.x(), at.y()))
                    box->move(box->x() + int(d->first), box->y() + int(d->second));
                panel == 0 ? MatchListHoverReset(ctx_) : SortPanelHoverReset(ctx_);
            } else if (const auto d = drag.release(Button(me), at.x(), at.y())) {
                box->move(box->x() + int(d->first), box->y() + int(d->second));
            }
        }
        return false;
    }
    if (watched == surface_ && type == QEvent::MouseMove) {
        showMatch_->MouseOut();
        showSort_->MouseOut();
        TableSurfaceHoverReset(ctx_);
        return false;
    }
    if (Bound *b = find(watched)) {
        if (type == QEvent::MouseMove && b->hover)
            b->hover();
        else if (type == QEvent::MouseButtonRelease && b->click && b->w->isEnabled())
            b->click();
        return type == QEvent::MouseButtonRelease && b->click;
    }
    return false;
}

} // namespace quorvane::match
