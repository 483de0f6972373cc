#pragma once

#include <functional>

namespace quorvane {

// Handles pending events over and over until strictly more than seconds have passed on
// the monotonic clock. Handlers, timers and socket events run meanwhile (re-entry).
void Wait(float seconds);
// Blocks for seconds (rounded to whole milliseconds, halves to even) without handling
// events.
void Delay(float seconds);

// Tests and benchmarks replace the pauses, for instance to skip them.
struct Pauses
{
    std::function<void(float)> wait;
    std::function<void(float)> delay;
};

// Installs pauses for the lifetime of the guard; an empty function keeps the real one.
class ScopedPauses
{
public:
    explicit ScopedPauses(Pauses pauses);
    ~ScopedPauses();
    ScopedPauses(const ScopedPauses &) = delete;
    ScopedPauses &operator=(const ScopedPauses &) = delete;

private:
    Pauses previous_;
};

} // namespace quorvane
