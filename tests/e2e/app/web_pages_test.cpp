// The shop's web pages on a machine with no web browser: the player opens the member page
// from the jade exchange window and from a VIP's card, and the exchange page. Each page that
// cannot open is named in one line, and the credential, which the member page's address
// carries, shows in none of the client's output.
#include "e2e/app/program_fixture.h"
#include "e2e/server/table_process.h"
#include "support/browser_path.h"
#include "support/output_capture.h"

#include "app/program.h"
#include "core/client.h"
#include "platform/app_env.h"
#include "table/main_form.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvane {
namespace {

using namespace quorvane::testing;

void Click(QWidget *w)
{
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

using WebPagesE2E = ProgramE2E;

TEST_F(WebPagesE2E, WithoutABrowserEachPageIsNamedAndTheCredentialPrintedNowhere)
{
    TableProcess table({QStringLiteral("--seed"), QStringLiteral("6"), QStringLiteral("--hands"),
                        QStringLiteral("1")});
    ASSERT_NE(table.port(), 0);
    LobbyLaunch launch;
    ASSERT_TRUE(
        launch.start(table.port(), QStringLiteral("Pages Lobby"), QStringLiteral("Quorvane")));
    ASSERT_TRUE(launch.waitForFiles(
        {QStringLiteral("rule.ini"), QStringLiteral("chat.ini"), QStringLiteral("jadetask.xml")}));
    platform::ScopedProgramFolder folder(launch.dir.path());
    platform::ScopedCommandLine commandLine(launch.line);
    platform::ScopedScreenSize screen({1024, 768});

    // No program at all on the path.
    const QTemporaryDir empty;
    const ScopedBrowserPath noBrowser(empty.path());
    OutputCapture output;
    const std::unique_ptr<Program> program = BuildProgram();
    table::MainForm &window = *program->window;
    window.Form_Load();

    // Seated with the computer players, one of them a VIP with its badge.
    int vipSeat = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (int s = 1; s < 4; ++s)
                if (program->client->net.Detail[size_t(s)].vip > 0 && window.img_vip[size_t(s)] &&
                    window.img_vip[size_t(s)]->isVisible())
                    vipSeat = s;
            return vipSeat > 0;
        },
        30000));

    // 开通会员 and the exchange page in the jade exchange window, 开通会员 on the VIP's card.
    Click(window.findChild<QLabel *>(QStringLiteral("ImgJadeExch")));
    QWidget *exchange = TopLevel(QStringLiteral("exchangeFrm"));
    ASSERT_TRUE(exchange && exchange->isVisible());
    Click(exchange->findChild<QWidget *>(QStringLiteral("ImgOpenvip")));
    Click(exchange->findChild<QWidget *>(QStringLiteral("exchange")));
    Click(window.img_vip[size_t(vipSeat)]);
    QWidget *vip = TopLevel(QStringLiteral("FrmVip"));
    ASSERT_TRUE(vip && vip->isVisible());
    Click(vip->findChild<QWidget *>(QStringLiteral("ImgOpenvip")));

    const QByteArray said = "quorvane: no web browser could open the page ";
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.text().count(said) >= 3; }, 10000));
    QTest::qWait(500);
    output.restore();
    const QByteArray text = output.text();
    EXPECT_EQ(text.count(said + "member.php\n"), 2) << text.toStdString();
    EXPECT_EQ(text.count(said + "duihuan\n"), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("secret")) << text.toStdString();
    EXPECT_FALSE(table.lines().join('\n').contains(QStringLiteral("secret")));
    EXPECT_FALSE(ended.ended());
    launch.lobby->stop();
}

} // namespace
} // namespace quorvane
