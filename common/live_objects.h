// Live-object accounting of the test-only variant: tests check that every
// path gives back what it took. The product build compiles it to nothing.
#pragma once

namespace zanwel::testing {

// WorkItem counts the host's async work items that our calls created and
// have not deleted, as the variant's forwarders see them.
enum class LiveKind { Task, Job, OwnedBytes, BrokerRecord, WorkItem, Count };

#ifdef ZANWEL_TEST_VARIANT
void live_object_added(LiveKind kind);
void live_object_removed(LiveKind kind);
#else
inline void live_object_added(LiveKind) {}
inline void live_object_removed(LiveKind) {}
#endif

// Counts one object of its kind for as long as it lives.
template <LiveKind Kind>
struct LiveObject {
  LiveObject() { live_object_added(Kind); }
  LiveObject(const LiveObject&) { live_object_added(Kind); }
  LiveObject(LiveObject&&) noexcept { live_object_added(Kind); }
  LiveObject& operator=(const LiveObject&) = default;
  LiveObject& operator=(LiveObject&&) noexcept = default;
  ~LiveObject() { live_object_removed(Kind); }
};

}  // namespace zanwel::testing
