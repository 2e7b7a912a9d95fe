#include "tests/doubles/windows/process_windows.h"

namespace zanwel::test_windows {
namespace {

struct Search {
  DWORD process_id;
  std::vector<ProcessWindow> found;
};

BOOL CALLBACK collect(HWND hwnd, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == search->process_id) search->found.push_back({hwnd, IsWindowVisible(hwnd) != FALSE});
  return TRUE;
}

}  // namespace

std::vector<ProcessWindow> top_level_windows_of(DWORD process_id) {
  Search search{process_id, {}};
  EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace zanwel::test_windows
