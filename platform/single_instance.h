#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace quorvane::platform {

// One running copy per user: a lock file in the private per-user folder. A lock left by a
// process that no longer runs does not block.
class InstanceLock
{
public:
    // name: the lock's file name inside the runtime folder.
    explicit InstanceLock(const QString &name = QStringLiteral("quorvane.lock"));
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this object now holds the lock (or already held it); false when another
    // process (or another InstanceLock of this process) holds it, or the folder is unusable.
    bool tryLock();
    bool isLocked() const;
    void unlock();
    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The client's check at start-up: takes the per-user lock and keeps it until the process
// ends. False when another instance runs.
bool AcquireSingleInstance();

} // namespace quorvane::platform
