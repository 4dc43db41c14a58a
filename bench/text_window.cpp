// The empty window with one word of text in it. Not a target to meet: it shows
// what the first text of any Qt window costs on X11 (fontconfig reading its
// configuration, a typeface opened, glyphs drawn), which the empty window never
// pays and the program cannot avoid.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(317, 256);
  auto* label = new QLabel(QStringLiteral("Tamb"), &window);
  label->move(16, 24);
  window.show();
  return QApplication::exec();
}
