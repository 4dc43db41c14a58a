#include <QApplication>

#include "form1.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  // Lets Wayland desktops tie the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
  // The program's one font from the start, for its message boxes and tooltips too:
  // no widget lays out text in the desktop's font first, which would load a
  // typeface only to drop it.
  QApplication::setFont(windowFont());

  Form1 form;
  // The window's icon is the program's too: shared, not drawn a second time.
  QApplication::setWindowIcon(form.windowIcon());
  form.show();
  return QApplication::exec();
}
