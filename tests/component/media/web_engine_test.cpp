#include "core/client.h"
#include "media/web_panel.h"
#include "support/page_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;

using quorvane::testing::PageServer;

// The real browser, from the engine plug-in: made on the first navigation, it loads a page
// from a local server and draws it.
TEST(WebEngine, LoadsAPageIntoTheFirstPanel)
{
    PageServer server;
    ASSERT_TRUE(server.isListening());
    auto client = std::make_unique<Client>();
    QWidget table;
    table.resize(1024, 768);
    auto *bird = new QWidget(&table);
    bird->setGeometry(936, 680, 82, 80);
    auto *panel = new media::WebPanel(&table);
    panel->resize(82, 80);
    panel->hide();
    media::ConnectWebPanels(*client, panel, nullptr, bird);
    table.show();
    bool done = false;
    QObject::connect(panel, &media::WebPanel::DocumentComplete, [&] { done = true; });
    panel->Navigate(server.url("/panel"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(938, 682));
    EXPECT_EQ(client->media.M_Dom.toString(), server.url("/panel"));
    // The page's red shows in the panel once the engine has drawn it.
    const auto red = [&] {
        const QImage shot = panel->grab().toImage();
        return !shot.isNull() && shot.pixelColor(60, 60) == QColor(0xd0, 0x20, 0x20);
    };
    EXPECT_TRUE(QTest::qWaitFor(red, 10000))
        << panel->grab().toImage().pixelColor(60, 60).name().toStdString();
}
