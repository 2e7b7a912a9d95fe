#include "common/test_variant/live_counters.h"

#include <atomic>
#include <cstddef>

namespace zanwel::testing {
namespace {

// Constant-initialised: objects may be counted by any static initialiser.
std::atomic<int64_t> g_counts[static_cast<size_t>(LiveKind::Count)] = {};

}  // namespace

void live_object_added(LiveKind kind) { g_counts[static_cast<size_t>(kind)].fetch_add(1); }

void live_object_removed(LiveKind kind) { g_counts[static_cast<size_t>(kind)].fetch_sub(1); }

int64_t live_count(LiveKind kind) { return g_counts[static_cast<size_t>(kind)].load(); }

}  // namespace zanwel::testing
