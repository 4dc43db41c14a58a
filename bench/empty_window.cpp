// An empty top-level window of Velmora's client size and nothing else: the
// start-up time and memory that Qt itself costs, for the program to be compared with.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(317, 256);
  window.show();
  return QApplication::exec();
}
