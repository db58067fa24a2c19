#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Prints one line once the first paint of the watched window has gone through ("frame", and what
// `describe` says the frame shows), then ends the process at once: what comes after the first
// frame is not measured.
class FirstFrame : public QObject {
 public:
  std::function<QByteArray()> describe;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Read now, while the frame's window is as painted.
      const QByteArray shows = describe ? describe() : QByteArray();
      QTimer::singleShot(0, [shows] {
        std::fputs(shows.isEmpty() ? "frame\n" : ("frame: " + shows + "\n").constData(), stdout);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};
