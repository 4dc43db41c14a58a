#include "owned_handle.h"

#include <gtest/gtest.h>

#include <utility>

#include "picture_icons.h"

namespace velmora::win32 {
namespace {

// A handle that counts how often it is given back.
void countRelease(int* releases) { ++*releases; }
using CountedHandle = OwnedHandle<int*, countRelease>;

// Moves hand the handle over, assignment swaps, and each handle is given back
// once; an empty owner gives back nothing (the count would be dereferenced).
TEST(OwnedHandle, GivesEachHandleBackOnce) {
  int first = 0;
  int second = 0;
  {
    CountedHandle owner(&first);
    CountedHandle taker(std::move(owner));
    EXPECT_EQ(owner.get(), nullptr);
    CountedHandle other(&second);
    other = std::move(taker);
    EXPECT_EQ(other.get(), &first);
    EXPECT_EQ(taker.get(), &second);
    const CountedHandle empty;
    EXPECT_EQ(first + second, 0);
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The window's own kinds: a font and an icon are gone with their owners.
TEST(OwnedHandle, FontsAndIconsAreGoneWithTheirOwners) {
  HFONT font = nullptr;
  {
    const OwnedFont owned(CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      0, 0, 0, 0, L"Tahoma"));
    font = owned.get();
    ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  }
  EXPECT_EQ(GetObjectType(font), 0U);

  HICON icon = nullptr;
  ICONINFO info{};
  {
    const OwnedIcon owned = makeIcon(form::pictureArt(form::Picture::Snowflake, 16), 16, 16);
    icon = owned.get();
    ASSERT_TRUE(GetIconInfo(icon, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  EXPECT_FALSE(GetIconInfo(icon, &info));
}

}  // namespace
}  // namespace velmora::win32
