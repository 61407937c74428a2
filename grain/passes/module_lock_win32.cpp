/*
 * Implements the lock and condition on the Windows slim primitives, each kept in a plain pointer
 * member.
 */
#include <windows.h>

#include "grain/passes/module_lock.h"

// The casts below rely on this, and a null pointer is the valid initial state of both.
static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

void ModuleMutex::lock() { AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_)); }

void ModuleMutex::unlock() { ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_)); }

// Timeout and wake look alike to the caller, which must recheck its condition.
void ModuleCondition::waitMilliseconds(std::unique_lock<ModuleMutex>& lock, unsigned long milliseconds) {
    SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&condition_),
                              reinterpret_cast<PSRWLOCK>(&lock.mutex()->lock_), milliseconds, 0);
}

void ModuleCondition::notify_one() { WakeConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_)); }

void ModuleCondition::notify_all() { WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&condition_)); }
