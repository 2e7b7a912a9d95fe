// The export table of zanwel_webauthn, in the order of the exports object's
// keys.
#include "common/export_list.h"
#include "webauthn/callbacks.h"

namespace zanwel::webauthn {
namespace {

constexpr ExportEntry kExports[] = {
    {"get", {js::get, "get"}},
    {"create", {js::create, "create"}},
    {"isSupported", {js::isSupported, "is_supported"}},
    {"getBackendInfo", {js::getBackendInfo, "get_backend_info"}},
};

const bool enlisted = enlist(kExports);

}  // namespace
}  // namespace zanwel::webauthn
