/*
 * Forwards the id to the current lifecycle host; with no host or id 0, it reads as not running and
 * Stop does nothing.
 */
#include "engine/base/RoutineHandle.h"

#include "engine/base/LifecycleHost.h"

namespace hb {

bool RoutineHandle::IsRunning() const {
    LifecycleHost* host = LifecycleHost::Current();
    return host && m_Id != 0 && host->IsRoutineRunning(m_Id);
}

void RoutineHandle::Stop() const {
    if (LifecycleHost* host = LifecycleHost::Current(); host && m_Id != 0) host->StopRoutine(m_Id);
}

}  // namespace hb
