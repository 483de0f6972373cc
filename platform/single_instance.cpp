/*
 * Keeps one client per user with a QLockFile in the runtime folder, and registers unlock as an end
 * hook while the lock is held.
 */
#include "platform/single_instance.h"

#include "platform/ending.h"
#include "platform/runtime_dir.h"

#include <QLockFile>

namespace quorvane::platform {

InstanceLock::InstanceLock(const QString &name)
{
    const QString dir = RuntimeDir();
    // Without a runtime folder lock_ stays null, so tryLock and isLocked both return false.
    if (dir.isEmpty())
        return;
    path_ = dir + QLatin1Char('/') + name;
    lock_ = std::make_unique<QLockFile>(path_);
    // Never stale by age: only a lock whose process is gone is taken over.
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock()
{
    RemoveEndHooks(this);
}

bool InstanceLock::tryLock()
{
    if (!lock_)
        return false;
    if (lock_->isLocked())
        return true;
    if (!lock_->tryLock(0))
        return false;
    // The hook is keyed by this object, so RemoveEndHooks in unlock and in the destructor takes it
    // back.
    AddEndHook(this, [this] { unlock(); });
    return true;
}

bool InstanceLock::isLocked() const
{
    return lock_ && lock_->isLocked();
}

void InstanceLock::unlock()
{
    if (lock_ && lock_->isLocked())
        lock_->unlock();
    RemoveEndHooks(this);
}

bool AcquireSingleInstance()
{
    // Static, so the lock is held until the process ends; later calls return true through
    // isLocked.
    static InstanceLock lock;
    return lock.tryLock();
}

} // namespace quorvane::platform
