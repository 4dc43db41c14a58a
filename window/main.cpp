#include <QApplication>

#include "form1.h"
#include "verdict_pictures.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setApplicationVersion(QStringLiteral("1.00"));
  // Lets Wayland desktops tie the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
  QApplication::setWindowIcon(snowflakeIcon());

  Form1 form;
  form.show();
  return QApplication::exec();
}
