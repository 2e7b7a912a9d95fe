// The one way into Node-API for both modules.
//
// The host's functions are not imported: a module must load in node.exe,
// Electron and any other host that exports Node-API under its own program
// name, so nothing may link against an import library of one of them.
// Declaring the functions without dllimport/dllexport turns every
// `napi_xxx(...)` call in our code into a call of our own forwarder
// (napi_table.cc), which goes through the table bound at registration.
#pragma once

#ifdef NAPI_EXTERN
#error "include common/napi.h before any Node-API header"
#endif
#define NAPI_EXTERN
#include <node_api.h>
