#pragma once
// Live objects and server locks, so that DllCanUnloadNow lets COM unload the
// spy only when nothing of it is in use.
#include <atomic>

namespace shell_link_spy {

inline std::atomic<long> g_module_locks{0};

inline void LockModule() { ++g_module_locks; }
inline void UnlockModule() { --g_module_locks; }
inline bool ModuleInUse() { return g_module_locks.load() > 0; }

}  // namespace shell_link_spy
