// The table window's tile pictures as the hand layout draws on them.
#include "core/client.h"
#include "core/waits.h"
#include "media/picture_resources.h"
#include "table/main_form.h"
#include "table/table_window_view.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane {
namespace {

// Both Pauses callbacks ignore their float and return at once, and ScopedPauses keeps them in
// place for this test's scope.
TEST(TilePictures, TheDealShowsTheHandOnTheTable)
{
    ScopedPauses pauses(Pauses{[](float) {},
                               [](float) {
                               }});
    auto client = std::make_unique<Client>();
    table::MainForm form(*client);
    media::InitImageResourceIds(*client);
    // The reference dynamic_cast throws std::bad_cast if the hooks' view is not a TableWindowView,
    // so the test stops here rather than later.
    auto &view = dynamic_cast<table::TableWindowView &>(form.net().hooks.view());

    // Every face of the own view loads.
    for (int p = 144; p < 180; ++p) {
        const int id = PictureResourceId(client->media.TileResId[size_t(p)]);
        // Negative ids are skipped, so only faces that have a resource id must load into slot 0.
        if (id >= 0)
            EXPECT_TRUE(view.loadTilePicture(0, id)) << "picture " << p;
    }
    EXPECT_FALSE(view.loadTilePicture(120, 0));
    EXPECT_EQ(view.tileLabel(120), nullptr);

    HandState &hand = client->hand;
    const int origins[4][2] = {{19, 564}, {163, 192}, {842, 122}, {942, 560}};
    for (int s = 0; s < 4; ++s) {
        hand.custom[size_t(s)].HandLeft = int16_t(origins[s][0]);
        hand.custom[size_t(s)].HandTop = int16_t(origins[s][1]);
    }
    // Each slot uses four bytes of DealTiles: byte 0 gets 0x41 plus i mod 9 and byte 3 gets i+1,
    // so for i=10 index 40 is 0x42 and index 43 is 11.
    for (int i = 0; i < kHandSlots; ++i) {
        hand.DealTiles[size_t(4 * i)] = uint8_t(0x41 + i % 9);
        hand.DealTiles[size_t(4 * i + 3)] = uint8_t(i + 1);
    }
    hand.DWP = 0x87;
    hand.JiePai = 0x85;
    form.net().hooks.DealHands(hand.DealTiles, 1);

    for (int i = 0; i < kHandSlots; ++i) {
        // Each slot's ind names the label the deal used, and that label must exist, be shown,
        // carry a pixmap and sit on Pic1.
        const int img = hand.custom[0].slots[size_t(i)].ind;
        QLabel *label = view.tileLabel(img);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(view.tileVisible(img));
        EXPECT_FALSE(label->pixmap().isNull());
        EXPECT_EQ(label->parentWidget(), form.Pic1);
    }
    EXPECT_EQ(view.tileLabel(0)->geometry(), QRect(182, 574, 48, 78));
    EXPECT_EQ(view.tileGeometry(1), QRectF(158, 196.5, 35, 66));
    EXPECT_EQ(view.playAreaWidth(), form.Pic1->width());
}

} // namespace
} // namespace quorvane
