#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// Affich: a multi-line, editable box without scroll bars that passes Tab on.
QPlainTextEdit* makeVerdictBox(QWidget* parent);

// Replaces the box's text with a verdict sentence, in the largest size of the
// window font, from 8.25 points down to 7, at which the whole sentence fits the
// box: on one line while it can, then on two.
void showVerdictSentence(QPlainTextEdit* box, const QString& sentence);
