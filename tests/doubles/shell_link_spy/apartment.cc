#include "tests/doubles/shell_link_spy/apartment.h"

#include <objbase.h>

namespace shell_link_spy {
namespace {

const char* TypeName(int type) {
  switch (type) {
    case 0: return "STA";
    case 1: return "MTA";
    case 2: return "NA";
    case 3: return "MAINSTA";
    default: return "unknown";
  }
}

const char* QualifierName(int qualifier) {
  switch (qualifier) {
    case 0: return "NONE";
    case 1: return "IMPLICIT_MTA";
    case 2: return "NA_ON_MTA";
    case 3: return "NA_ON_STA";
    case 4: return "NA_ON_IMPLICIT_MTA";
    case 5: return "NA_ON_MAINSTA";
    case 6: return "APPLICATION_STA";
    default: return "unknown";
  }
}

}  // namespace

void AddApartment(Record& record) {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  HRESULT hr = CoGetApartmentType(&type, &qualifier);
  if (FAILED(hr)) {
    record.Json("apartment", "null").Hr("apartmentHr", hr);
    return;
  }
  record.Ascii("apartment", TypeName(static_cast<int>(type)))
      .Ascii("apartmentQualifier", QualifierName(static_cast<int>(qualifier)));
}

}  // namespace shell_link_spy
