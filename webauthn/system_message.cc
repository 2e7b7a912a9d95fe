#include "webauthn/system_message.h"

#include "common/platform_script.h"
#include "common/unique_handle.h"

namespace zanwel::webauthn {
namespace {

constexpr DWORD kNtStatusFlag = 0x10000000;

using OwnedLibrary = UniqueAny<HMODULE, &FreeLibrary>;
using LocalText = UniqueAny<wchar_t*, &LocalFree>;

}  // namespace

// NTSTATUS values folded into HRESULTs carry the flag 0x10000000; their
// texts live in ntdll.dll's message table, not in the system's.
std::wstring system_message(HRESULT hresult) {
  DWORD message_id = static_cast<DWORD>(hresult);
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  OwnedLibrary ntdll;
  if (message_id & kNtStatusFlag) {
    message_id &= ~kNtStatusFlag;
    ntdll.reset(LoadLibraryExA("ntdll.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    if (!ntdll) return std::wstring();
    flags |= FORMAT_MESSAGE_FROM_HMODULE;
  }
  LocalText buffer;
  // Wine's ntdll.dll has no message table: the variant notes what was asked.
  testing::note_format_message(flags, ntdll.get(), message_id);
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument receives the
  // address of the text that the system allocates.
  const DWORD length =
      FormatMessageW(flags, ntdll.get(), message_id, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
  if (length == 0 || !buffer) return std::wstring();
  return std::wstring(buffer.get(), length);
}

}  // namespace zanwel::webauthn
