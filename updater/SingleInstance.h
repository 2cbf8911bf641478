#pragma once

// One Renewel per user at a time. A lock file in the user's runtime folder
// under the single-instance key; a lock left by a killed run is taken over, since
// its owner no longer exists.

#include <QLockFile>
#include <QString>

#include <memory>

namespace renewel
{

class SingleInstance
{
public:
    static constexpr char kKey[] = "Jklpq_Cbqztmm";

    SingleInstance();
    bool lock();
    bool isLocked() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace renewel
