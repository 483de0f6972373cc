// The deal and dice animations on the real window, their waits recorded instead of taken.
#include "app_fixture.h"

#include "table/deal_animation.h"
#include "table/table_window_view.h"

#include <QLabel>

namespace quorvane::app::testing {
namespace {

// Fixture whose own pause catcher records each wait and delay as text ("wait 0.01"), so a test can
// check the animation's pacing in order without sleeping.
class Animations : public AppTest
{
public:
    QStringList waits;
    ScopedPauses recorded{Pauses{[this](float s) { waits << QStringLiteral("wait %1").arg(s); },
                                 [this](float s) {
                                     waits << QStringLiteral("delay %1").arg(s);
                                 }}};

    bool effectPlaying(const QString &end)
    {
        // A buffer of 0 or less means no effect is loaded, so the check fails before the device is
        // asked about it.
        const int b = sound->effectBuffer();
        return b > 0 && sound->isPlaying(b) && sound->fileOf(b).endsWith(end);
    }
};

TEST_F(Animations, TheWallsGrowStackByStackAndTheLobbyHearsOfTheHand)
{
    // Clearing the table and the lobby's log first leaves only this deal's waits and messages to
    // compare.
    net().hooks.ClearTable();
    lobby.clear();
    net().hooks.DealAnimation();

    QStringList expected;
    // One short wait per stack, 14 in all, then a longer one after the last.
    for (int s = 1; s <= 14; ++s)
        expected << QStringLiteral("wait 0.01");
    expected << QStringLiteral("wait 0.1");
    EXPECT_EQ(waits, expected);
    // Every wall tile shows its wall's picture, the one of its stack 0 with the same parity.
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 30; ++i) {
            // Walls hold 30 tiles each, so tile 7 of wall 1 is index 37 and must match index 31,
            // its stack-0 tile of the same parity.
            QLabel *tile = form->MJ_Image[size_t(30 * w + i)];
            EXPECT_FALSE(tile->isHidden()) << w << " " << i;
            EXPECT_EQ(tile->pixmap().toImage(),
                      form->MJ_Image[size_t(30 * w + i % 2)]->pixmap().toImage())
                << w << " " << i;
        }
        // Stack 0 must hold a real picture; otherwise two null pixmaps would pass the comparison
        // above.
        EXPECT_FALSE(form->MJ_Image[size_t(30 * w)]->pixmap().isNull());
    }
    EXPECT_TRUE(effectPlaying(QStringLiteral("xipai.wav")));
    EXPECT_TRUE(lobby.messages().contains(QStringLiteral("0x467 0 0")));
}

TEST_F(Animations, WithoutSoundOrLobbyTheWallsAreStillBuilt)
{
    client->media.SoundOn = false;
    lobby.close();
    net().hooks.DealAnimation();
    EXPECT_FALSE(effectPlaying(QStringLiteral("xipai.wav")));
    // Index 119 is the last tile of wall 3, so the build ran to its end.
    EXPECT_FALSE(form->MJ_Image[119]->isHidden());
    EXPECT_FALSE(ended.ended());
}

TEST_F(Animations, TheDiceRollThenSettleOnTheServersFaces)
{
    // Scripted numbers: the frame count first, then two rolling pictures per frame.
    const struct
    {
        double first;
        int frames;
    } cases[] = {{0.0, 21}, {0.99, 25}, {0.5, 23}};
    for (const auto &c : cases) {
        waits.clear();
        std::array<int16_t, 4> values = {0, 3, 0, 5};
        bool first = true;
        table::DiceAnimation(*form, values, [&] {
            // std::exchange hands back the case's number once, then 0.95 for every later draw.
            if (std::exchange(first, false))
                return c.first;
            return 0.95; // the last rolling picture
        });
        EXPECT_EQ(values, (std::array<int16_t, 4>{1, 3, 1, 5})) << "zeros count as 1";
        EXPECT_EQ(waits.count(QStringLiteral("wait 0.002")), c.frames);
        EXPECT_EQ(waits.last(), QStringLiteral("delay 0.6"));
        // Hidden again, keeping the final faces.
        for (QLabel *die : form->Sai_Image)
            EXPECT_TRUE(die->isHidden());
        EXPECT_EQ(form->Sai_Image[0]->pixmap().toImage(), form->SZ_Image[0]->pixmap().toImage());
        // Face n shows picture n-1: the first die, turned from 0 to 1, shows picture 0, and the
        // second die's 3 shows picture 2.
        EXPECT_EQ(form->Sai_Image[1]->pixmap().toImage(), form->SZ_Image[2]->pixmap().toImage());
        EXPECT_EQ(form->Sai_Image[0]->pos(), QPoint(400, 304));
        EXPECT_EQ(form->Sai_Image[1]->pos(), QPoint(560, 304));
    }
    EXPECT_TRUE(effectPlaying(QStringLiteral("zhise.wav")));
}

} // namespace
} // namespace quorvane::app::testing
