#include <QApplication>
#include <cstdio>

#include "command_line.h"
#include "form1.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
  // The command line is read before any window or display is needed, so that
  // --help and --version work from any terminal.
  const velmora::qt::CommandLineAnswer answer =
      velmora::qt::readCommandLine(velmora::qt::argumentList(argc, argv));
  if (answer.exitStatus) {
    std::fputs(answer.text.toLocal8Bit().constData(), answer.toStandardError ? stderr : stdout);
    return *answer.exitStatus;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  QApplication::setApplicationVersion(velmora::qt::programVersion());
  // Lets Wayland desktops tie the window to its desktop entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
  // The program's one font from the start, for its message boxes and tooltips too:
  // no widget lays out text in the desktop's font first, which would load a
  // typeface only to drop it.
  QApplication::setFont(velmora::qt::windowFont());

  velmora::qt::Form1 form;
  // The window's icon is the program's too: shared, not drawn a second time.
  QApplication::setWindowIcon(form.windowIcon());
  form.show();
  return QApplication::exec();
}
