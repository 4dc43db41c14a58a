#include <QApplication>

#include "form1.h"
#include "verdict_pictures.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  // Lets Wayland desktops tie the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
  QApplication::setWindowIcon(snowflakeIcon());
  // The program's one font from the start, for its message boxes and tooltips too:
  // no widget lays out text in the desktop's font first, which would load a
  // typeface only to drop it.
  QApplication::setFont(windowFont());

  Form1 form;
  form.show();
  return QApplication::exec();
}
