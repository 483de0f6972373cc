// The table window's frame on the real window: the skin painted around the table, the
// minimise and close buttons and the drag bar, driven with the mouse.
#include "app_fixture.h"

#include "media/picture_resources.h"
#include "table/rule_dialog.h"
#include "table/table_dialogs.h"
#include "table/table_pictures.h"
#include "table/window_shell.h"

#include <QLabel>

using namespace quorvane;
using namespace quorvane::app::testing;

namespace {

QImage Skin()
{
    return media::LoadGifResPicture(table::kSkinPicture, QStringLiteral("GIF"))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRgb At(const QImage &img, int x, int y)
{
    return img.pixel(x, y) & 0xffffff;
}

QPoint Centre(const QWidget *w)
{
    return w->rect().center();
}

bool Shows(const QLabel *label, const QLabel *face)
{
    return label->pixmap().cacheKey() == face->pixmap().cacheKey();
}

// The pointer enters the window before a test moves it: the first move from outside only
// enters the window.
void EnterWindow(QWidget *window)
{
    QTest::mouseMove(window, QPoint(2, 300));
}

class WindowShellTest : public AppTest
{
public:
    WindowShellTest() { EnterWindow(form.get()); }
    table::TableDialogs &dialogs() { return form->dialogs(); }
    QLabel *close() { return form->ImgClose[0]; }
    QLabel *minimise() { return form->ImgMin[0]; }
};

TEST_F(WindowShellTest, TheSkinFramesTheTableAndTheButtonsSitInTheTitleBand)
{
    ASSERT_EQ(form->size(), QSize(1040, 796));
    EXPECT_EQ(form->Pic1->geometry(), QRect(8, 20, 1024, 768));
    // Twips to pixels: close 310 twips short of the right edge, minimise 270 further left.
    EXPECT_EQ(close()->geometry(), QRect(1019, 2, 16, 16));
    EXPECT_EQ(minimise()->geometry(), QRect(1001, 2, 16, 16));
    EXPECT_EQ(form->LbMove->geometry(), QRect(19, 0, 982, 19));
    EXPECT_EQ(form->lcaption->pos(), QPoint(20, 2));
    EXPECT_EQ(form->lcaption->text(), QStringLiteral("Quorvane"));
    EXPECT_EQ(form->ImgIcon->geometry(), QRect(3, 3, 16, 16));
    EXPECT_TRUE(Shows(close(), form->ImgClose[1]));
    EXPECT_TRUE(Shows(minimise(), form->ImgMin[1]));
    // The player reaches the buttons and the drag bar.
    EXPECT_EQ(form->childAt(close()->geometry().center()), close());
    EXPECT_EQ(form->childAt(minimise()->geometry().center()), minimise());
    EXPECT_EQ(form->childAt(500, 10), form->LbMove);

    // Corners copied, edges stretched: the window's pixels are the skin's.
    const QImage skin = Skin();
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    struct Probe
    {
        QPoint window, skin;
    };
    const Probe probes[] = {
        {{1, 1}, {1, 1}},         {{1038, 12}, {44, 12}}, {{2, 400}, {2, 100}},
        {{1036, 400}, {42, 100}}, {{1, 793}, {1, 217}},   {{600, 792}, {12, 216}},
        {{1039, 795}, {45, 219}}, {{700, 4}, {12, 4}},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(At(shot, p.window.x(), p.window.y()), At(skin, p.skin.x(), p.skin.y()))
            << p.window.x() << "," << p.window.y();
}

// Painting the frame again at the same size gives what painting it afresh gives, whatever
// the window's background has become in between; a new size gets a frame of its own.
TEST_F(WindowShellTest, RepaintingTheFrameAtOneSizeMatchesAFreshPaint)
{
    table::WindowShell &shell = form->shell();
    const QSize size = form->size(), other(size.width() - 40, size.height() - 30);
    auto withBackground = [this](QColor c) {
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, c);
        form->setPalette(pal);
    };
    auto paintAt = [&](QSize s) {
        form->resize(s);
        shell.PaintSkin();
        return shell.painted().toImage();
    };

    // Afresh: from another size, on a red background.
    paintAt(other);
    withBackground(Qt::red);
    const QImage fresh = paintAt(size);
    ASSERT_EQ(fresh.size(), size);
    // Again at the same size, first on the frame's own background, then on red once more.
    const QColor frameBackground = form->palette().color(QPalette::Window);
    const QImage onFrame = paintAt(size);
    withBackground(Qt::red);
    EXPECT_EQ(paintAt(size), fresh);
    // The frame painted afresh on the background the repaint saw.
    paintAt(other);
    withBackground(frameBackground);
    EXPECT_EQ(paintAt(size), onFrame);
    EXPECT_EQ(paintAt(other).size(), other);
}

// Start-up gives the hidden window its height, then its width, painting the frame after each:
// the frame is composed once, when the window shows, at the size it shows at; its controls
// are placed at once.
TEST(WindowShellBeforeShowing, TheFrameIsComposedWhenTheWindowShows)
{
    platform::ScopedEndCatcher ended;
    auto client = std::make_unique<Client>();
    table::MainForm form(*client);
    form.resize(640, 796);
    form.shell().PaintSkin();
    form.resize(1040, 796);
    form.shell().PaintSkin();
    EXPECT_TRUE(form.palette().brush(QPalette::Window).texture().isNull());
    EXPECT_EQ(form.ImgClose[0]->pos(), QPoint(1019, 2));

    form.show();
    const QPixmap frame = form.palette().brush(QPalette::Window).texture();
    ASSERT_EQ(frame.size(), QSize(1040, 796));
    EXPECT_EQ(form.shell().painted().cacheKey(), frame.cacheKey());
    const QImage shot = frame.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(At(shot, 1038, 12), At(Skin(), 44, 12));
    EXPECT_EQ(At(shot, 600, 792), At(Skin(), 12, 216));
}

TEST_F(WindowShellTest, ButtonPicturesFollowTheMouseAndShareOneFlag)
{
    TableState &t = client->table;
    QTest::mouseMove(close(), Centre(close()));
    EXPECT_TRUE(Shows(close(), form->ImgClose[2]));
    EXPECT_FALSE(t.ButtonsNormal);
    // Straight onto the other button: the flag is down already, so nothing changes.
    QTest::mouseMove(minimise(), Centre(minimise()));
    EXPECT_TRUE(Shows(close(), form->ImgClose[2]));
    EXPECT_TRUE(Shows(minimise(), form->ImgMin[1]));
    // The drag bar puts both back.
    QTest::mouseMove(form->LbMove, QPoint(300, 8));
    EXPECT_TRUE(t.ButtonsNormal);
    EXPECT_TRUE(Shows(close(), form->ImgClose[1]));

    QTest::mouseMove(minimise(), Centre(minimise()));
    EXPECT_TRUE(Shows(minimise(), form->ImgMin[2]));
    // So does the bare frame; a move the table lets through does not count as the frame's.
    QTest::mouseMove(form->Pic1, QPoint(500, 300));
    EXPECT_FALSE(t.ButtonsNormal);
    QTest::mouseMove(form.get(), QPoint(3, 400));
    EXPECT_TRUE(t.ButtonsNormal);
    EXPECT_TRUE(Shows(minimise(), form->ImgMin[1]));

    // Pressed, then hover again on release.
    QTest::mousePress(close(), Qt::LeftButton, {}, Centre(close()));
    EXPECT_TRUE(Shows(close(), form->ImgClose[3]));
    QTest::mouseRelease(close(), Qt::LeftButton, {}, Centre(close()));
    EXPECT_TRUE(Shows(close(), form->ImgClose[2]));
}

TEST_F(WindowShellTest, CloseOpensTheExitDialogLikeTheExitButton)
{
    ASSERT_FALSE(dialogs().exitLoaded());
    dialogs().toggleRule();
    QTest::mouseClick(close(), Qt::LeftButton, {}, Centre(close()));
    ASSERT_TRUE(dialogs().exitVisible());
    // As the exit button does: the rules are put away, the program keeps running.
    EXPECT_FALSE(dialogs().dialogVisible(QStringLiteral("rule")));
    EXPECT_FALSE(ended.ended());
    // A second click closes it again.
    QTest::mouseClick(close(), Qt::LeftButton, {}, Centre(close()));
    EXPECT_FALSE(dialogs().exitVisible());
    // A press that is released off the button is no click.
    QTest::mousePress(close(), Qt::LeftButton, {}, Centre(close()));
    QTest::mouseRelease(close(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(dialogs().exitVisible());
}

TEST_F(WindowShellTest, MinimisingPutsTheBubblesAwayAndStopsTheSoundShowingMinimisesTheLobby)
{
    auto bubbles = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->windowTitle() == QLatin1String("speakbox") && w->isVisible();
        return n;
    };
    net().hooks.ShowPhraseBubble(1, QStringLiteral("快点吧"));
    ASSERT_EQ(bubbles(), 1);
    const int effect = sound->effectBuffer();
    ASSERT_TRUE(effect > 0 && sound->isPlaying(effect));
    lobby.clear();
    QTest::mouseClick(minimise(), Qt::LeftButton, {}, Centre(minimise()));
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(bubbles(), 0);
    EXPECT_FALSE(sound->isPlaying(effect));
    EXPECT_FALSE(lobby.messages().contains(net::testing::kMinimize));

    form->showNormal();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(lobby.messages().contains(net::testing::kMinimize));
    // The sound is not started again.
    EXPECT_FALSE(sound->isPlaying(effect));
}

TEST_F(WindowShellTest, DraggingTheBarMovesTheWindowAndRecentresTheOpenDialogs)
{
    table::TableDialogs &d = dialogs();
    d.toggleScore();
    ASSERT_TRUE(d.dialogVisible(QStringLiteral("Score")));
    d.toggleExit(table::ExitOpener::Button);
    d.toggleRule();
    ASSERT_TRUE(d.dialogVisible(QStringLiteral("rule")));
    ASSERT_TRUE(d.exitVisible());
    const QPoint start = form->pos();

    // Any button but the left one does nothing.
    QTest::mousePress(form->LbMove, Qt::RightButton, {}, QPoint(100, 10));
    QTest::mouseMove(form->LbMove, QPoint(150, 40));
    QTest::mouseRelease(form->LbMove, Qt::RightButton, {}, QPoint(150, 40));
    EXPECT_EQ(form->pos(), start);
    EXPECT_TRUE(d.dialogVisible(QStringLiteral("Score")));

    // The press puts the dialogs away; a click moves nothing.
    QTest::mousePress(form->LbMove, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(d.dialogVisible(QStringLiteral("Score")));
    EXPECT_FALSE(form->shell().dragging());
    QTest::mouseRelease(form->LbMove, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(form->pos(), start);

    QTest::mousePress(form->LbMove, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(form->LbMove, QPoint(150, 40));
    EXPECT_TRUE(form->shell().dragging());
    QTest::mouseRelease(form->LbMove, Qt::LeftButton, {}, QPoint(150, 40));
    EXPECT_FALSE(form->shell().dragging());
    EXPECT_EQ(form->pos(), start + QPoint(50, 30));

    // The rules one twip row (a pixel) below the centre, the exit dialog on it.
    const QRect main = form->frameGeometry();
    const QWidget &rule = d.rule();
    const QWidget &exit = d.exitDialog();
    EXPECT_EQ(rule.pos(), QPoint(main.left() + (main.width() - rule.width()) / 2,
                                 main.top() + (main.height() - rule.height()) / 2 + 1));
    EXPECT_EQ(exit.pos(), QPoint(main.left() + (main.width() - exit.width()) / 2,
                                 main.top() + (main.height() - exit.height()) / 2));
}

// Screens where the frame is not painted, or painted where the table covers its title band.
struct Screen
{
    QSize size;
    bool painted;
};

class SmallerScreens : public AppTest, public ::testing::WithParamInterface<Screen>
{
public:
    SmallerScreens() : AppTest(GetParam().size) {}
};

TEST_P(SmallerScreens, TheWindowButtonsCannotBeReached)
{
    EXPECT_EQ(form->shell().painted().isNull(), !GetParam().painted);
    for (QWidget *w :
         {static_cast<QWidget *>(form->ImgClose[0]), static_cast<QWidget *>(form->ImgMin[0]),
          static_cast<QWidget *>(form->LbMove)}) {
        const QPoint at = w->geometry().center();
        if (!form->rect().contains(at))
            continue; // off the window altogether
        QWidget *under = form->childAt(at);
        EXPECT_TRUE(under == form->Pic1 || form->Pic1->isAncestorOf(under))
            << w->objectName().toStdString() << " under "
            << (under ? under->objectName().toStdString() : "none") << " at " << at.x() << ","
            << at.y();
    }
    EXPECT_EQ(form->Pic1->pos().y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallerScreens,
                         ::testing::Values(Screen{{1024, 768}, false}, Screen{{800, 600}, false},
                                           Screen{{1280, 720}, true}));

} // namespace
