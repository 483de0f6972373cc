// The prize ranking shows every column of its rows whole inside the panel, on a small
// screen as on a large one: the winners come from the stand-in table's own record, through
// the socket and the main tick, and the panel is opened with its button.
#include "app_fixture.h"

#include "service_records.h"
#include "shop/panels.h"
#include "shop/table_shop_view.h"

#include <QDateTime>

namespace quorvane::app::testing {
namespace {

class PrizeRanking : public AppTest, public ::testing::WithParamInterface<QSize>
{
public:
    PrizeRanking() : AppTest(GetParam()) {}
};

// The columns of ink of the panel's rows, as [first, last] x ranges: runs of x where a row
// draws, split where at least `gap` columns in a row draw nothing.
std::vector<std::pair<int, int>> InkColumns(const QImage &rows, const QImage &bare, int gap)
{
    std::vector<std::pair<int, int>> out;
    int blank = gap;
    for (int x = 0; x < rows.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < rows.height() && !ink; ++y)
            ink = rows.pixel(x, y) != bare.pixel(x, y);
        if (!ink) {
            ++blank;
            continue;
        }
        if (blank >= gap || out.empty())
            out.push_back({x, x});
        out.back().second = x;
        blank = 0;
    }
    return out;
}

TEST_P(PrizeRanking, EveryColumnOfTheRowsShowsWholeInsideThePanel)
{
    auto *view = dynamic_cast<shop::TableShopView *>(&shop.view());
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->bt_prizesort, Qt::LeftButton);
    ASSERT_TRUE(view->Pic_prizesort->isVisible());
    const QImage bare = view->Pic_prizesort->grab().toImage();

    // The ranking as the stand-in table sends it.
    const int32_t now = int32_t(QDateTime::currentSecsSinceEpoch() - 8 * 3600);
    std::vector<server::PrizeWinnerEntry> winners;
    const char *names[] = {"电脑一号", "电脑二号", "电脑三号"};
    for (int k = 0; k < 3; ++k) {
        server::PrizeWinnerEntry w;
        w.id = 30 - k;
        w.player = QString::fromUtf8(names[k]);
        w.time = now - 600 * (k + 1);
        w.room = QStringLiteral("新手房 1");
        w.tickets = int16_t(5 + k);
        w.gold = 8000 - 2000 * k;
        w.items = {{3, uint32_t(10 - 3 * k)}};
        w.kind = k == 0 ? 1 : 255;
        winners.push_back(w);
    }
    receive(server::PrizeListRecord(winners));
    ASSERT_EQ(client->shop.WinnerList[1].ID, 30);
    const QImage rows = view->Pic_prizesort->grab().toImage();

    // Six columns: time, room, player, tickets, goods, gold; none runs into the frame.
    const double scale = double(view->Pic_prizesort->width()) / shop::kPrizeSortSize.width();
    const auto columns = InkColumns(rows, bare, int(12 * scale));
    ASSERT_EQ(columns.size(), 6u);
    const int frame = 4;
    EXPECT_GE(columns.front().first, frame);
    EXPECT_LE(columns.back().second, rows.width() - 1 - frame);
    // Each column lies around its place on the full-size panel, scaled.
    for (size_t c = 0; c < columns.size(); ++c) {
        const double centre = (columns[c].first + columns[c].second) / 2.0;
        EXPECT_NEAR(centre, shop::kPrizeColumns[c] * scale, 3) << "column " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PrizeRanking, kLayoutSizes, WidthName);

} // namespace
} // namespace quorvane::app::testing
