#include "window_font.h"

#include <QStringList>

#include "form_description.h"

namespace {

const QString kDesignFamily = QString::fromUtf8(velmora::form::kDesignFont.family.data(),
                                                 static_cast<qsizetype>(velmora::form::kDesignFont.family.size()));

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
  font.setPointSizeF(velmora::form::kDesignFont.pointSize);
  return font;
}

QFont headingFont() {
  QFont font = windowFont();
  font.setBold(true);
  font.setUnderline(true);
  return font;
}
