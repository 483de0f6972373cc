// The table's two web panels in the program's set-up, with the real browser: the login
// answer's page completes into Bird's frame, an unreachable page hides its panel.
#include "app_fixture.h"

#include "media/web_panel.h"
#include "net/main_tick.h"
#include "net/table_view.h"
#include "support/page_server.h"
#include "table/table_window_view.h"
#include "table_http.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

class WebPanels : public AppTest
{
public:
    explicit WebPanels(QSize screen = {1280, 1024}) : AppTest(screen) { form->show(); }

    // The server's login answer, admitted, naming the panel's page.
    void loginAnswer(const QString &url)
    {
        GameMsg m;
        m.setCmd(cmd::CMD_LOGIN);
        m.b[15] = 1;
        const QByteArray bytes = url.toLatin1();
        std::copy(bytes.begin(), bytes.end(), m.b.begin() + 16);
        socket->deliver(QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size())));
        for (int i = 0; i < 4; ++i)
            net::TimerBong_Timer(net());
    }
    // Waits for the panel's next page to end, completed or failed.
    bool loaded(media::WebPanel *panel)
    {
        bool done = false;
        const auto a =
            QObject::connect(panel, &media::WebPanel::DocumentComplete, [&done] { done = true; });
        const auto b =
            QObject::connect(panel, &media::WebPanel::NavigateError, [&done] { done = true; });
        const bool ok = QTest::qWaitFor([&done] { return done; }, 30000);
        QObject::disconnect(a);
        QObject::disconnect(b);
        return ok;
    }
    QPoint birdCorner() const { return form->Bird->pos() + QPoint(2, 2); }

    // Nothing listens on port 1 of the loopback address.
    const QString unreachable = QStringLiteral("http://127.0.0.1:1/panel");
    quorvane::testing::PageServer pages;
};

TEST_F(WebPanels, TheFirstPanelComesIntoBirdsFrameAndGoesForGoodOnAnError)
{
    ASSERT_TRUE(pages.isListening());
    media::WebPanel *panel = form->WebBrowser1;
    loginAnswer(pages.url("/panel"));
    ASSERT_TRUE(panel->isVisible());
    // Hidden and moved away before the page completes: the completed page brings it back.
    panel->hide();
    panel->move(0, 0);
    ASSERT_TRUE(loaded(panel));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), birdCorner());
    EXPECT_EQ(client->media.M_Dom.toString(), pages.url("/panel"));
    EXPECT_FALSE(client->media.WebPanelError);

    loginAnswer(unreachable);
    ASSERT_TRUE(loaded(panel));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(client->media.WebPanelError);

    // A good page after the error leaves the panel hidden.
    loginAnswer(pages.url("/again"));
    panel->hide();
    ASSERT_TRUE(loaded(panel));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(client->media.M_Dom.toString(), pages.url("/again"));
}

TEST_F(WebPanels, AnErrorOnlyHidesTheSecondPanel)
{
    ASSERT_TRUE(pages.isListening());
    media::WebPanel *panel = form->WebBrowser2;
    net::TableView &view = form->view();
    view.navigate(net::Ctl::WebBrowser2, unreachable);
    view.setVisible(net::Ctl::WebBrowser2, 0, true);
    ASSERT_TRUE(loaded(panel));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(client->media.WebPanelError);

    view.navigate(net::Ctl::WebBrowser2, pages.url("/panel.gamead"));
    view.setVisible(net::Ctl::WebBrowser2, 0, true);
    ASSERT_TRUE(loaded(panel));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(client->media.M_Dom2.toString(), pages.url("/panel.gamead"));
}

// The stand-in table's two pages, served as the table serves them, in the panels the program
// lays out for each screen size.
class StandInPages : public WebPanels, public ::testing::WithParamInterface<QSize>
{
public:
    StandInPages() : WebPanels(GetParam())
    {
        const QByteArray html = "text/html; charset=utf-8";
        http.addFile(QStringLiteral("web/quorvane"), html, server::StandInWebPage(false));
        http.addFile(QStringLiteral("web/quorvane.gamead"), html, server::StandInWebPage(true));
    }

    // The rows and columns of a page's text in a panel's picture: bands of rows that hold
    // text, and the first and last column of any, the page's background being its corner.
    struct Ink
    {
        std::vector<std::pair<int, int>> lines;
        int first = -1, last = -1;
    };
    static Ink InkOf(const QImage &shot)
    {
        Ink ink;
        const QColor ground = shot.pixelColor(0, 0);
        const auto text = [&](int x, int y) {
            const QColor c = shot.pixelColor(x, y);
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) >
                   60;
        };
        bool inLine = false;
        for (int y = 0; y < shot.height(); ++y) {
            bool any = false;
            for (int x = 0; x < shot.width(); ++x) {
                if (!text(x, y))
                    continue;
                any = true;
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
            if (any && !inLine)
                ink.lines.push_back({y, y});
            if (any)
                ink.lines.back().second = y;
            inLine = any;
        }
        return ink;
    }
    // The panel's picture once the page has drawn its three lines, or the last one taken.
    static QImage Drawn(QWidget *panel)
    {
        QImage shot;
        // The caller's expectations say what a page that never drew whole shows.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                shot = panel->grab().toImage();
                return InkOf(shot).lines.size() == 3;
            },
            10000));
        return shot;
    }
    // Every line of the page shows whole: the three of them, none touching an edge.
    static void ExpectWhole(QWidget *panel, const char *which)
    {
        const QImage shot = Drawn(panel);
        const Ink ink = InkOf(shot);
        ASSERT_EQ(ink.lines.size(), 3u)
            << which << " in " << panel->width() << "x" << panel->height();
        EXPECT_GT(ink.lines.front().first, 0) << which;
        EXPECT_LT(ink.lines.back().second, shot.height() - 1) << which;
        EXPECT_GT(ink.first, 0) << which;
        EXPECT_LT(ink.last, shot.width() - 1) << which;
    }

    server::TableHttp http;
};

TEST_P(StandInPages, BothPagesShowWholeInTheirPanels)
{
    ASSERT_TRUE(http.listen());
    // The table's page, in Bird's frame.
    media::WebPanel *first = form->WebBrowser1;
    loginAnswer(http.url(QStringLiteral("web/quorvane")));
    ASSERT_TRUE(loaded(first));
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), form->Bird->size());
    ExpectWhole(first, "the table's page");

    // The seat-change show after a hand: the leave notice places its panel under the plate and
    // opens the page at once.
    client->table.HandPlayed = true;
    GameMsg m;
    m.setCmd(cmd::CMD_LEAVE);
    m.b[11] = 1;
    m.b[13] = 1;
    socket->deliver(QByteArray(reinterpret_cast<const char *>(m.data()), qsizetype(m.size())));
    for (int i = 0; i < 4; ++i)
        net::TimerBong_Timer(net());
    media::WebPanel *second = form->WebBrowser2;
    ASSERT_TRUE(loaded(second));
    ASSERT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(),
              QRect(form->ImgShuffle->x(), form->ImgShuffle->y() + form->ImgShuffle->height(),
                    form->ImgShuffle->width(), 2 * form->ImgShuffle->height()));
    ExpectWhole(second, "the seat-change page");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StandInPages, kLayoutSizes, WidthName);

} // namespace
} // namespace quorvane::app::testing
