// The table's two web panels in the program's set-up, with the real browser: the login
// answer's page completes into Bird's frame, an unreachable page hides its panel.
#include "app_fixture.h"

#include "media/web_panel.h"
#include "net/main_tick.h"
#include "net/table_view.h"
#include "support/page_server.h"
#include "table/table_window_view.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

class WebPanels : public AppTest
{
public:
    WebPanels() { form->show(); }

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

} // namespace
} // namespace quorvane::app::testing
