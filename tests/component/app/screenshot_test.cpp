// The table as a person sees it, per screen size: the window is rendered offscreen and a
// few pixels are checked where the layout puts the frame, the seats, the buttons and the
// walls.
#include "unit/startup/link_fixture.h"

#include "app/program.h"
#include "core/client.h"
#include "core/waits.h"
#include "media/controls/inode_pic.h"
#include "platform/app_env.h"
#include "table/main_form.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

const QString kLobby = QStringLiteral("Shot Lobby");

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

class Screenshot : public ::testing::TestWithParam<QSize>
{
public:
    Screenshot()
    {
        platform::ScopedCommandLine line(
            QStringLiteral("alice$secret$127.0.0.8$6000$Room 1$0$$0$$$1$") + kLobby +
            QStringLiteral("$My Table$0$0$3$") + dir.path() + QStringLiteral("$"));
        platform::ScopedScreenSize screen(GetParam());
        // The site's goods catalogue, as the lobby keeps it.
        QDir().mkpath(dir.filePath(QStringLiteral("site3")));
        QFile catalogue(dir.filePath(QStringLiteral("site3/iteminfo.xml")));
        if (catalogue.open(QIODevice::WriteOnly))
            catalogue.write(
                "<goods><download res=\"http://127.0.0.1:9/goods/\"/><item n=\"1\"><i1 id=\"3\" "
                "na=\"smoke\" des=\"\" un=\"\" "
                "sid1=\"smoke\" qlt=\"1\" exchange=\"0\" price3=\"200\"/></item></goods>");
        catalogue.close();
        program = BuildProgram();
        program->window->Form_Load();
    }

    table::MainForm &form() { return *program->window; }

    // The window as drawn, and the table background alone, in window pixels.
    QImage shot() { return form().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRgb felt(QPoint windowPos)
    {
        const QPoint at = windowPos - form().Pic1->pos();
        return form().Pic1->pixmap().toImage().pixel(at);
    }
    // The centre of a control of the table, in window pixels.
    QPoint centre(QWidget *w) { return w->mapTo(&form(), w->rect().center()); }

    // Something of its own is drawn over the control's place: somewhere on a grid across it
    // the window differs clearly from the bare table.
    void expectDrawn(const QImage &image, QWidget *w, const char *name)
    {
        EXPECT_FALSE(w->isHidden()) << name;
        const QRect r(w->mapTo(&form(), QPoint(0, 0)), w->size());
        int most = 0;
        for (int i = 1; i < 6; ++i) {
            for (int j = 1; j < 6; ++j) {
                const QPoint at(r.left() + r.width() * i / 6, r.top() + r.height() * j / 6);
                most = std::max(most, Distance(image.pixel(at), felt(at)));
            }
        }
        EXPECT_GT(most, 30) << name << " at " << r.x() << "," << r.y();
    }

    QTemporaryDir dir;
    platform::ScopedProgramFolder folder{dir.path()};
    net::testing::TestLobby lobby{kLobby};
    platform::ScopedSocketFactory sockets{[] {
        return std::make_unique<platform::FakeSocketControl>();
    }};
    ScopedPauses pauses{Pauses{[](float) {},
                               [](float) {
                               }}};
    platform::ScopedEndCatcher ended;
    platform::MessageBoxCapture boxes;
    std::unique_ptr<Program> program;
};

TEST_P(Screenshot, TheTableShowsItsSeatsButtonsAndWalls)
{
    table::MainForm &f = form();
    ASSERT_FALSE(ended.ended());
    const QSize screen = GetParam();
    const bool framed = screen.width() > 1024 && screen.height() > 768;

    f.net().hooks.ClearTable();
    f.net().hooks.DealAnimation();
    const QImage image = shot();

    // The frame: painted wood around the table on a large screen, none on the others.
    if (framed) {
        EXPECT_EQ(f.Pic1->pos(), QPoint(8, 20));
        const QRgb band = image.pixel(f.width() / 2, 10);
        EXPECT_GT(qRed(band), qGreen(band)) << "the title band is wood";
        EXPECT_GT(Distance(image.pixel(3, f.height() / 2), image.pixel(f.width() / 2, 10)), 0);
    } else {
        EXPECT_EQ(f.Pic1->pos(), QPoint(0, 0));
        EXPECT_EQ(f.size(), screen);
    }

    // The seats along the top and the own seat.
    for (int s = 0; s < 4; ++s)
        expectDrawn(image, f.Tou[size_t(s)], "Tou");
    // The table buttons, their faces readable at their size.
    for (int i : {0, 2, 8})
        expectDrawn(image, f.AnNiu[size_t(i)], "AnNiu");
    const QRgb wood = image.pixel(centre(f.AnNiu[3]) + QPoint(0, f.AnNiu[3]->height() / 3));
    EXPECT_GT(qRed(wood), qBlue(wood) + 30) << "the button is wood, not the felt";
    // The walls: the first stack of each, on top of the cloth.
    for (int w = 0; w < 4; ++w)
        expectDrawn(image, f.MJ_Image[size_t(30 * w)], "wall");
    // The room label's strip and the message lists in their places.
    expectDrawn(image, f.imgLocation, "imgLocation");
    EXPECT_FALSE(f.Sysmsg[0]->geometry().intersects(f.Sysmsg[1]->geometry()));
    // No table button overlaps another or the location strip.
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j)
            EXPECT_FALSE(f.AnNiu[size_t(i)]->geometry().intersects(f.AnNiu[size_t(j)]->geometry()))
                << i << " " << j;
        EXPECT_FALSE(f.AnNiu[size_t(i)]->geometry().intersects(f.imgLocation->geometry())) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, Screenshot,
                         ::testing::Values(QSize(1280, 1024), QSize(1024, 768), QSize(800, 600)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return QStringLiteral("s%1x%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

} // namespace
} // namespace quorvane
