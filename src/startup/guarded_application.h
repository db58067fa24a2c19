#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <functional>

class QMessageBox;

// The program's application object: an exception that escapes an event handler, a slot or a
// resumed coroutine is caught where the event is delivered, logged and shown to the user,
// instead of ending the program with whatever the user had on screen. The message is shown on
// the window's thread, whichever thread's event loop caught the exception.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs `start` (building the first window, before the event loop runs); an exception out of it
  // is logged and shown as the guard's message, and ends the program: false once it is closed.
  bool startGuarded(const std::function<void()>& start);

  // The message last shown for an escaped exception while it is open, or null.
  QMessageBox* failureNotice() const { return notice_; }

 private:
  void report(const QString& what);
  // On the window's thread only.
  void showNotice(const QString& what);

  QPointer<QMessageBox> notice_;
};
