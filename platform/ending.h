#pragma once

#include <functional>
#include <optional>

namespace quorvane::platform {

// Ends the program at once, like the classic End: no window is closed and no handler runs,
// but the bus windows and the instance lock are released first so nothing stale is left.
// Under a ScopedEndCatcher it only records the call and returns, so every caller returns
// straight after calling it.
void EndProgram(int exitCode = 0);

// Work to do just before the process ends (releasing shared resources). Runs in the
// reverse order of registration; a test's catcher skips it.
void AddEndHook(void *owner, std::function<void()> hook);
void RemoveEndHooks(void *owner);

// Catches EndProgram for the lifetime of the guard.
class ScopedEndCatcher
{
public:
    ScopedEndCatcher();
    ~ScopedEndCatcher();
    ScopedEndCatcher(const ScopedEndCatcher &) = delete;
    ScopedEndCatcher &operator=(const ScopedEndCatcher &) = delete;

    bool ended() const { return calls_ > 0; }
    int calls() const { return calls_; }
    std::optional<int> exitCode() const { return exitCode_; }
    void reset()
    {
        calls_ = 0;
        exitCode_.reset();
    }

private:
    friend void EndProgram(int);
    ScopedEndCatcher *previous_;
    int calls_ = 0;
    std::optional<int> exitCode_;
};

} // namespace quorvane::platform
