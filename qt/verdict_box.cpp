/*
 * Builds the verdict box and fills it with a sentence sized to fit it. showVerdictSentence passes
 * the box's content size to form::fitVerdict, which calls wrapVerdictSentence with each point size
 * and width it tries and reads back the line count and height. The chosen size and margin go onto
 * the box before the text, so the box shows the sentence as it was measured. makeVerdictBox and
 * wrapVerdictSentence use the same word-or-anywhere wrap mode, so the measured lines match the
 * box's lines.
 */
#include "verdict_box.h"

#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

#include "verdict_fit.h"
#include "window_font.h"

namespace form = velmora::form;

namespace {

QFont verdictFont(double pointSize) {
  QFont font = windowFont();
  font.setPointSizeF(pointSize);
  return font;
}

}  // namespace

QPlainTextEdit* makeVerdictBox(QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  // Tab moves the focus on instead of typing a tab into the box.
  box->setTabChangesFocus(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  box->document()->setDocumentMargin(form::kOneLineMargin);
  return box;
}

form::WrappedText wrapVerdictSentence(const QString& sentence, double pointSize, int width) {
  QTextLayout layout(sentence, verdictFont(pointSize));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  form::WrappedText wrapped;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Counts the font's leading in each line's height, so the summed height covers the gaps
    // between lines.
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    // The box places each line on a whole pixel.
    wrapped.height += static_cast<int>(std::ceil(line.height()));
    ++wrapped.lines;
  }
  layout.endLayout();
  return wrapped;
}

void showVerdictSentence(QPlainTextEdit* box, const QString& sentence) {
  const QSize room = box->contentsRect().size();
  const form::VerdictFit fit =
      form::fitVerdict({room.width(), room.height()}, [&sentence](double pointSize, int width) {
        return wrapVerdictSentence(sentence, pointSize, width);
      });
  // Font and margin come before the text, so the new sentence is laid out in the fitted size.
  box->setFont(verdictFont(fit.pointSize));
  box->document()->setDocumentMargin(fit.margin);
  box->setPlainText(sentence);
  // A screen reader reads a focused box's line at the caret: a sentence on two
  // lines reaches it whole through the box's description.
  box->setAccessibleDescription(fit.lines > 1 ? sentence : QString());
}
