/*
 * Checks the picture resource id tables that media::InitImageResourceIds writes into a Client's
 * media state, which it picks by table().ScaleX. The button table is 101 to 120 only at a factor
 * of exactly 1.0. Every other factor keeps 101 and 102 and then runs 381 to 398, while the tile,
 * operation, dice, speak, tou and small-dice tables come out the same at either factor. ResIdValue
 * turns a stored id string back into a number.
 */
#include "core/client.h"
#include "media/picture_resources.h"

#include <gtest/gtest.h>

using namespace quorvane;

namespace {

// One expected layout: a scale factor and the twenty button ids it must give, held as numbers and
// compared as decimal strings.
struct Layout
{
    double scaleX;
    int annius[20];
};

} // namespace

TEST(PictureTables, TableButtonsFollowTheLayout)
{
    const Layout layouts[] = {
        {1.0, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
               111, 112, 113, 114, 115, 116, 117, 118, 119, 120}},
        {800.0 / 1024, {101, 102, 381, 382, 383, 384, 385, 386, 387, 388,
                        389, 390, 391, 392, 393, 394, 395, 396, 397, 398}},
        // Any factor but exactly 1.0 is the small layout.
        {1.0001, {101, 102, 381, 382, 383, 384, 385, 386, 387, 388,
                  389, 390, 391, 392, 393, 394, 395, 396, 397, 398}},
    };
    for (const Layout &l : layouts) {
        auto client = std::make_unique<Client>();
        // The factor is read when the tables are filled, so it is set before InitImageResourceIds.
        client->table.ScaleX = l.scaleX;
        media::InitImageResourceIds(*client);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(client->media.AnNiuResId[size_t(i)], QString::number(l.annius[i]))
                << "scale " << l.scaleX << " entry " << i;
    }
}

TEST(PictureTables, OtherTablesAreTheSameInBothLayouts)
{
    // 0.78125 is the same 800 / 1024 factor as the small layout in the test above.
    for (double scale : {1.0, 0.78125}) {
        auto client = std::make_unique<Client>();
        client->table.ScaleX = scale;
        media::InitImageResourceIds(*client);
        const MediaState &m = client->media;
        struct Entry
        {
            const QString &value;
            const char *expected;
        } entries[] = {
            {m.TileResId[0], "201"},       {m.TileResId[8], "209"},
            {m.TileResId[179], "380"},     {m.OperationResId[0], "411"},
            {m.OperationResId[10], "421"}, {m.DiceResId[0], "161"},
            {m.DiceResId[15], "176"},      {m.SpeakResId[0], "431"},
            {m.SpeakResId[13], "444"},     {m.TouResId[0], "191"},
            {m.TouResId[9], "200"},        {m.TouResId[10], "401"},
            {m.TouResId[19], "410"},       {m.SmallDiceResId[0], "600"},
            {m.SmallDiceResId[5], "605"},
        };
        // The tou table is split in two: entries 0 to 9 are 191 to 200 and entries 10 to 19 are
        // 401 to 410.
        for (const Entry &e : entries)
            EXPECT_EQ(e.value, QString::fromLatin1(e.expected)) << "scale " << scale;
        // Tile ids run without a gap, so entry n is 201 + n and the last entry, 179, is 380.
        for (int n = 0; n < 180; ++n)
            EXPECT_EQ(media::ResIdValue(m.TileResId[size_t(n)]), 201 + n);
    }
}

TEST(PictureTables, ResIdValueTakesWholeNumbersOnly)
{
    // Surrounding spaces are accepted, but a sign, a decimal point, trailing letters or empty text
    // give -1; "0" is a real 0, so only -1 means failure.
    const std::pair<const char *, int> cases[] = {
        {"201", 201}, {" 381 ", 381}, {"0", 0}, {"", -1}, {"12a", -1}, {"-5", -1}, {"1.5", -1}};
    for (auto [text, id] : cases)
        EXPECT_EQ(media::ResIdValue(QString::fromLatin1(text)), id) << text;
}
