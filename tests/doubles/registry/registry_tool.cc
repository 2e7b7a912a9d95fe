// registry_tool set SUBKEY NAME TYPE HEX   store HEX as the exact bytes of
//                                          value NAME (TYPE a number) under
//                                          HKCU\SUBKEY, creating the key
// registry_tool get SUBKEY NAME            print "type=T size=N data=HEX",
//                                          or "missing" when the key or
//                                          value does not exist
// registry_tool key SUBKEY                 print "present" or "missing"
//
// Exit code 0 on success, 2 for bad arguments, 1 when a registry call fails
// (its status then goes to stderr).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

int usage() {
  std::fwprintf(stderr, L"usage: registry_tool set SUBKEY NAME TYPE HEX | get SUBKEY NAME | key SUBKEY\n");
  return 2;
}

int failed(const char* call, LSTATUS status) {
  std::fprintf(stderr, "%s failed: %ld\n", call, static_cast<long>(status));
  return 1;
}

bool parse_hex(const wchar_t* text, std::vector<BYTE>& bytes) {
  size_t length = std::wcslen(text);
  if (length % 2 != 0) return false;
  for (size_t i = 0; i < length; i += 2) {
    wchar_t pair[3] = {text[i], text[i + 1], 0};
    wchar_t* end = nullptr;
    unsigned long value = std::wcstoul(pair, &end, 16);
    if (end != pair + 2) return false;
    bytes.push_back(static_cast<BYTE>(value));
  }
  return true;
}

int set_value(const wchar_t* subkey, const wchar_t* name, const wchar_t* type_text, const wchar_t* hex) {
  std::vector<BYTE> bytes;
  wchar_t* end = nullptr;
  unsigned long type = std::wcstoul(type_text, &end, 10);
  if (*end != 0 || !parse_hex(hex, bytes)) return usage();
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, subkey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return failed("RegCreateKeyExW", status);
  status = RegSetValueExW(key, name, 0, type, bytes.empty() ? nullptr : bytes.data(), static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 0 : failed("RegSetValueExW", status);
}

int missing() {
  std::printf("missing\n");
  return 0;
}

// Runs `query` on HKCU\SUBKEY opened for reading and returns its exit code;
// a key that does not exist prints "missing" instead.
template <typename Query>
int with_key(const wchar_t* subkey, Query query) {
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, subkey, 0, KEY_QUERY_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return missing();
  if (status != ERROR_SUCCESS) return failed("RegOpenKeyExW", status);
  int code = query(key);
  RegCloseKey(key);
  return code;
}

int get_value(const wchar_t* subkey, const wchar_t* name) {
  return with_key(subkey, [name](HKEY key) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    std::vector<BYTE> bytes(size);
    if (status == ERROR_SUCCESS && size > 0) status = RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND) return missing();
    if (status != ERROR_SUCCESS) return failed("RegQueryValueExW", status);
    std::printf("type=%lu size=%lu data=", static_cast<unsigned long>(type), static_cast<unsigned long>(size));
    for (DWORD i = 0; i < size; ++i) std::printf("%02x", bytes[i]);
    std::printf("\n");
    return 0;
  });
}

int key_state(const wchar_t* subkey) {
  return with_key(subkey, [](HKEY) {
    std::printf("present\n");
    return 0;
  });
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return usage();
  const std::wstring command = argv[1];
  if (command == L"set" && argc == 6) return set_value(argv[2], argv[3], argv[4], argv[5]);
  if (command == L"get" && argc == 4) return get_value(argv[2], argv[3]);
  if (command == L"key" && argc == 3) return key_state(argv[2]);
  return usage();
}
