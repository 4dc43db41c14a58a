#include "accessible_names.h"

#include <oleacc.h>

#include <string>

#include "owned_handle.h"

namespace velmora::win32 {
namespace {

bool annotate(IAccPropServices* services, HWND control, const MSAAPROPID& property,
              std::wstring_view text) {
  if (text.empty()) return true;
  const std::wstring value(text);
  return SUCCEEDED(services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            property, value.c_str()));
}

}  // namespace

bool setAccessibleName(HWND control, std::wstring_view name, std::wstring_view description) {
  // Dynamic annotation: the system's accessibility layer answers with these
  // texts for the control, which keeps all its other standard behaviour.
  ComReference<IAccPropServices> services;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(services.out())))) {
    return false;
  }
  const bool named = annotate(services.get(), control, PROPID_ACC_NAME, name);
  const bool described = annotate(services.get(), control, PROPID_ACC_DESCRIPTION, description);
  return named && described;
}

}  // namespace velmora::win32
