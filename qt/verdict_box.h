#pragma once

#include <QString>

#include "verdict_fit.h"

class QPlainTextEdit;
class QWidget;

// Affich: a multi-line, editable box without scroll bars that passes Tab on.
QPlainTextEdit* makeVerdictBox(QWidget* parent);

// The sentence as the box wraps it in the window font at the given size, within
// the given width in pixels.
velmora::form::WrappedText wrapVerdictSentence(const QString& sentence, double pointSize,
                                               int width);

// Replaces the box's text with a verdict sentence, in the size and margin the
// shared fitting rule gives over the box's own wrapping.
void showVerdictSentence(QPlainTextEdit* box, const QString& sentence);
