// Ownership of a record that the broker hands back. The broker allocates
// it and only the broker's own free function may release it; an owner
// takes it the moment the call returns, before its result is looked at,
// so every path releases it exactly once.
#pragma once

#include <windows.h>

#include "common/live_objects.h"
#include "common/unique_handle.h"

namespace zanwel::webauthn {

// Hands a record back through the free function that the broker binding
// found at run time.
template <typename Record>
class BrokerRecordFree {
 public:
  using Function = void(WINAPI*)(Record*);

  BrokerRecordFree() = default;
  explicit BrokerRecordFree(Function free_function) : free_(free_function) {}

  void operator()(Record* record) const {
    // The ceremonies refuse to run without their free function, so it is
    // always there for a record; should it not be, leaking the record
    // beats calling through a null pointer.
    if (free_ != nullptr) free_(record);
    testing::live_object_removed(testing::LiveKind::BrokerRecord);
  }

 private:
  Function free_ = nullptr;
};

template <typename Record>
using BrokerRecord = UniqueHandle<Record*, BrokerRecordFree<Record>>;

// The owner of what a broker call handed back, if anything. A record
// counts for the test variant's accounting from here until it is freed.
template <typename Record>
BrokerRecord<Record> take_broker_record(Record* returned, typename BrokerRecordFree<Record>::Function free_function) {
  if (returned != nullptr) testing::live_object_added(testing::LiveKind::BrokerRecord);
  return BrokerRecord<Record>(returned, BrokerRecordFree<Record>(free_function));
}

}  // namespace zanwel::webauthn
