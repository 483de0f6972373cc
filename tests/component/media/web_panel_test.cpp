/*
 * Tests WebPanel with a factory that makes NullWebPanelBackend, so no real browser is created.
 * Each panel's backend records navigations and lets the test finish loads itself. The fixture
 * builds a 1024x768 table with a Bird frame and two hidden panels wired by ConnectWebPanels, and
 * Open repeats the caller's navigate, raise and show. The tests cover creating the backend on
 * first use, refusing non-web addresses, what finished and failed loads do to each panel and the
 * client's media state, and removing context menus.
 */
#include "core/client.h"
#include "media/web_panel.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quorvane;
using media::NullWebPanelBackend;
using media::WebPanel;

namespace {

// The table window's part: a surface with the frame picture Bird and the two panels.
class WebPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before any navigation, since a panel makes its backend on the first one.
        // TearDown clears it so later tests do not inherit it.
        WebPanel::SetBackendFactory([] { return std::make_unique<NullWebPanelBackend>(); });
        client = std::make_unique<Client>();
        table = std::make_unique<QWidget>();
        table->resize(1024, 768);
        bird = new QWidget(table.get());
        bird->setGeometry(936, 680, 82, 80);
        one = new WebPanel(table.get());
        two = new WebPanel(table.get());
        one->hide();
        two->hide();
        media::ConnectWebPanels(*client, one, two, bird);
        table->show();
    }
    void TearDown() override { WebPanel::SetBackendFactory(nullptr); }

    static NullWebPanelBackend *Backend(WebPanel *panel)
    {
        // The static_cast holds only because SetUp's factory made the backend.
        return static_cast<NullWebPanelBackend *>(panel->backend());
    }

    // The login answer's steps: navigate, bring to the front, show.
    void Open(WebPanel *panel, const QString &address)
    {
        panel->Navigate(address);
        panel->raise();
        panel->show();
        // Runs queued events so work that Navigate posts takes effect before the checks.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Client> client;
    std::unique_ptr<QWidget> table;
    QWidget *bird = nullptr;
    WebPanel *one = nullptr;
    WebPanel *two = nullptr;
};

} // namespace

TEST_F(WebPanelTest, TheBrowserIsMadeOnTheFirstNavigation)
{
    EXPECT_EQ(one->backend(), nullptr);
    EXPECT_EQ(two->backend(), nullptr);
    Open(one, QStringLiteral("http://games.example/panel"));
    ASSERT_NE(one->backend(), nullptr);
    EXPECT_EQ(two->backend(), nullptr);
    EXPECT_EQ(Backend(one)->navigations,
              QList<QUrl>{QUrl(QStringLiteral("http://games.example/panel"))});
    EXPECT_EQ(one->backend()->view()->parentWidget(), one);
}

TEST_F(WebPanelTest, OnlyWebAddressesAreLoaded)
{
    const char *refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://host/x",
                             "about:blank",
                             "http://",
                             "not an address",
                             ""};
    for (const char *address : refused) {
        auto panel = std::make_unique<WebPanel>();
        bool error = false;
        QObject::connect(panel.get(), &WebPanel::NavigateError, [&] { error = true; });
        panel->Navigate(QString::fromLatin1(address));
        // The error is posted, not emitted inside Navigate, so the caller can show the panel
        // first.
        EXPECT_FALSE(error) << address; // reported after the caller has shown the panel
        QCoreApplication::processEvents();
        EXPECT_TRUE(error) << address;
        EXPECT_EQ(panel->backend(), nullptr) << address;
    }
    // Scheme and host match in any case, and an explicit port is accepted.
    for (const char *address : {"https://games.example/ad.gamead", "HTTP://Games.Example:8080/x"})
        EXPECT_TRUE(media::IsWebAddress(QUrl(QString::fromLatin1(address)))) << address;
}

TEST_F(WebPanelTest, ACompletedPageShowsTheFirstPanelInTheBirdFrame)
{
    // Hidden and moved to 0,0 first, so the finished load itself must show the panel and place it
    // at Bird's corner plus 2,2: 936,680 becomes 938,682.
    Open(one, QStringLiteral("http://games.example/panel"));
    one->hide();
    one->move(0, 0);
    Backend(one)->finishLoad(true);
    EXPECT_TRUE(one->isVisible());
    EXPECT_EQ(one->pos(), QPoint(938, 682));
    // As the last child, the panel is at the top of the stacking order.
    EXPECT_EQ(table->children().last(), one); // in front
    EXPECT_EQ(client->media.M_Dom, QUrl(QStringLiteral("http://games.example/panel")));
    EXPECT_TRUE(client->media.M_Dom2.isEmpty());
}

TEST_F(WebPanelTest, AfterANavigationErrorTheFirstPanelStaysHidden)
{
    Open(one, QStringLiteral("http://games.example/panel"));
    Backend(one)->finishLoad(false);
    EXPECT_FALSE(one->isVisible());
    EXPECT_TRUE(client->media.WebPanelError);
    // After an error, a later successful load still does not show the first panel, because the
    // error is not cleared.
    Open(one, QStringLiteral("http://games.example/other"));
    one->hide();
    Backend(one)->finishLoad(true);
    EXPECT_FALSE(one->isVisible());
}

TEST_F(WebPanelTest, ARefusedAddressHidesTheFirstPanelForGood)
{
    Open(one, QStringLiteral("file:///tmp/page.html"));
    EXPECT_FALSE(one->isVisible());
    EXPECT_TRUE(client->media.WebPanelError);
    EXPECT_EQ(one->backend(), nullptr);
}

// A failure hides the second panel without setting WebPanelError, and the next successful load
// shows it again.
TEST_F(WebPanelTest, TheSecondPanelHidesOnlyUntilItShowsAgain)
{
    client->media.GameAdUrl = QStringLiteral("http://games.example/panel.gamead");
    Open(two, client->media.GameAdUrl);
    Backend(two)->finishLoad(false);
    EXPECT_FALSE(two->isVisible());
    EXPECT_FALSE(client->media.WebPanelError);
    Open(two, client->media.GameAdUrl);
    Backend(two)->finishLoad(true);
    EXPECT_TRUE(two->isVisible());
    EXPECT_EQ(client->media.M_Dom2, QUrl(client->media.GameAdUrl));
}

TEST_F(WebPanelTest, PagesHaveNoContextMenu)
{
    EXPECT_FALSE(media::M_Dom_oncontextmenu());
    EXPECT_FALSE(media::M_Dom2_oncontextmenu());
    for (WebPanel *panel : {one, two}) {
        Open(panel, QStringLiteral("http://games.example/a"));
        QWidget *view = panel->backend()->view();
        EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
        // Restores a default menu policy so the next finished load must remove it again.
        view->setContextMenuPolicy(Qt::DefaultContextMenu); // as a new document would
        Open(panel, QStringLiteral("http://games.example/b"));
        Backend(panel)->finishLoad(true);
        EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_EQ(panel->contextMenuPolicy(), Qt::NoContextMenu);
    }
}
