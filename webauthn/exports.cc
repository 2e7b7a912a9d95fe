// The export table of zanwel_webauthn. The four initialisers live in this
// one file so that their order, which is the order of the exports object's
// keys, does not depend on the order in which files are linked.
#include "common/export_list.h"
#include "webauthn/callbacks.h"

namespace zanwel::webauthn {
namespace {

Expected<napi_value> get_registrar(napi_env env) { return create_export_function(env, "get", js::get, "get"); }

Expected<napi_value> create_registrar(napi_env env) {
  return create_export_function(env, "create", js::create, "create");
}

Expected<napi_value> is_supported_registrar(napi_env env) {
  return create_export_function(env, "isSupported", js::isSupported, "is_supported");
}

Expected<napi_value> get_backend_info_registrar(napi_env env) {
  return create_export_function(env, "getBackendInfo", js::getBackendInfo, "get_backend_info");
}

const bool enlist_get = enlist({"get", sizeof("get"), get_registrar});
const bool enlist_create = enlist({"create", sizeof("create"), create_registrar});
const bool enlist_is_supported = enlist({"isSupported", sizeof("isSupported"), is_supported_registrar});
const bool enlist_get_backend_info =
    enlist({"getBackendInfo", sizeof("getBackendInfo"), get_backend_info_registrar});

}  // namespace
}  // namespace zanwel::webauthn
