// A bare Qt window in a program of its own, linked with Qt Widgets alone: the start-up benchmark's
// reference for what loading the program's libraries costs before any of its code runs.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Prints one line once the first paint has gone through, then ends the process at once.
class BareFirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareFirstFrame first;
  QWidget window;
  window.installEventFilter(&first);
  window.resize(800, 600);
  window.show();
  return app.exec();
}
