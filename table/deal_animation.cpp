/*
 * Plays the deal and dice animations on the table window, pausing through Wait and Delay between
 * frames. DealAnimation shows stack 0 of each wall, copies those pictures onto stacks 1 to 14 one
 * step at a time across all walls, and then posts to the lobby. In SZ_Image, DiceAnimation reads
 * entries 0 to 5 as the faces and 6 to 15 as rolling frames.
 */
#include "table/deal_animation.h"

#include "core/tile_display.h"
#include "core/waits.h"
#include "media/sound.h"
#include "net/lobby_link.h"
#include "table/main_form.h"
#include "table/table_controls.h"
#include "table/table_window_view.h"

#include <QLabel>
#include <algorithm>

namespace quorvane::table {

namespace {

// The lobby's message: a hand has started at the table.
constexpr uint32_t kLobbyHandStarted = 0x467;
// Indices into the media's SoundFile table.
constexpr int kShuffleSound = 4;
constexpr int kDiceSound = 5;

void PlayEffect(MainForm &f, int entry)
{
    Client &c = f.client();
    // With sound off the animation still runs, silently.
    if (c.media.SoundOn)
        media::PlaySoundFile(c, c.media.SoundFile[size_t(entry)], false);
}

} // namespace

void DealAnimation(MainForm &f)
{
    Client &c = f.client();
    PlayEffect(f, kShuffleSound);
    // Stack 0 of every wall with the wall picture of its view.
    const int first[8][2] = {{1, 8},   {0, 8},   {31, 44},  {30, 44},
                             {61, 80}, {60, 80}, {90, 116}, {91, 116}};
    for (const auto &[index, entry] : first) {
        ShowTilePic(c, f.view(), index, entry);
        f.MJ_Image[size_t(index)]->show();
    }
    for (int s = 1; s <= 14; ++s) {
        for (int w : {0, 2, 1, 3}) {
            for (int k = 0; k < 2; ++k) {
                QLabel *tile = f.MJ_Image[size_t(30 * w + 2 * s + k)];
                // The source is 30*w+k, so upper tiles copy stack 0's upper picture and lower
                // tiles copy its lower one.
                tile->setPixmap(f.MJ_Image[size_t(30 * w + k)]->pixmap());
                tile->show();
            }
        }
        Wait(0.01f);
    }
    Wait(0.1f);
    // A missing lobby window is no error here: nothing is posted.
    net::PostToLobby(f.net(), kLobbyHandStarted);
}

void DiceAnimation(MainForm &f, std::array<int16_t, 4> &values,
                   const std::function<double()> &random)
{
    const TableState &t = f.client().table;
    PlayEffect(f, kDiceSound);
    // Zeros are changed in place, so the caller sees 1 in the array afterwards.
    for (int16_t &v : values) {
        if (v == 0)
            v = 1;
    }
    QLabel *die0 = f.Sai_Image[0], *die1 = f.Sai_Image[1];
    MoveScaled(die0, 400, 304, t.ScaleX, t.ScaleY);
    MoveScaled(die1, 560, 304, t.ScaleX, t.ScaleY);
    die0->show();
    die1->show();
    die0->raise();
    die1->raise();
    const auto rolling = [&] {
        // The clamp keeps a random value of 1 or more, or below 0, on one of the ten rolling
        // frames.
        return f.SZ_Image[size_t(6 + std::clamp(int(random() * 10), 0, 9))]->pixmap();
    };
    // Faces outside 1..6 would name a rolling picture: they show as the nearest face.
    const auto face = [&f](int16_t v) {
        return f.SZ_Image[size_t(std::clamp<int>(v, 1, 6) - 1)]->pixmap();
    };
    // n is between 20 and 24, and the loop runs n + 1 frames. For example, random 0.99 gives
    // int(4.95) = 4, so n = 24 and there are 25 frames.
    const int n = std::clamp(int(random() * 5), 0, 4) + 20;
    for (int k = 0; k <= n; ++k) {
        die0->setPixmap(rolling());
        die1->setPixmap(rolling());
        // On the last frame the faces replace the rolling pictures before the wait, so the rolling
        // pictures are never seen.
        if (k == n) {
            die0->setPixmap(face(values[0]));
            die1->setPixmap(face(values[1]));
        }
        Wait(0.002f);
    }
    Delay(0.6f);
    die0->hide();
    die1->hide();
}

} // namespace quorvane::table
