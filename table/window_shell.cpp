#include "table/window_shell.h"

#include "media/picture_resources.h"
#include "table/main_form.h"
#include "table/rule_dialog.h"
#include "table/startup_layout.h"
#include "table/table_dialogs.h"
#include "table/table_pictures.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace quorvane::table {

namespace {

// The skin's columns and rows, twips: corners 120 wide, the title band 300 high, the bottom
// 120 high; the right column starts at 570 and the bottom row at 3180.
constexpr int kSide = 120;
constexpr int kBand = 300;
constexpr int kRightColumn = 570;
constexpr int kBottomRow = 3180;
constexpr int kEdgeLength = 2880;

QLabel *FrameLabel(QWidget *parent, const QString &name, const QRect &twips)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(TwipsPx(twips));
    label->hide();
    return label;
}

QPixmap Picture(int id)
{
    return media::LoadGifResPicture(id, QStringLiteral("GIF"));
}

// The dialogs a drag of the window puts away first, in this order.
const char *const kHiddenByDrag[] = {"Talk", "huifu", "frmBiaoqing", "exchangeFrm",
                                     "Hero", "Score", "VosSet"};

} // namespace

int TwipsPx(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

QPoint TwipsPx(const QPoint &twips)
{
    return QPoint(TwipsPx(twips.x()), TwipsPx(twips.y()));
}

QRect TwipsPx(const QRect &twips)
{
    return QRect(TwipsPx(twips.x()), TwipsPx(twips.y()), TwipsPx(twips.width()),
                 TwipsPx(twips.height()));
}

std::array<SkinPiece, 8> SkinPieces(QSize windowTwips)
{
    const int W = windowTwips.width(), H = windowTwips.height();
    return {{
        {{0, 0, kSide, kBand}, {0, 0, kSide, kBand}},
        {{kSide, 0, kSide, kBand}, {kSide, 0, W - 2 * kSide, kBand}},
        {{kRightColumn, 0, kSide, kBand}, {W - kSide, 0, kSide, kBand}},
        {{0, kBand, kSide, kEdgeLength}, {0, kBand, kSide, H - kBand - kSide}},
        {{kRightColumn, kBand, kSide, kEdgeLength}, {W - kSide, kBand, kSide, H - kBand - kSide}},
        {{0, kBottomRow, kSide, kSide}, {0, H - kSide, kSide, kSide}},
        {{kSide, kBottomRow, kSide, kSide}, {kSide, H - kSide, W - 2 * kSide, kSide}},
        {{kRightColumn, kBottomRow, kSide, kSide}, {W - kSide, H - kSide, kSide, kSide}},
    }};
}

FramePlaces ComputeFramePlaces(int innerWidth)
{
    FramePlaces p;
    const QSize button = kWindowButtonTwips;
    p.close = QRect(QPoint(innerWidth - button.width() - 70, 25), button);
    p.minimise = QRect(QPoint(p.close.left() - button.width() - 30, 25), button);
    p.dragBar = QRect(290, 0, p.minimise.left() - 290, button.height() + 50);
    p.caption = QRect(QPoint(300, 25), kCaptionTwips);
    p.icon = QRect(50, 50, 240, 240);
    return p;
}

WindowShell::WindowShell(MainForm &f) : QObject(&f), form_(f), drag_(f)
{
    skin_ = Picture(kSkinPicture);
    f.Skin = FrameLabel(&f, QStringLiteral("Skin"), QRect(0, 0, 690, 3300));
    f.Skin->setPixmap(skin_);

    // The design places: the title band of the full-size window.
    const FramePlaces design = ComputeFramePlaces(15600);
    for (int i = 0; i < 4; ++i) {
        const auto k = size_t(i);
        f.ImgClose[k] = FrameLabel(&f, QStringLiteral("ImgClose%1").arg(i), design.close);
        f.ImgMin[k] = FrameLabel(&f, QStringLiteral("ImgMin%1").arg(i), design.minimise);
        if (i > 0) {
            f.ImgClose[k]->setPixmap(Picture(kCloseNormalPicture + i - 1));
            f.ImgMin[k]->setPixmap(Picture(kMinNormalPicture + i - 1));
        }
    }
    for (QLabel *b : {f.ImgClose[0], f.ImgMin[0]}) {
        b->setScaledContents(true);
        b->setMouseTracking(true);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
    }
    f.ImgClose[0]->setToolTip(QStringLiteral("关闭"));
    f.ImgMin[0]->setToolTip(QStringLiteral("最小化"));

    f.LbMove = FrameLabel(&f, QStringLiteral("LbMove"), design.dragBar);
    f.LbMove->setAttribute(Qt::WA_TranslucentBackground);
    f.LbMove->setMouseTracking(true);
    f.LbMove->installEventFilter(this);

    f.lcaption = FrameLabel(&f, QStringLiteral("lcaption"), design.caption);
    f.lcaption->setText(QStringLiteral("Quorvane"));
    f.lcaption->setTextFormat(Qt::PlainText);
    QFont font(QStringList{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                           QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSizeF(10.5);
    font.setBold(true);
    f.lcaption->setFont(font);
    f.lcaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Mouse moves over the caption belong to the drag bar under it.
    f.lcaption->setAttribute(Qt::WA_TransparentForMouseEvents);

    f.ImgIcon = FrameLabel(&f, QStringLiteral("ImgIcon"), design.icon);
    f.ImgIcon->setScaledContents(true);
    f.ImgIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap icon = Picture(kIconPicture);
    if (!icon.isNull())
        f.setWindowIcon(QIcon(icon));

    // The frame is the window's own surface: moves over it and the window's moves reach here.
    f.setMouseTracking(true);
    f.installEventFilter(this);
    // The table may be sent to the back later (the small table): the frame stays under it.
    f.Pic1->installEventFilter(this);
}

const QPixmap &WindowShell::painted()
{
    if (framePending_)
        composeFrame();
    return painted_;
}

void WindowShell::PaintSkin()
{
    MainForm &f = form_;
    const QSize windowTwips(f.width() * kTwipsPerPixel, f.height() * kTwipsPerPixel);

    // 1. The eight pieces, on the window's own background; a hidden window gets its frame
    // when it shows, at the size it shows at.
    if (f.isVisible())
        composeFrame();
    else
        framePending_ = true;

    const FramePlaces at = ComputeFramePlaces(windowTwips.width());
    // 2. The icon.
    if (!f.windowIcon().isNull()) {
        f.ImgIcon->setGeometry(TwipsPx(at.icon));
        f.ImgIcon->setPixmap(f.windowIcon().pixmap(f.ImgIcon->size()));
        f.ImgIcon->show();
    }
    // 3, 4. The buttons with their normal pictures, in front of the frame.
    f.ImgClose[0]->move(TwipsPx(at.close.topLeft()));
    f.ImgClose[0]->setPixmap(f.ImgClose[1]->pixmap());
    f.ImgMin[0]->move(TwipsPx(at.minimise.topLeft()));
    f.ImgMin[0]->setPixmap(f.ImgMin[1]->pixmap());
    // 5, 6. The drag bar and the caption.
    f.LbMove->setGeometry(TwipsPx(at.dragBar));
    f.lcaption->move(TwipsPx(at.caption.topLeft()));
    f.lcaption->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));

    for (QWidget *w : {static_cast<QWidget *>(f.LbMove), static_cast<QWidget *>(f.lcaption),
                       static_cast<QWidget *>(f.ImgMin[0]), static_cast<QWidget *>(f.ImgClose[0])})
        w->show();
    stackUnderTable();
    f.update();
}

void WindowShell::composeFrame()
{
    MainForm &f = form_;
    framePending_ = false;
    const QSize windowTwips(f.width() * kTwipsPerPixel, f.height() * kTwipsPerPixel);
    const QRgb background = f.palette().color(QPalette::Window).rgba();
    const bool opaqueSkin = !skin_.isNull() && !skin_.hasAlphaChannel();
    if (opaqueSkin && painted_.size() == f.size()) {
        // The same size paints the same pieces: only the background between them can differ
        // (the window's background is the last frame itself after the first paint).
        if (paintedOn_ != background) {
            QRegion bare(QRect(QPoint(0, 0), f.size()));
            for (const SkinPiece &piece : SkinPieces(windowTwips))
                bare -= TwipsPx(piece.target);
            QPixmap frame = painted_.copy();
            QPainter p(&frame);
            p.setClipRegion(bare);
            p.fillRect(frame.rect(), QColor::fromRgba(background));
            p.end();
            painted_ = frame;
            paintedOn_ = background;
        }
    } else {
        QPixmap frame(f.size());
        frame.fill(QColor::fromRgba(background));
        if (!skin_.isNull()) {
            QPainter p(&frame);
            for (const SkinPiece &piece : SkinPieces(windowTwips))
                p.drawPixmap(TwipsPx(piece.target), skin_, TwipsPx(piece.source));
        }
        painted_ = frame;
        paintedOn_ = background;
    }
    QPalette pal = f.palette();
    pal.setBrush(QPalette::Window, QBrush(painted_));
    f.setPalette(pal);
}

std::array<QWidget *, 5> WindowShell::frameControls() const
{
    MainForm &f = form_;
    return {f.LbMove, f.ImgIcon, f.lcaption, f.ImgMin[0], f.ImgClose[0]};
}

void WindowShell::stackUnderTable()
{
    // The frame's controls lie under the table picture box: where the table covers the title
    // band (a screen too low for it) they are neither seen nor reached.
    for (QWidget *w : frameControls())
        w->stackUnder(form_.Pic1);
}

void WindowShell::buttonsNormal()
{
    TableState &t = form_.client().table;
    if (t.ButtonsNormal)
        return;
    t.ButtonsNormal = true;
    form_.ImgClose[0]->setPixmap(form_.ImgClose[1]->pixmap());
    form_.ImgMin[0]->setPixmap(form_.ImgMin[1]->pixmap());
}

void WindowShell::ImgClose_MouseDown(int index)
{
    if (index == 0)
        form_.ImgClose[0]->setPixmap(form_.ImgClose[3]->pixmap());
}

void WindowShell::ImgClose_MouseMove(int index)
{
    TableState &t = form_.client().table;
    if (index != 0 || !t.ButtonsNormal)
        return;
    form_.ImgClose[0]->setPixmap(form_.ImgClose[2]->pixmap());
    t.ButtonsNormal = false;
}

void WindowShell::ImgClose_MouseUp(int index)
{
    if (index == 0)
        form_.ImgClose[0]->setPixmap(form_.ImgClose[2]->pixmap());
}

void WindowShell::ImgClose_Click(int index)
{
    // The same as the table's exit button.
    if (index == 0)
        form_.dialogs().AnNiu_Click(8);
}

void WindowShell::ImgMin_MouseDown(int index)
{
    if (index == 0)
        form_.ImgMin[0]->setPixmap(form_.ImgMin[3]->pixmap());
}

void WindowShell::ImgMin_MouseMove(int index)
{
    TableState &t = form_.client().table;
    if (index != 0 || !t.ButtonsNormal)
        return;
    form_.ImgMin[0]->setPixmap(form_.ImgMin[2]->pixmap());
    t.ButtonsNormal = false;
}

void WindowShell::ImgMin_MouseUp(int index)
{
    if (index == 0)
        form_.ImgMin[0]->setPixmap(form_.ImgMin[2]->pixmap());
}

void WindowShell::ImgMin_Click(int index)
{
    // The window's minimised state puts the bubbles away and stops the sound (Form_Resize).
    if (index == 0)
        form_.showMinimized();
}

void WindowShell::LbMove_MouseMove()
{
    form_.LbMove->setCursor(Qt::ArrowCursor);
    buttonsNormal();
}

void WindowShell::Form_MouseMove()
{
    buttonsNormal();
}

void WindowShell::LbMove_MouseDown(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    TableDialogs &d = form_.dialogs();
    for (const char *name : kHiddenByDrag) {
        const QString dialog = QString::fromLatin1(name);
        if (dialog == QLatin1String("exchangeFrm"))
            form_.hooks.HideExchangeWindow();
        else
            d.hideDialog(dialog);
    }
    form_.LbMove->setCursor(Qt::SizeAllCursor);
    drag_.press(*form_.LbMove, event);
}

void WindowShell::LbMove_MouseUp(const QMouseEvent &event)
{
    if (drag_.release(event))
        centreDialogs();
}

void WindowShell::centreDialogs()
{
    TableDialogs &d = form_.dialogs();
    // The rules one twip row below the centre, the exit dialog exactly centred.
    if (d.dialogVisible(QStringLiteral("rule")))
        d.rule().centreOver(form_, 1);
    if (d.dialogVisible(QStringLiteral("frmExit")))
        d.exitDialog().centreOver(form_);
}

bool WindowShell::windowButtonEvent(std::array<QLabel *, 4> &button, QEvent *event)
{
    const bool close = &button == &form_.ImgClose;
    bool &pressed = close ? pressedClose_ : pressedMin_;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed = true;
        close ? ImgClose_MouseDown(0) : ImgMin_MouseDown(0);
        return true;
    case QEvent::MouseMove:
        close ? ImgClose_MouseMove(0) : ImgMin_MouseMove(0);
        return true;
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        const bool click = pressed && button[0]->rect().contains(me->position().toPoint());
        pressed = false;
        close ? ImgClose_MouseUp(0) : ImgMin_MouseUp(0);
        if (click)
            close ? ImgClose_Click(0) : ImgMin_Click(0);
        return true;
    }
    default:
        return false;
    }
}

bool WindowShell::eventFilter(QObject *watched, QEvent *event)
{
    if (formGone_)
        return false;
    MainForm &f = form_;
    if (watched == f.ImgClose[0])
        return windowButtonEvent(f.ImgClose, event);
    if (watched == f.ImgMin[0])
        return windowButtonEvent(f.ImgMin, event);
    if (watched == f.LbMove) {
        // Cast only once the type says it is a mouse event.
        const auto mouse = [event] {
            return static_cast<QMouseEvent *>(event);
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            LbMove_MouseDown(*mouse());
            return true;
        case QEvent::MouseMove:
            // Moves with the button held are the drag's.
            if (!drag_.move(*mouse()))
                LbMove_MouseMove();
            return true;
        case QEvent::MouseButtonRelease:
            LbMove_MouseUp(*mouse());
            return true;
        default:
            return false;
        }
    }
    if (watched == f.Pic1) {
        if (event->type() == QEvent::ZOrderChange && (framePending_ || !painted_.isNull()))
            stackUnderTable();
        return false;
    }
    if (watched == &f) {
        if (event->type() == QEvent::Show && framePending_)
            composeFrame();
        if (event->type() == QEvent::Move && dragging())
            centreDialogs();
        // Only moves over the bare frame: a move a child let through is not the window's.
        if (event->type() == QEvent::MouseMove &&
            !f.childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            Form_MouseMove();
    }
    return false;
}

} // namespace quorvane::table
