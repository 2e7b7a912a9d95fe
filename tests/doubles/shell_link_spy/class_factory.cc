#include "tests/doubles/shell_link_spy/class_factory.h"

#include <string>
#include <vector>

#include "tests/doubles/shell_link_spy/apartment.h"
#include "tests/doubles/shell_link_spy/error_info.h"
#include "tests/doubles/shell_link_spy/guids.h"
#include "tests/doubles/shell_link_spy/json_log.h"
#include "tests/doubles/shell_link_spy/module_lock.h"
#include "tests/doubles/shell_link_spy/scenario.h"
#include "tests/doubles/shell_link_spy/shell_link_object.h"

namespace shell_link_spy {
namespace {

std::string ProblemsJson(const Scenario& scenario) {
  std::vector<std::string> problems;
  for (const std::string& problem : scenario.problems) problems.push_back(json::ascii_string(problem));
  return json::array(problems);
}

std::wstring ProblemsText(const Scenario& scenario) {
  std::wstring text = L"bad scenario";
  for (const auto& problem : scenario.problems) text += L"; " + std::wstring(problem.begin(), problem.end());
  return text;
}

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    bool known = SameGuid(iid, kIidUnknown) || SameGuid(iid, kIidClassFactory);
    *out = known ? static_cast<IClassFactory*>(this) : nullptr;
    if (!known) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  // Static object: the count only keeps the DLL loaded while COM holds it.
  ULONG STDMETHODCALLTYPE AddRef() override {
    LockModule();
    return 2;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    UnlockModule();
    return 1;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    Scenario scenario = LoadScenario();
    Record record("CreateInstance");
    record.Ascii("iid", GuidText(iid).c_str()).Ascii("iidName", InterfaceName(iid)).Bool("outer", outer != nullptr);
    AddApartment(record);
    record.Json("scenario", scenario.path.empty() ? json::null() : json::wide_string(scenario.path));
    if (!scenario.problems.empty()) record.Json("scenarioProblems", ProblemsJson(scenario));

    HRESULT hr = Create(outer, iid, out, std::move(scenario), record);
    record.Hr("hr", hr).Bool("pointer", out && *out);
    Append(record);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    Append(Record("LockServer").Bool("lock", lock != FALSE));
    return S_OK;
  }

 private:
  static HRESULT Create(IUnknown* outer, REFIID iid, void** out, Scenario scenario, Record& record) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!scenario.problems.empty()) {
      RaiseErrorInfo(scenario, "CreateInstance", iid, E_UNEXPECTED, ProblemsText(scenario));
      return E_UNEXPECTED;
    }
    const Outcome outcome = scenario.outcome(Step::kCreateInstance);
    if (FAILED(outcome.hr)) {
      RaiseErrorInfo(scenario, StepKey(Step::kCreateInstance), iid, outcome.hr);
      return outcome.hr;
    }
    if (outcome.null_pointer) return S_OK;
    ShellLinkObject* object = ShellLinkObject::Create(std::move(scenario));
    record.Int("object", object->id());
    *out = object->Adopt(iid);
    return *out ? outcome.hr : E_NOINTERFACE;
  }
};

Factory g_factory;

}  // namespace

IClassFactory* ShellLinkFactory() { return &g_factory; }

}  // namespace shell_link_spy
