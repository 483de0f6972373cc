/*
 * Flips three pictures on a timer's beat: SetControl copies the controls and stacks the pictures
 * hidden on one rectangle, Play switches the timer and stores the loop flag, and Render, called
 * once per tick, shows the picture at frame_ and advances the count. TableAnimation keeps one
 * Animation per client, which PlayTableCountdown wires to three pictures and starts once at 1500
 * ms.
 */
#include "media/controls/animation.h"

#include "core/client.h"

#include <QLabel>
#include <QMetaProperty>

namespace quorvane::media {

void SetPictureStretch(QWidget *picture, bool stretch)
{
    if (auto *label = qobject_cast<QLabel *>(picture)) {
        label->setScaledContents(stretch);
        return;
    }
    picture->setProperty("Stretch", stretch);
}

void Animation::SetControl(const AnimationControls &controls, int top, int left, int width,
                           int height, bool stretch)
{
    controls_ = controls;
    // Only pictures 1 to 3 are laid out, however many the array holds.
    const int count = std::min(controls_.upperBound(), 3);
    for (int i = 0; i < count; ++i) {
        QWidget *picture = controls_.pictures[static_cast<size_t>(i)];
        if (!picture)
            continue;
        // Negative sizes are clamped to 0.
        picture->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
        picture->setVisible(false);
        SetPictureStretch(picture, stretch);
    }
    // The next Render shows picture 1 again.
    frame_ = 0;
}

void Animation::Play(bool enable, int interval, bool loop)
{
    if (controls_.upperBound() <= 0)
        return;
    // An empty link is skipped rather than called.
    if (controls_.timer.setEnabled)
        controls_.timer.setEnabled(enable);
    if (controls_.timer.setInterval)
        controls_.timer.setInterval(interval);
    loop_ = loop;
    if (!enable) {
        const int count = std::min(controls_.upperBound(), 3);
        for (int i = 0; i < count; ++i) {
            if (QWidget *picture = controls_.pictures[static_cast<size_t>(i)])
                picture->setVisible(false);
        }
    }
}

int Animation::Render()
{
    const int upper = controls_.upperBound();
    if (upper < 1)
        return 1;
    // From frame 3 on nothing is hidden or shown, so the last picture stays visible.
    if (frame_ < 3) {
        // Every picture of the array is hidden, not only the three that take turns.
        for (const QPointer<QWidget> &picture : controls_.pictures) {
            if (picture)
                picture->setVisible(false);
        }
        if (frame_ < upper) {
            if (QWidget *shown = controls_.pictures[static_cast<size_t>(frame_)])
                shown->setVisible(true);
        }
    }
    if (loop_) {
        // A loop counts 0, 1, 2, 0, so frame_ never reaches 3.
        frame_ = static_cast<int16_t>((frame_ + 1) % 3);
        return 1;
    }
    // A finished animation stops counting at 4: it shows nothing new however long the timer
    // keeps beating.
    if (frame_ < 4)
        ++frame_;
    // Non-looping trace: calls one to three show pictures 1 to 3 and return 1; the fourth moves
    // frame_ from 3 to 4 and returns 2.
    return frame_ >= 4 ? 2 : 1;
}

Animation &TableAnimation(Client &client)
{
    if (!client.media.TableAnimation)
        client.media.TableAnimation = std::make_shared<Animation>();
    return *client.media.TableAnimation;
}

void PlayTableCountdown(Client &client, TimerLink timer, QWidget *picture1, QWidget *picture2,
                        QWidget *picture3)
{
    AnimationControls controls;
    controls.timer = std::move(timer);
    controls.pictures = {picture1, picture2, picture3};
    Animation &animation = TableAnimation(client);
    // Without picture1 the rectangle is empty, so the pictures get zero size at 0, 0. Each value
    // passes through int16_t, so it must fit that range.
    const QRect place = picture1 ? picture1->geometry() : QRect();
    animation.SetControl(controls, static_cast<int16_t>(place.top()),
                         static_cast<int16_t>(place.left()), static_cast<int16_t>(place.width()),
                         static_cast<int16_t>(place.height()), true);
    animation.Play(true, 1500, false);
}

} // namespace quorvane::media
