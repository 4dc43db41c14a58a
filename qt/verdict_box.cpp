#include "verdict_box.h"

#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include "window_font.h"

namespace {

constexpr double kSmallestPointSize = 7.0;
constexpr double kPointStep = 0.25;

// One line fits the box's height with a margin of a pixel round the text; two
// lines at the smallest size need that pixel too.
constexpr int kOneLineMargin = 1;
constexpr int kTwoLineMargin = 0;

// The height the box's text layout gives the sentence at the given font and
// margin, wrapped as the box wraps it.
qreal wrappedHeight(const QString& sentence, const QFont& font, QSizeF room, int margin) {
  const qreal width = room.width() - 2.0 * margin;
  QTextLayout layout(sentence, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  qreal height = 0.0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    height += line.height();
  }
  layout.endLayout();
  return height + 2.0 * margin;
}

void setLook(QPlainTextEdit* box, const QFont& font, int margin) {
  box->setFont(font);
  box->document()->setDocumentMargin(margin);
}

}  // namespace

QPlainTextEdit* makeVerdictBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setTabChangesFocus(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->document()->setDocumentMargin(kOneLineMargin);
  return box;
}

void showVerdictSentence(QPlainTextEdit* box, const QString& sentence) {
  const QSizeF room = box->contentsRect().size();
  QFont font = windowFont();
  const double designSize = font.pointSizeF();
  const auto fits = [&](int margin) {
    for (double size = designSize; size >= kSmallestPointSize; size -= kPointStep) {
      font.setPointSizeF(size);
      if (wrappedHeight(sentence, font, room, margin) <= room.height()) return true;
    }
    return false;
  };
  if (fits(kOneLineMargin)) {
    setLook(box, font, kOneLineMargin);
  } else if (fits(kTwoLineMargin)) {
    setLook(box, font, kTwoLineMargin);
  } else {
    font.setPointSizeF(kSmallestPointSize);
    setLook(box, font, kTwoLineMargin);
  }
  box->setPlainText(sentence);
}
