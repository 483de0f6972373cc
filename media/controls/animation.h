#pragma once

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvane {
struct Client;
}

namespace quorvane::media {

// How the animation reaches its timer: Enabled and Interval, whatever timer class the host
// uses. An empty link is skipped.
struct TimerLink
{
    std::function<void(bool)> setEnabled;
    std::function<void(int)> setInterval;

    // Any QObject timer with setEnabled(bool) and setInterval(int); the link does nothing
    // once the timer is gone.
    template <class Timer> static TimerLink To(Timer *timer)
    {
        QPointer<Timer> guard(timer);
        return {[guard](bool on) {
                    if (guard)
                        guard->setEnabled(on);
                },
                [guard](int ms) {
                    if (guard)
                        guard->setInterval(ms);
                }};
    }
};

// The controls an animation runs on: element 0 the timer, elements 1 onwards the pictures
// (normally three). A picture that is gone is skipped.
struct AnimationControls
{
    TimerLink timer;
    std::vector<QPointer<QWidget>> pictures;

    // The upper bound of the array: the number of pictures.
    int upperBound() const { return static_cast<int>(pictures.size()); }
};

// Flips through three pictures on the beat of a timer: picture 1, then 2, then 3, once or in
// a cycle. The host's timer event calls Render once per tick.
class Animation
{
public:
    // Keeps its own copy of the controls, lays pictures 1 to 3 hidden on one rectangle with
    // the given stretch, and starts counting from the first picture again.
    void SetControl(const AnimationControls &controls, int top, int left, int width, int height,
                    bool stretch);
    // Switches the timer (Enabled, then Interval in ms) and stores the loop flag; stopping
    // also hides pictures 1 to 3. Does nothing without pictures. The count is kept.
    void Play(bool enable, int interval, bool loop);
    // One beat: shows the next picture. Returns 1 while the animation runs, 2 once a
    // non-looping one has shown its three pictures (the last stays shown).
    int Render();

    int frame() const { return frame_; }
    bool loop() const { return loop_; }

private:
    AnimationControls controls_;
    int16_t frame_ = 0;
    bool loop_ = false;
};

// Applies the picture-control "Stretch" setting: a QLabel scales its contents, a widget with
// a Stretch property gets it set; any other widget keeps it as a dynamic property.
void SetPictureStretch(QWidget *picture, bool stretch);

// The table's frame-flip animation, made on first use and kept for the run.
Animation &TableAnimation(Client &client);

// The table's start countdown: the three pictures stacked on the first one's place and size,
// stretched, one every 1.5 s, once. The caller raises its own running flag.
void PlayTableCountdown(Client &client, TimerLink timer, QWidget *picture1, QWidget *picture2,
                        QWidget *picture3);

} // namespace quorvane::media
