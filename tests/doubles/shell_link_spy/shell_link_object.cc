// Identity and lifetime of the spy shell link: which interface pointer a query
// hands out, and the one reference count all of them share.
#include "tests/doubles/shell_link_spy/shell_link_object.h"

#include "tests/doubles/shell_link_spy/error_info.h"
#include "tests/doubles/shell_link_spy/guids.h"
#include "tests/doubles/shell_link_spy/module_lock.h"

namespace shell_link_spy {
namespace {

std::atomic<long> g_next_object_id{0};

constexpr char kIdentity[] = "IUnknown";
constexpr char kLink[] = "IShellLinkW";
constexpr char kStore[] = "IPropertyStore";
constexpr char kFile[] = "IPersistFile";

}  // namespace

ShellLinkObject::ShellLinkObject(Scenario scenario)
    : id_(++g_next_object_id),
      scenario_(std::move(scenario)),
      identity_(this, kIdentity),
      link_(this, kLink),
      store_(this, kStore),
      file_(this, kFile) {}

ShellLinkObject* ShellLinkObject::Create(Scenario scenario) {
  LockModule();
  return new ShellLinkObject(std::move(scenario));
}

void* ShellLinkObject::Face(REFIID iid) {
  if (SameGuid(iid, kIidUnknown)) return static_cast<IUnknown*>(&identity_);
  if (SameGuid(iid, kIidShellLinkW)) return static_cast<IShellLinkW*>(&link_);
  if (SameGuid(iid, kIidPropertyStore)) return static_cast<IPropertyStore*>(&store_);
  if (SameGuid(iid, kIidPersistFile)) return static_cast<IPersistFile*>(&file_);
  if (SameGuid(iid, kIidPersist)) return static_cast<IPersist*>(&file_);
  return nullptr;
}

void* ShellLinkObject::Adopt(REFIID iid) {
  void* face = Face(iid);
  if (face) {
    refs_ = 1;
  } else {
    Destroy();
  }
  return face;
}

HRESULT ShellLinkObject::QueryInterface(const char* via, REFIID iid, void** out) {
  Record record = Rec("QueryInterface", via);
  record.Ascii("iid", GuidText(iid).c_str()).Ascii("iidName", InterfaceName(iid));
  if (!out) {
    Append(record.Hr("hr", E_POINTER).Bool("pointer", false));
    return E_POINTER;
  }
  *out = nullptr;
  HRESULT hr = S_OK;
  void* face = Face(iid);
  bool scripted = false;
  Step step = Step::kCount;
  if (SameGuid(iid, kIidPropertyStore)) step = Step::kQueryPropertyStore;
  if (SameGuid(iid, kIidPersistFile)) step = Step::kQueryPersistFile;
  if (step != Step::kCount) {
    const Outcome& outcome = scenario_.outcome(step);
    scripted = outcome.null_pointer || outcome.hr != S_OK;
    if (outcome.null_pointer) face = nullptr;
    hr = Scripted(step, iid);
  }
  if (!scripted && !face) hr = E_NOINTERFACE;
  if (FAILED(hr)) face = nullptr;
  if (face) {
    *out = face;
    ++refs_;
  }
  record.Hr("hr", hr).Bool("pointer", face != nullptr);
  if (face) record.Int("refs", refs_.load());
  Append(record);
  return hr;
}

ULONG ShellLinkObject::AddRef(const char* via) {
  long refs = ++refs_;
  Append(Rec("AddRef", via).Int("refs", refs));
  return static_cast<ULONG>(refs);
}

// The memory is never freed: a release too many, or a call through a pointer
// already released, then shows in the log ("refs" below 0, "afterDestroy")
// instead of corrupting the test process.
ULONG ShellLinkObject::Release(const char* via) {
  long refs = --refs_;
  Append(Rec("Release", via).Int("refs", refs));
  if (refs == 0) Destroy();
  return static_cast<ULONG>(refs < 0 ? 0 : refs);
}

void ShellLinkObject::Destroy() {
  Record record = Rec("destroyed", nullptr);
  if (destroyed_.exchange(true)) return;
  Append(record);
  UnlockModule();
}

HRESULT ShellLinkObject::Scripted(Step step, const GUID& iid) const {
  HRESULT hr = scenario_.outcome(step).hr;
  if (FAILED(hr)) RaiseErrorInfo(scenario_, StepKey(step), iid, hr);
  return hr;
}

Record ShellLinkObject::Rec(const char* method, const char* via) const {
  Record record(method);
  record.Int("object", id_);
  if (via) record.Ascii("interface", via);
  if (destroyed_.load()) record.Bool("afterDestroy", true);
  return record;
}

}  // namespace shell_link_spy
