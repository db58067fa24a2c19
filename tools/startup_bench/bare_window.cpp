// A bare Qt window in a program of its own, linked with Qt Widgets alone: the start-up benchmark's
// reference for what loading the program's libraries costs before any of its code runs.
#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstFrame first;
  QWidget window;
  window.installEventFilter(&first);
  window.resize(800, 600);
  window.show();
  return app.exec();
}
