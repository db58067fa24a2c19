#include <stdexcept>

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  GuardedApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
