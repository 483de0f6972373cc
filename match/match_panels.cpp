/*
 * Builds the tournament controls on the table surface and keeps them in step with the context's
 * controls model. The constructor creates the side buttons, the arrow, both panels, the
 * finished-heat card and the match-information plate. It registers each label in bound_ with a
 * placer that reads its rectangle and look from the MatchPanelLayout, plus optional click and
 * hover actions. place() recomputes the layout and applies every placer, and sync() copies
 * captions, pictures, enabled and visible flags from the model onto the widgets and sets the
 * stacking order. One event filter on the surface, the panels and every bound label turns Qt mouse
 * and key events into calls to the model's handlers and moves dragged panels.
 */
#include "match/match_panels.h"

#include "core/waits.h"
#include "match/match_context.h"
#include "match/match_time.h"
#include "match/sort_list_paint.h"
#include "media/controls/fixed_label.h"
#include "media/controls/inode_pic.h"
#include "media/controls/move_word.h"
#include "media/picture_resources.h"
#include "platform/clock.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace quorvane::match {

namespace {

// A panel that draws what its owner paints over its background.
class PaintedPanel : public QWidget
{
public:
    using QWidget::QWidget;
    // Drawing supplied by the owner. When it is left empty, paintEvent opens no painter, so only
    // what Qt fills in shows: for Panel, that is the palette background.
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

// Makes one of the two panels as a hidden child of the surface. Qt fills the dark palette
// background before the panel's paint function draws over it.
PaintedPanel *Panel(QWidget *surface)
{
    auto *w = new PaintedPanel(surface);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(26, 12, 0));
    p.setColor(QPalette::WindowText, QColor(248, 206, 178));
    w->setPalette(p);
    // The panels have a key handler of their own: a click on one takes the keyboard.
    w->setFocusPolicy(Qt::ClickFocus);
    // Tracking delivers MouseMove with no button held, which the event filter needs for the
    // panel's hover reset.
    w->setMouseTracking(true);
    // Matches the default of MatchPanelLayout::panel, which AnimatePictureBox uses as the size the
    // slide ends at.
    w->resize(620, 400);
    w->hide();
    return w;
}

// A plate of our own drawing: a rounded frame in gold around a dark fill.
PaintedPanel *Plate(QWidget *parent, const QColor &fill)
{
    auto *w = new PaintedPanel(parent);
    w->paint = [w, fill](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(198, 150, 70), 2));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(w->rect()).adjusted(1, 1, -1, -1), 6, 6);
    };
    w->hide();
    return w;
}

// Maps a mouse event to the button code the drag handlers take: 1 for left, 2 for right, 4 for
// middle and 0 otherwise.
int Button(QMouseEvent *e)
{
    // On a move, button() is NoButton, so the held buttons are read instead. Two buttons held
    // together match no case and give 0.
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

namespace {

// Picture controls only need a top-left: apply() moves them there, and they keep the size their
// pixmap gives, so the empty size and default look go unused.
LabelPlace At(QPoint p)
{
    return LabelPlace{QRect(p, QSize()), {}};
}

LabelPlace At(QRect r)
{
    return LabelPlace{r, {}};
}

} // namespace

MatchPanels::MatchPanels(MatchContext &ctx, QWidget *surface)
    : QObject(surface), ctx_(ctx), alive_(&ctx), surface_(surface)
{
    using L = MatchPanelLayout;
    MatchControls &ui = ctx.ui;
    // layout_ must exist before any placer runs. place() computes it again at the end, with the
    // scale factors of that time.
    layout_ = ComputeMatchPanelLayout(ctx.client.table.ScaleX, ctx.client.table.ScaleY);
    surface->setMouseTracking(true);
    // The surface's own moves clear the side buttons' hover pictures and reset the table's hover
    // in eventFilter.
    surface->installEventFilter(this);

    // The side buttons are reset first: the reset gives them the font their captions are
    // drawn in.
    showMatch_ = new media::inode_pic(surface);
    showMatch_->setObjectName(QStringLiteral("ImgShowMatch"));
    showMatch_->init();
    showMatch_->setiState(media::inode_pic::Normal);
    showMatch_->setMouseOriPicByRef(media::LoadGifResPicture(1511, QStringLiteral("GIF")));
    showMatch_->setMouseInPic(media::LoadGifResPicture(1510, QStringLiteral("GIF")));
    ui.ImgShowMatch.caption = QStringLiteral(" Quorvane");
    ui.ImgShowMatch.tag = QStringLiteral("0");
    showMatch_->setiCaption(ui.ImgShowMatch.caption);
    showMatch_->setiFontSize(12);
    showMatch_->setiColor(0x32CCFF); // 255, 204, 50
    showMatch_->refresh();
    showMatch_->hide();
    showSort_ = new media::inode_pic(surface);
    showSort_->setObjectName(QStringLiteral("ImgShowSort"));
    showSort_->init();
    showSort_->setiState(media::inode_pic::Normal);
    showSort_->setMouseOriPicByRef(media::LoadGifResPicture(1512, QStringLiteral("GIF")));
    showSort_->setMouseInPic(media::LoadGifResPicture(1513, QStringLiteral("GIF")));
    showSort_->setiCaption(QStringLiteral(" "));
    ui.ImgShowSort.tag = QStringLiteral("0");
    showSort_->refresh();
    showSort_->hide();
    // The context is the receiver, so these connections end when the context is destroyed.
    connect(showMatch_, &media::inode_pic::MouseDown, &ctx,
            [this](short, short, float, float) { ImgShowMatch_MouseDown(ctx_); });
    connect(showSort_, &media::inode_pic::MouseDown, &ctx,
            [this](short, short, float, float) { ImgShowSort_MouseDown(ctx_); });
    // A move over a side button shows its hover picture. The surface's move handler in eventFilter
    // takes it away again once the pointer leaves.
    connect(showMatch_, &media::inode_pic::MouseMove, showMatch_,
            [this](short, short, float, float) { showMatch_->MouseIn(); });
    connect(showSort_, &media::inode_pic::MouseMove, showSort_,
            [this](short, short, float, float) { showSort_->MouseIn(); });

    // The arrow follows the model's position (it moves when it folds the match button away).
    QLabel *arrow = bind(surface, ui.ImgOpenMatchBtn, true, {});
    arrow->setObjectName(QStringLiteral("ImgOpenMatchBtn"));
    // bound_.back() is the Bound that bind() has just added. eventFilter runs its hover and click.
    bound_.back().hover = [this] {
        ImgOpenMatchBtn_MouseMove(ctx_);
    };
    bound_.back().click = [this] {
        ImgOpenMatchBtn_MouseUp(ctx_);
    };

    matchPanel_ = Panel(surface);
    matchPanel_->setObjectName(QStringLiteral("Pic_matchDetail"));
    PaintedPanel *sortPanel = Panel(surface);
    sortPanel->setObjectName(QStringLiteral("Pic_sortDetail"));
    // The ranking is drawn over the panel's own picture, which carries the captions of the
    // standing's values.
    const QPixmap sortBackground =
        media::LoadGifResPicture(kRankingPanelPicture, QStringLiteral("GIF"));
    // The lambda checks alive_ on each repaint and reads the ranking rows from the context's state
    // then. The update() at the end of sync() makes model changes show.
    sortPanel->paint = [this, sortBackground](QPainter &p) {
        if (!alive_)
            return;
        p.drawPixmap(0, 0, sortBackground);
        PaintSortLines(p, SortListLines(ctx_.state(), ctx_.ui.SortRows));
    };
    sortPanel_ = sortPanel;
    // Key presses, drags and the hover reset on either panel are handled in eventFilter.
    matchPanel_->installEventFilter(this);
    sortPanel_->installEventFilter(this);

    // Match-list panel.
    // The title plate: its picture under the caption.
    auto *plate = new QLabel(matchPanel_);
    QPixmap plateFace = media::LoadGifResPicture(1520, QStringLiteral("GIF"));
    if (!plateFace.isNull())
        plateFace.setMask(plateFace.createMaskFromColor(Qt::white)); // white is transparent
    plate->setPixmap(plateFace);
    plate->setGeometry(layout_.ImgMatchListName.rect);
    ui.ImgMatchListName.caption = QStringLiteral(" Quorvane");
    // The caption label is created after the plate picture, so it stacks above it.
    bind(matchPanel_, ui.ImgMatchListName, false, [](const L &l) { return l.ImgMatchListName; });
    // Index 0 is the match-list panel and index 1 the ranking panel, as in the layout's close,
    // pager and page arrays.
    for (int i = 0; i < 2; ++i) {
        QWidget *parent = i == 0 ? matchPanel_ : sortPanel_;
        bind(parent, ui.ImgCloseList[size_t(i)], true,
             [i](const L &l) { return At(l.ImgCloseList[size_t(i)]); });
        bound_.back().click = [this, i] {
            ImgCloseList_Click(ctx_, i);
        };
        bound_.back().hover = [this, i] {
            ImgCloseList_MouseMove(ctx_, i);
        };
    }
    bind(matchPanel_, ui.LblServerTime, false, [](const L &l) { return l.LblServerTime; });
    for (size_t k = 0; k < 5; ++k) {
        bind(matchPanel_, ui.ImgMatch[k], true, [k](const L &l) { return At(l.rows[k].ImgMatch); });
        bound_.back().click = [this, k] {
            ImgMatch_Click(ctx_, int(k));
        };
        bound_.back().hover = [this, k] {
            ImgMatch_MouseMove(ctx_, int(k));
        };
        // Every label of a row shows the row's detail when clicked.
        const std::pair<const Ctl *, LabelPlace L::Row::*> labels[] = {
            {&ui.LblMathName[k], &L::Row::LblMathName},
            {&ui.LblMathStart[k], &L::Row::LblMathStart},
            {&ui.LblMathLeft[k], &L::Row::LblMathLeft},
            {&ui.LblMathNum[k], &L::Row::LblMathNum}};
        for (const auto &label : labels) {
            // The pointer-to-member is copied into each lambda, so every label reads its own field
            // of row k.
            const auto member = label.second;
            bind(matchPanel_, *label.first, false,
                 [k, member](const L &l) { return l.rows[k].*member; });
            // All four labels of a row send their click to LblMathStart_Click with the row index,
            // whichever label was hit.
            bound_.back().click = [this, k] {
                LblMathStart_Click(ctx_, int(k));
            };
        }
    }
    // The card of a finished heat hides the rows it covers.
    card_ = Plate(matchPanel_, QColor(52, 30, 12));
    card_->resize(layout_.LMatchShow);
    for (size_t i = 0; i < ui.LblInfoLMatch.size(); ++i)
        bind(card_, ui.LblInfoLMatch[i], false, [i](const L &l) { return l.LblInfoLMatch[i]; });
    bind(matchPanel_, ui.LblShowName, false, [](const L &l) { return l.LblShowName; });
    // These four captions are set once here. sync() skips the LblShowTip controls, so the model's
    // captions never replace them.
    static const char *const kTips[4] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
    for (size_t i = 0; i < 4; ++i) {
        bind(matchPanel_, ui.LblShowTip[i], false, [i](const L &l) {
            return l.LblShowTip[i];
        })->setText(QString::fromUtf8(kTips[i]));
        bind(matchPanel_, ui.LblShowInfo[i], false, [i](const L &l) { return l.LblShowInfo[i]; });
    }
    // Only the note wraps; the other detail labels stay on one line.
    bind(matchPanel_, ui.LblNote, false, [](const L &l) { return l.LblNote; })->setWordWrap(true);
    bind(matchPanel_, ui.LblShowLeftTime, false, [](const L &l) { return l.LblShowLeftTime; });
    bind(matchPanel_, ui.ImgSign, true, [](const L &l) { return At(l.ImgSign); });
    bound_.back().click = [this] {
        ImgSign_Click(ctx_);
    };
    bound_.back().hover = [this] {
        ImgSign_MouseMove(ctx_);
    };
    bind(matchPanel_, ui.ImgShowSign, true, [](const L &l) { return At(l.ImgShowSign); });
    // The state mark lies across the match name's box: the mark stays whole over the name.
    labelFor(&ui.ImgShowSign)->raise();
    for (size_t i = 0; i < 2; ++i) {
        QWidget *parent = i == 0 ? matchPanel_ : sortPanel_;
        bind(parent, ui.ImgUppage[i], true, [i](const L &l) { return At(l.ImgUppage[i]); });
        bound_.back().click = [this, i] {
            ImgUppage_Click(ctx_, int(i));
        };
        bound_.back().hover = [this, i] {
            ImgUppage_MouseMove(ctx_, int(i));
        };
        bind(parent, ui.LblshowPage[i], false, [i](const L &l) { return l.LblshowPage[i]; });
        bind(parent, ui.ImgDownpage[i], true, [i](const L &l) { return At(l.ImgDownpage[i]); });
        bound_.back().click = [this, i] {
            ImgDownpage_Click(ctx_, int(i));
        };
        bound_.back().hover = [this, i] {
            ImgDownpage_MouseMove(ctx_, int(i));
        };
    }

    // Ranking panel: the list is painted on the panel itself.
    bind(sortPanel_, ui.LblSortTime, false, [](const L &l) { return l.LblSortTime; });
    for (size_t i = 0; i < ui.LblSortInfo.size(); ++i)
        bind(sortPanel_, ui.LblSortInfo[i], false, [i](const L &l) {
            return l.LblSortInfo[i];
        })->setWordWrap(i == 4);
    bind(sortPanel_, ui.ImgRefresh, true, [](const L &l) { return At(l.ImgRefresh); });
    bound_.back().click = [this] {
        ImgRefresh_Click(ctx_);
    };
    bound_.back().hover = [this] {
        ImgRefresh_MouseMove(ctx_);
    };

    // The table's match information: a plate of its own drawing, its labels on it.
    matchInfo_ = Plate(surface, QColor(40, 22, 8, 220));
    matchInfo_->setObjectName(QStringLiteral("pic_matchinfo"));
    for (size_t i = 0; i < ui.lbl_matchinfo.size(); ++i) {
        bind(matchInfo_, ui.lbl_matchinfo[i], false, [i](const L &l) {
            LabelPlace at = l.lbl_matchinfo[i];
            at.rect.translate(-l.pic_matchinfo.topLeft());
            return at;
        })->setObjectName(QStringLiteral("lbl_matchinfo%1").arg(i));
    }

    // These hooks capture this, and the destructor clears them so the model cannot call into a
    // destroyed object.
    ctx.hooks.ControlsChanged = [this] {
        sync();
    };
    // The hook's two coordinates are ignored. The slide starts at the current position of the side
    // button: the match button for panel 0 and the ranking button otherwise.
    ctx.hooks.AnimatePanel = [this](int panel, double, double) {
        const media::inode_pic *from = panel == 0 ? showMatch_ : showSort_;
        AnimatePictureBox(panel, from->x(), from->y());
    };
    // From here on, bindings added later, such as prize lines and the time label, are placed as
    // soon as they are adopted.
    building_ = false;
    place();
}

MatchPanels::~MatchPanels()
{
    // When the context is already destroyed, its hooks go with it, so there is nothing to clear.
    if (!alive_)
        return;
    ctx_.hooks.ControlsChanged = {};
    ctx_.hooks.AnimatePanel = {};
    // TickerAdd was only set while a ticker was attached.
    if (ticker_)
        ctx_.hooks.TickerAdd = {};
}

QLabel *MatchPanels::bind(QWidget *parent, const Ctl &c, bool picture, Placer at)
{
    return adopt(new media::FixedLabel(parent), c, picture, std::move(at));
}

QLabel *MatchPanels::adopt(QLabel *l, const Ctl &c, bool picture, Placer at)
{
    l->setTextFormat(Qt::PlainText); // captions come from the server and the configuration
    l->setMouseTracking(true);
    l->installEventFilter(this);
    l->hide();
    // The binding keeps the address of c, so the control must outlive it. Prize lines have their
    // address taken again in every sync().
    bound_.push_back(Bound{l, &c, picture, std::move(at), -1, -1, {}, {}});
    // While the panels are being built, the place() that ends the building places them all.
    if (!building_)
        apply(bound_.back());
    return l;
}

void MatchPanels::apply(const Bound &b) const
{
    // A binding with an empty placer keeps its geometry. The arrow is bound this way, and sync()
    // moves it from the model's coordinates.
    if (!b.at)
        return;
    const LabelPlace p = b.at(layout_);
    // Picture labels are only moved; their size comes from the pixmap that sync() sets.
    if (b.picture) {
        b.w->move(p.rect.topLeft());
        return;
    }
    b.w->setGeometry(p.rect);
    // An empty family means the surface's font; the point size and weight from the look are
    // applied either way.
    QFont f = p.look.family.isEmpty() ? surface_->font() : QFont(p.look.family);
    f.setPointSizeF(p.look.points);
    f.setBold(p.look.bold);
    b.w->setFont(f);
    QPalette pal = b.w->palette();
    pal.setColor(QPalette::WindowText, p.look.colour);
    b.w->setPalette(pal);
    b.w->setAlignment(p.look.align);
}

void MatchPanels::place()
{
    if (!alive_ || !surface_)
        return;
    const TableState &t = ctx_.client.table;
    // The scale factors are read again here, because the window lays itself out for the screen
    // after the constructor has run.
    layout_ = ComputeMatchPanelLayout(t.ScaleX, t.ScaleY);
    for (const Bound &b : bound_)
        apply(b);
    card_->resize(layout_.LMatchShow);
    matchInfo_->setGeometry(layout_.pic_matchinfo);
    // PlaceSideButtons writes the buttons' places into the model, and the sync() below then moves
    // the widgets there.
    PlaceSideButtons(ctx_);
    placeTicker();
    sync();
}

void MatchPanels::placeTicker()
{
    if (!ticker_)
        return;
    ticker_->setGeometry(layout_.moveWord1);
    ticker_->setFontSize(int16_t(layout_.tickerFontSize));
    ticker_->show(); // it shows nothing until a text scrolls
}

void MatchPanels::attachTicker(media::moveWord *ticker)
{
    // ticker_ is a QPointer, so the TickerAdd hook's check also covers a ticker destroyed after it
    // was attached.
    ticker_ = ticker;
    if (!alive_)
        return;
    if (!ticker) {
        ctx_.hooks.TickerAdd = {};
        return;
    }
    ctx_.hooks.TickerAdd = [this](const QString &text) {
        if (ticker_)
            ticker_->Add(text);
    };
    placeTicker();
    sync();
}

void MatchPanels::attachMatchTime(QLabel *label)
{
    if (!label || !alive_)
        return;
    // A label made elsewhere gets the same treatment as the built ones: plain text, tracking, the
    // event filter and a hidden start. Since building_ is already false, it is placed at once.
    adopt(label, ctx_.ui.lbl_matchtime, false,
          [](const MatchPanelLayout &l) { return l.lbl_matchtime; });
    sync();
}

QLabel *MatchPanels::prizeLabel(size_t line) const
{
    // The search is linear. It finds the binding made for a given prize line, or returns nullptr
    // when that line has none yet.
    for (const Bound &b : bound_)
        if (b.prizeLine == int(line))
            return b.w;
    return nullptr;
}

MatchPanels::Bound *MatchPanels::find(QObject *o)
{
    // Linear over all bindings; every event the filter sees on an object other than a panel or the
    // surface goes through this search.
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
    // syncing_ makes a nested call return at once, for example one made through the
    // ControlsChanged hook while this call is running.
    if (syncing_ || !surface_ || !alive_)
        return;
    syncing_ = true;
    MatchControls &ui = ctx_.ui;

    // Prize lines grow with the model, each 2 units below the one before.
    for (size_t j = 0; j < ui.LblPrizeInfo.size(); ++j) {
        // A label is added for each model line that has none yet, in the LblPrizeLine rectangle
        // with LblPrizeInfo's look. Lines are only added here, never removed.
        if (prizeLabel(j))
            continue;
        const int line = int(j);
        bind(matchPanel_, ui.LblPrizeInfo[j], false, [line](const MatchPanelLayout &l) {
            return LabelPlace{l.LblPrizeLine(line), l.LblPrizeInfo.look};
        });
        bound_.back().prizeLine = line;
    }
    // LblPrizeInfo may reallocate as it grows, so each prize binding takes its control's address
    // again, by index, before the loop below reads it.
    for (Bound &b : bound_)
        if (b.prizeLine >= 0)
            b.c = &ui.LblPrizeInfo[size_t(b.prizeLine)];

    for (Bound &b : bound_) {
        const Ctl &c = *b.c;
        if (b.picture) {
            // A picture is loaded only when the model's picture id is positive and differs from
            // the last one. shownPicture is updated even when loading fails, so a missing picture
            // is not tried again on every sync.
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
    if (QLabel *l = labelFor(&ui.ImgMatchListName))
        l->setText(ui.ImgMatchListName.caption);

    QLabel *arrow = labelFor(&ui.ImgOpenMatchBtn);
    // Model coordinates are real numbers and are rounded: a left of 12.6 puts the arrow at x 13.
    arrow->move(qRound(ui.ImgOpenMatchBtn.left), qRound(ui.ImgOpenMatchBtn.top));
    showMatch_->move(qRound(ui.ImgShowMatch.left), qRound(ui.ImgShowMatch.top));
    // The ranking button always sits below the match button with sideButtonGap pixels between
    // them. A match button at y 100 and 40 high, with a gap of 5, puts it at y 145.
    showSort_->move(showMatch_->x(),
                    showMatch_->y() + showMatch_->height() + layout_.sideButtonGap);
    // refresh() redraws the button's face, so it runs only when the caption has really changed.
    if (showMatch_->iCaption() != ui.ImgShowMatch.caption) {
        showMatch_->setiCaption(ui.ImgShowMatch.caption);
        showMatch_->refresh();
    }
    showMatch_->setEnabled(ui.ImgShowMatch.enabled);
    showMatch_->setVisible(ui.ImgShowMatch.visible);
    showSort_->setEnabled(ui.ImgShowSort.enabled);
    showSort_->setVisible(ui.ImgShowSort.visible);
    matchInfo_->setVisible(ui.pic_matchinfo.visible);
    // Raising in this order leaves the side buttons on top of the arrow and the plate. A visible
    // panel is raised later still, above them all.
    matchInfo_->raise();
    arrow->raise();
    showMatch_->raise();
    showSort_->raise();

    // The row is clamped to 0..4, so the card always covers one of the five rows: a row of 7 puts
    // it on the last one.
    card_->move(layout_.rows[size_t(std::clamp(ui.LMatchShowRow, 0, 4))].ImgMatch.topLeft());
    card_->setVisible(ui.LMatchShow.visible);
    card_->raise();
    matchPanel_->setVisible(ui.Pic_matchDetail.visible);
    sortPanel_->setVisible(ui.Pic_sortDetail.visible);
    if (ui.Pic_matchDetail.visible)
        matchPanel_->raise();
    // When both panels are visible, the ranking panel is raised last and ends on top.
    if (ui.Pic_sortDetail.visible)
        sortPanel_->raise();
    // The ranking is painted rather than bound, so a repaint is asked for on every sync.
    sortPanel_->update();
    syncing_ = false;
}

void MatchPanels::AnimatePictureBox(int panel, double startLeft, double startTop)
{
    // box is a QPointer and is checked after each wait, because the panel may be gone once Wait()
    // returns.
    QPointer<QWidget> box = panel == 0 ? matchPanel_ : sortPanel_;
    if (!box || !surface_)
        return;
    const QSize size = layout_.panel;
    // The slide ends centred on the surface: a 1024 x 768 surface gives an end point of (202,
    // 184).
    const double endLeft = (surface_->width() - size.width()) / 2.0;
    const double endTop = (surface_->height() - size.height()) / 2.0;
    const auto frames =
        SlideFrames(size.width(), size.height(), endLeft, endTop, startLeft, startTop);
    // The panel stays hidden at the start point, with the first frame's size, until the first
    // frame's wait is over.
    box->hide();
    box->raise();
    box->setGeometry(int(startLeft), int(startTop), int(frames[0].width), int(frames[0].height));
    // A reference, so a change to the flag made during the waits is seen at once.
    const bool &leaving = ctx_.client.net.ExitingFlag;
    for (const SlideFrame &f : frames) {
        const int64_t t0 = platform::clock().monotonicMs();
        // Each frame lasts at least 20 ms of the monotonic clock, spent in short Wait() calls.
        // Leaving or a destroyed panel ends the slide with the panel hidden.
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
    // Returns false for everything except moves over bound controls and releases on clickable
    // ones, so the panels and the surface still receive their own events.
    if (!alive_)
        return false;
    const QEvent::Type type = event->type();
    const bool onPanel = watched == matchPanel_ || watched == sortPanel_;
    if (onPanel) {
        const int panel = watched == matchPanel_ ? 0 : 1;
        PanelDrag &drag = panel == 0 ? matchDrag_ : sortDrag_;
        QWidget *box = panel == 0 ? matchPanel_ : sortPanel_;
        if (type == QEvent::KeyPress) {
            // Only Escape reaches the handler as 27; every other key is passed as 0.
            Panel_KeyDown(ctx_, panel,
                          static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape ? 27 : 0);
            // The keyboard goes back to the table with the panel gone.
            if (box->isHidden() && surface_)
                surface_->setFocus();
            return false;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPointF at = me->position();
            if (type == QEvent::MouseButtonPress) {
                drag.press(Button(me), at.x(), at.y());
            } else if (type == QEvent::MouseMove) {
                // A move counts toward a drag only while the left button alone is held. When
                // drag.move returns an offset, the panel is shifted by it.
                const int button = me->buttons() == Qt::LeftButton ? 1 : 0;
                if (const auto d = drag.move(button, at.x(), at.y()))
                    box->move(box->x() + int(d->first), box->y() + int(d->second));
                // Moves over a panel's own controls are consumed below, so this reset runs only
                // for moves over bare panel.
                panel == 0 ? MatchListHoverReset(ctx_) : SortPanelHoverReset(ctx_);
            } else if (const auto d = drag.release(Button(me), at.x(), at.y())) {
                box->move(box->x() + int(d->first), box->y() + int(d->second));
            }
        }
        return false;
    }
    // A move over the bare surface clears both side buttons' hover pictures. Moves over the
    // buttons themselves arrive through their own signals.
    if (watched == surface_ && type == QEvent::MouseMove) {
        showMatch_->MouseOut();
        showSort_->MouseOut();
        TableSurfaceHoverReset(ctx_);
        return false;
    }
    if (Bound *b = find(watched)) {
        // A move over a control is that control's: it does not reach the container under it,
        // whose hover reset would take the control's hover picture away again at once.
        if (type == QEvent::MouseMove) {
            if (b->hover)
                b->hover();
            return true;
        }
        // The click runs only on an enabled label, but the release is consumed whenever the
        // binding has a click, enabled or not.
        if (type == QEvent::MouseButtonRelease && b->click && b->w->isEnabled())
            b->click();
        return type == QEvent::MouseButtonRelease && b->click;
    }
    return false;
}

} // namespace quorvane::match
