#pragma once

#include <windows.h>

#include <utility>

namespace velmora::win32 {

// Owns one handle the system made (a font, an icon, a bitmap, a reference to a
// COM object) and gives it back with `release` when the owner goes. It moves and
// is never copied, so that each handle is given back once; a null handle owns
// nothing.
template <typename Handle, void (*release)(Handle)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() {
    if (handle_ != nullptr) release(handle_);
  }

  [[nodiscard]] Handle get() const { return handle_; }
  // Where a function that makes the handle writes it; only while nothing is owned.
  Handle* out() { return &handle_; }

 private:
  Handle handle_ = nullptr;
};

// How each kind of handle is given back. Functions of the program's own rather
// than the system's, whose addresses are imported from its DLLs at load time and
// so are no constant for a template.
template <typename GdiObject>
void deleteObject(GdiObject object) {
  DeleteObject(object);
}
inline void destroyIcon(HICON icon) { DestroyIcon(icon); }
template <typename Interface>
void releaseReference(Interface* object) {
  object->Release();
}

using OwnedFont = OwnedHandle<HFONT, deleteObject<HFONT>>;
using OwnedBitmap = OwnedHandle<HBITMAP, deleteObject<HBITMAP>>;
using OwnedIcon = OwnedHandle<HICON, destroyIcon>;
template <typename Interface>
using ComReference = OwnedHandle<Interface*, releaseReference<Interface>>;

}  // namespace velmora::win32
