/*
 * Builds the window font from the design family and point size, and headingFont from it. The first
 * call registers the fallback families as Qt substitutions for the design family, so a missing
 * design font falls back to those families.
 */
#include "window_font.h"

#include <QStringList>

#include "form_description.h"
#include "utf8_text.h"

namespace {

const QString kDesignFamily = fromUtf8(velmora::form::kDesignFont.family);

// Substitutions are global to the application; registering them once is enough.
void registerSubstitutes() {
  static const bool registered = [] {
    QStringList fallbacks;
    for (const std::string_view family : velmora::form::kFallbackFontFamilies) {
      fallbacks << fromUtf8(family);
    }
    QFont::insertSubstitutions(kDesignFamily, fallbacks);
    return true;
  }();
  Q_UNUSED(registered);
}

}  // namespace

QFont windowFont() {
  registerSubstitutes();
  QFont font(kDesignFamily);
  font.setPointSizeF(velmora::form::kDesignFont.pointSize);
  return font;
}

QFont headingFont() {
  QFont font = windowFont();
  font.setBold(true);
  font.setUnderline(true);
  return font;
}
