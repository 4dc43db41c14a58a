/*
 * Gives the window's plain and heading fonts in the design family at 8.25 points. Substitutes are
 * registered once, so where that family is missing, Qt tries the three listed families in order.
 */
#include "window_font.h"

#include <QStringList>

namespace {

const QString kDesignFamily = QStringLiteral("MS Sans Serif");
constexpr qreal kDesignPointSize = 8.25;

// Substitutions are global to the application; registering them once is enough.
void registerSubstitutes() {
  static const bool registered = [] {
    QFont::insertSubstitutions(
        kDesignFamily, {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial")});
    return true;
  }();
  Q_UNUSED(registered);
}

}  // namespace

QFont windowFont() {
  registerSubstitutes();
  QFont font(kDesignFamily);
  font.setPointSizeF(kDesignPointSize);
  return font;
}

QFont headingFont() {
  QFont font = windowFont();
  // Headings start from windowFont, so they share its family, size and substitutes.
  font.setBold(true);
  font.setUnderline(true);
  return font;
}
