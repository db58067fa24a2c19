#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>

class QMessageBox;

// The program's application object: an exception that escapes an event handler, a slot or a
// resumed coroutine is caught where the event is delivered, logged and shown to the user,
// instead of ending the program with whatever the user had on screen.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The message last shown for an escaped exception while it is open, or null.
  QMessageBox* failureNotice() const { return notice_; }

 private:
  void report(const QString& what);

  QPointer<QMessageBox> notice_;
};
