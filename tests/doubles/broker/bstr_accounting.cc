#include "tests/doubles/broker/bstr_accounting.h"

#include <objidl.h>

#include <map>
#include <mutex>

#include "tests/doubles/broker/call_log.h"
#include "tests/doubles/broker/critical_section.h"
#include "tests/doubles/shared/json_text.h"

namespace broker_double {

namespace json = test_doubles::json;

namespace {

struct Block {
  int id;
  bool freed;
};

CriticalSection blocks_lock;
std::map<const void*, Block> blocks;  // by the allocator's block address
int last_bstr_id = 0;

// The block of the last allocation made on this thread, so that a hand-out
// learns which block its SysAllocStringLen got without knowing how a BSTR
// sits in its block.
thread_local void* last_allocation = nullptr;

void note_allocation(void* block) {
  last_allocation = block;
  if (!block) return;
  Locked locked(blocks_lock);
  // A block of ours that was freed and now serves somebody else.
  blocks.erase(block);
}

void note_free(void* block) {
  int id = 0;
  const char* state = nullptr;
  {
    Locked locked(blocks_lock);
    auto it = blocks.find(block);
    if (it == blocks.end()) return;
    id = it->second.id;
    state = it->second.freed ? "freed" : "live";
    it->second.freed = true;
  }
  append_log_record(json::object({{"function", json::ascii_string("BSTR::Free")},
                                  {"thread", json::unsigned_number(GetCurrentThreadId())},
                                  {"bstr", json::number(id)},
                                  {"state", json::ascii_string(state)}}));
}

// Passes every request through unchanged; only watches allocations and frees.
class AllocationSpy final : public IMallocSpy {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IMallocSpy)) return E_NOINTERFACE;
    *object = static_cast<IMallocSpy*>(this);
    return S_OK;
  }
  // Lives as long as the process: COM may call it until the very end.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T request) override { return request; }
  void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
    note_allocation(actual);
    return actual;
  }
  void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override {
    note_free(request);
    return request;
  }
  void STDMETHODCALLTYPE PostFree(BOOL) override {}
  SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** new_request, BOOL) override {
    *new_request = request;
    return size;
  }
  void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
  SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T actual, BOOL) override { return actual; }
  void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
  int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
  void STDMETHODCALLTYPE PreHeapMinimize() override {}
  void STDMETHODCALLTYPE PostHeapMinimize() override {}
};

AllocationSpy spy;
std::once_flag spy_registered;

}  // namespace

HandedOutBstr hand_out_bstr(const std::optional<std::wstring>& text) {
  if (!text) return {nullptr, json::null()};
  // A spy that cannot be registered leaves every hand-out untracked.
  std::call_once(spy_registered, [] { CoRegisterMallocSpy(&spy); });
  last_allocation = nullptr;
  BSTR bstr = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
  void* block = last_allocation;
  if (!bstr || !block) return {bstr, json::ascii_string("untracked")};
  Locked locked(blocks_lock);
  int id = ++last_bstr_id;
  blocks[block] = {id, false};
  return {bstr, json::number(id)};
}

}  // namespace broker_double
