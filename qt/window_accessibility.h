#pragma once

class QWidget;

namespace velmora::qt {

// Lets assistive technology see a top-level window as a frame that carries its
// title, as it sees any application's main window, rather than as a bare filler.
void exposeAsFrame(QWidget& window);

// Brings a screen reader to read a box whose text has just changed. Qt 6.4's
// AT-SPI bridge gives screen readers no way to hear a change elsewhere than at
// the focus: its name and description change events carry no text, it has no
// announcements, and Orca speaks text changes only of the focused control. So,
// while an assistive technology listens, the focus moves to the box, which Orca
// reads with its name; otherwise nothing moves.
void bringToScreenReader(QWidget* box);

}  // namespace velmora::qt
