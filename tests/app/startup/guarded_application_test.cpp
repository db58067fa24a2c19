#include <stdexcept>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "startup/guarded_application.h"

namespace {

// An object whose handling of any user event fails, as a slot or a resumed coroutine may.
class Failing : public QObject {
 public:
  int handled = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    throw std::runtime_error("The frame changed on disk.");
  }
};

GuardedApplication& app() { return *static_cast<GuardedApplication*>(QCoreApplication::instance()); }

// An exception out of an event handler, sent or posted, or out of a queued slot, is caught where
// the event is delivered and shown to the user once; the program goes on.
TEST(GuardedApplication, AnExceptionOutOfAnEventHandlerIsShownAndTheProgramGoesOn) {
  Failing failing;
  QEvent sent(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&failing, &sent));
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  QMetaObject::invokeMethod(
      &failing, [] { throw std::logic_error("A slot failed."); }, Qt::QueuedConnection);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents();  // the notice opens from the loop
  EXPECT_EQ(failing.handled, 2);
  QMessageBox* notice = app().failureNotice();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), "Something went wrong:\nThe frame changed on disk.");
  // One notice at a time: later failures are logged behind it.
  int notices = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) notices += qobject_cast<QMessageBox*>(widget) ? 1 : 0;
  EXPECT_EQ(notices, 1);
  notice->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(app().failureNotice());
}

// An exception on a worker thread's event loop is caught there and logged, and its message is
// shown by the window's thread: a widget made on the worker would be painted from two threads.
TEST(GuardedApplication, AnExceptionOnAWorkersLoopIsShownOnTheWindowsThread) {
  QThread worker;
  worker.start();
  Failing failing;
  failing.moveToThread(&worker);
  QSemaphore delivered;
  QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
  // Events to one receiver arrive in order: this runs once the failing one was handled.
  QMetaObject::invokeMethod(
      &failing, [&delivered] { delivered.release(); }, Qt::QueuedConnection);
  // Generous: the worker releases it long before, this only keeps a broken build from hanging.
  ASSERT_TRUE(delivered.tryAcquire(1, 60000));
  EXPECT_EQ(failing.handled, 1);
  EXPECT_FALSE(app().failureNotice()) << "nothing is made on the worker";
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents();  // the notice opens from the loop
  QMessageBox* notice = app().failureNotice();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->thread(), QCoreApplication::instance()->thread());
  EXPECT_TRUE(notice->isVisible());
  EXPECT_EQ(notice->text(), "Something went wrong:\nThe frame changed on disk.");
  notice->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QThread* here = QThread::currentThread();
  QMetaObject::invokeMethod(
      &failing, [&failing, here] { failing.moveToThread(here); }, Qt::BlockingQueuedConnection);
  worker.quit();
  worker.wait();
}

// A failure while the first window is built, before the event loop runs, ends the start with the
// guard's message; a start that succeeds goes on.
TEST(GuardedApplication, AFailureWhileTheWindowIsBuiltShowsTheMessageAndEndsTheStart) {
  EXPECT_TRUE(app().startGuarded([] {}));
  QString shown;
  // The message waits for the user in a loop of its own; the timer reads and closes it there.
  QTimer::singleShot(0, [&shown] {
    auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!notice) return;
    shown = notice->text();
    notice->done(QMessageBox::Ok);
  });
  EXPECT_FALSE(app().startGuarded([] { throw std::runtime_error("The container could not be bound."); }));
  EXPECT_EQ(shown, "Something went wrong:\nThe container could not be bound.");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  GuardedApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
