#include "verdict_box.h"

#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "window_font.h"

namespace {

constexpr double kSmallestPointSize = 7.0;
constexpr double kPointStep = 0.25;

// One line fits the box's height with a margin of a pixel round the text; two
// lines at the smallest size need that pixel too.
constexpr int kOneLineMargin = 1;
constexpr int kTwoLineMargin = 0;

struct Wrapped {
  qreal height = 0.0;
  int lines = 0;
};

// The sentence as the box's text layout wraps it at the given font and margin.
Wrapped wrap(const QString& sentence, const QFont& font, QSizeF room, int margin) {
  QTextLayout layout(sentence, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  Wrapped wrapped{2.0 * margin, 0};
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(room.width() - 2.0 * margin);
    // The box places each line on a whole pixel.
    wrapped.height += std::ceil(line.height());
    ++wrapped.lines;
  }
  layout.endLayout();
  return wrapped;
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
  Wrapped wrapped;
  const auto fits = [&](int margin) {
    for (double size = designSize; size >= kSmallestPointSize; size -= kPointStep) {
      font.setPointSizeF(size);
      wrapped = wrap(sentence, font, room, margin);
      if (wrapped.height <= room.height()) return true;
    }
    return false;
  };
  int margin = kOneLineMargin;
  if (!fits(margin)) {
    margin = kTwoLineMargin;
    // Where not even two lines hold the sentence, the search ends at the smallest size.
    fits(margin);
  }
  box->setFont(font);
  box->document()->setDocumentMargin(margin);
  box->setPlainText(sentence);
  // A screen reader reads a focused box's line at the caret: a sentence on two
  // lines reaches it whole through the box's description.
  box->setAccessibleDescription(wrapped.lines > 1 ? sentence : QString());
}
