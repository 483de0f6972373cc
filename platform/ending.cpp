/*
 * Ends the process through EndProgram, which runs the registered end hooks and then calls _exit.
 * While a ScopedEndCatcher is installed, it counts the call and keeps the first exit code instead.
 */
#include "platform/ending.h"

#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quorvane::platform {

namespace {

ScopedEndCatcher *catcher = nullptr;

std::vector<std::pair<void *, std::function<void()>>> &hooks()
{
    // Never destroyed: objects with static lifetime remove their hooks during exit.
    static auto *list = new std::vector<std::pair<void *, std::function<void()>>>;
    return *list;
}

} // namespace

void AddEndHook(void *owner, std::function<void()> hook)
{
    hooks().emplace_back(owner, std::move(hook));
}

void RemoveEndHooks(void *owner)
{
    auto &list = hooks();
    std::erase_if(list, [owner](const auto &entry) { return entry.first == owner; });
}

void EndProgram(int exitCode)
{
    if (catcher) {
        ++catcher->calls_;
        // Only the first call's exit code is kept.
        if (!catcher->exitCode_)
            catcher->exitCode_ = exitCode;
        return;
    }
    // A hook may remove hooks; run from a copy.
    auto list = hooks();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        it->second();
    // _exit skips the stdio buffer flush and atexit handlers, so the output is flushed by hand
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(exitCode);
}

ScopedEndCatcher::ScopedEndCatcher() : previous_(catcher)
{
    catcher = this;
}

ScopedEndCatcher::~ScopedEndCatcher()
{
    catcher = previous_;
}

} // namespace quorvane::platform
