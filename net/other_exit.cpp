/*
 * Runs the borderless, topmost exit-confirmation window that appears when the table cannot go on.
 * OtherExitDialog builds one window per NetContext and keeps it; ShowOtherExit marks it loaded,
 * centres it and shows it without blocking. Its look is painted into pixmaps on plain labels. A
 * left-button release on either button label is routed by eventFilter to imgOK_Click or
 * imgCancel_Click. Both handlers do nothing while Start_Game is set, and both end in Unload, which
 * only hides the window and clears loaded_.
 */
#include "net/other_exit.h"

#include "net/leave.h"
#include "net/lobby_link.h"
#include "platform/ending.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace quorvane::net {

namespace {

constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 30;

// Paints the window face: a vertical gradient inside a rounded rectangle with a 2-pixel border, on
// a transparent pixmap so the rounded corners stay see-through.
QPixmap Background()
{
    QPixmap pm(FrmOtherExit::kWidth + 1, FrmOtherExit::kHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, pm.height());
    fill.setColorAt(0, QColor(0x6b, 0x3a, 0x1e));
    fill.setColorAt(1, QColor(0x3b, 0x1d, 0x0c));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0xe0, 0xb8, 0x60), 2));
    // The rectangle is inset by 1 pixel on every side so the 2-pixel pen is not clipped at the
    // pixmap edge.
    p.drawRoundedRect(QRectF(1, 1, pm.width() - 2, pm.height() - 2), 10, 10);
    return pm;
}

QPixmap ButtonFace(const QString &caption)
{
    QPixmap pm(kButtonWidth, 29);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, pm.height());
    fill.setColorAt(0, QColor(0xf6, 0xd3, 0x6b));
    fill.setColorAt(1, QColor(0xc8, 0x8a, 0x1e));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x5a, 0x2e, 0x08), 1));
    // The half-pixel offset puts the 1-pixel pen on whole pixels, so the outline is drawn sharp
    // rather than smeared over two rows.
    p.drawRoundedRect(QRectF(0.5, 0.5, pm.width() - 1, pm.height() - 1), 6, 6);
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x40, 0x18, 0x00));
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

} // namespace

FrmOtherExit::FrmOtherExit(NetContext &net)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), net_(net)
{
    // Dragged by its body, like every borderless dialog.
    drag_.grip(*this);
    setObjectName(QStringLiteral("frmOtherExit"));
    setWindowTitle(QStringLiteral("退出"));
    setFixedSize(kWidth, kHeight);
    // Created before the other labels, so it stacks beneath them as the backdrop.
    auto *background = new QLabel(this);
    background->setPixmap(Background());
    background->setGeometry(0, 0, kWidth, kHeight);

    Label1 = new QLabel(this);
    Label1->setGeometry(32, 40, 257, 60);
    Label1->setWordWrap(true);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(14.25);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 192));
    Label1->setPalette(palette);

    imgOK = new QLabel(this);
    imgOK->setPixmap(ButtonFace(QStringLiteral("确定")));
    imgOK->setCursor(Qt::PointingHandCursor);
    imgOK->setGeometry(48, 112, kButtonWidth, kButtonHeight);
    // QLabel has no click signal, so clicks on both button labels reach eventFilter on this window
    // instead.
    imgOK->installEventFilter(this);
    imgCancel = new QLabel(this);
    imgCancel->setPixmap(ButtonFace(QStringLiteral("取消")));
    imgCancel->setCursor(Qt::PointingHandCursor);
    imgCancel->setGeometry(168, 112, kButtonWidth, kButtonHeight);
    imgCancel->installEventFilter(this);

    // Translucent, as on the platforms that could show it.
    setWindowOpacity(kOpacity);
}

bool FrmOtherExit::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts as a click; presses and other buttons fall through to the
    // base filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (watched == imgOK)
                imgOK_Click();
            else if (watched == imgCancel)
                imgCancel_Click();
            // The release is consumed even when it came from another watched object, so the label
            // never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmOtherExit::imgCancel_Click()
{
    Client &client = net_.client;
    // While a hand is running the click is ignored and the dialog stays up.
    if (client.table.Start_Game)
        return;
    // Records the cancel in the shared net state before the table view is restored and the dialog
    // hidden.
    client.net.OtherExitCancel = true;
    net_.hooks.view().restoreWindow();
    Unload();
}

void FrmOtherExit::imgOK_Click()
{
    Client &client = net_.client;
    if (client.table.Start_Game)
        return;
    // Client state, hand data and the table are reset before the window hides, so the lobby lookup
    // below starts from an idle client.
    client.table.BackToIdle = false;
    ResetClient(net_);
    ResetHandData2(net_);
    net_.hooks.ClearTable();
    Unload();
    // With no lobby window to return to, the program ends with code 0 instead.
    if (FindLobbyWindow(net_).isNull()) {
        platform::EndProgram(0);
        return;
    }
    // The table's main window is minimised first, then the lobby window is brought back.
    net_.hooks.MinimizeMainWindow();
    RestoreLobbyWindow(net_);
}

void FrmOtherExit::Unload()
{
    // The widget is kept; OtherExitDialog hands back this same instance next time.
    loaded_ = false;
    hide();
}

FrmOtherExit &OtherExitDialog(NetContext &net)
{
    // Created lazily and owned by the context through its unique_ptr, so every caller shares one
    // window.
    if (!net.frmOtherExit)
        net.frmOtherExit = std::make_unique<FrmOtherExit>(net);
    return *net.frmOtherExit;
}

void ShowOtherExit(NetContext &net, const QRect &tableWindow)
{
    FrmOtherExit &w = OtherExitDialog(net);
    w.markLoaded();
    // An invalid rectangle, such as a default QRect, leaves the window where it was. Example: left
    // 100 and width 800 give x = 100 + (800 - 319) / 2 = 340 with integer division.
    if (tableWindow.isValid())
        w.move(tableWindow.left() + (tableWindow.width() - w.width()) / 2,
               tableWindow.top() + (tableWindow.height() - w.height()) / 2);
    // show, not a modal loop, so the caller returns at once; raise puts it above its siblings.
    w.show();
    w.raise();
}

} // namespace quorvane::net
