#pragma once

#include <QDateTime>
#include <cstdint>

namespace quorvane::platform {

// The time sources the client reads: the millisecond tick count, a monotonic clock for
// waits, and the wall clock. Tests install their own to set and move time.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
    virtual uint32_t GetTickCount() const = 0;
    // Milliseconds on a clock that never goes back and keeps counting across midnight.
    virtual int64_t monotonicMs() const = 0;
    // Local date and time.
    virtual QDateTime now() const = 0;
    // Seconds since local midnight, with fractions.
    double secondsSinceMidnight() const;
};

class SystemClock : public Clock
{
public:
    uint32_t GetTickCount() const override;
    int64_t monotonicMs() const override;
    QDateTime now() const override;
};

// The clock in use; the system clock unless a test installed another.
Clock &clock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void setClock(Clock *clock);

// A clock that moves only when told to.
class ManualClock : public Clock
{
public:
    uint32_t GetTickCount() const override { return static_cast<uint32_t>(ms_); }
    int64_t monotonicMs() const override { return ms_; }
    QDateTime now() const override { return start_.addMSecs(ms_); }
    void advance(int64_t ms) { ms_ += ms; }
    void setNow(const QDateTime &start)
    {
        start_ = start;
        ms_ = 0;
    }

private:
    int64_t ms_ = 0;
    QDateTime start_ = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
};

// Installs a clock for the lifetime of the guard.
class ScopedClock
{
public:
    explicit ScopedClock(Clock &clock) { setClock(&clock); }
    ~ScopedClock() { setClock(nullptr); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
};

} // namespace quorvane::platform
