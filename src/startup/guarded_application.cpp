#include "startup/guarded_application.h"

#include <exception>

#include <QLoggingCategory>
#include <QMessageBox>
#include <QThread>

namespace {
Q_LOGGING_CATEGORY(lcGuard, "veltrane.events")

const QString kTitle = QStringLiteral("VELTRANE");

QString noticeText(const QString& what) { return QStringLiteral("Something went wrong:\n%1").arg(what); }

// The text of the exception being handled.
QString currentFailure() {
  try {
    throw;
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("Unknown error.");
  }
}
}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    report(currentFailure());
  }
  return false;
}

bool GuardedApplication::startGuarded(const std::function<void()>& start) {
  try {
    start();
    return true;
  } catch (...) {
    const QString what = currentFailure();
    qCCritical(lcGuard) << "The window could not be built:" << what;
    // No event loop runs yet: the message waits for the user, then the program ends.
    QMessageBox notice(QMessageBox::Critical, kTitle, noticeText(what), QMessageBox::Ok);
    notice.exec();
    return false;
  }
}

void GuardedApplication::report(const QString& what) {
  qCCritical(lcGuard) << "An event handler failed:" << what;
  if (QThread::currentThread() == thread()) {
    showNotice(what);
    return;
  }
  // Caught on a worker's event loop: widgets live on the window's thread, so the message is
  // queued to it. The application object outlives every thread's loop; the text is copied.
  QMetaObject::invokeMethod(
      this, [this, what] { showNotice(what); }, Qt::QueuedConnection);
}

void GuardedApplication::showNotice(const QString& what) {
  // Shown from the event loop, not from inside the failed delivery; one notice at a time, so a
  // handler that fails on every event does not bury the window.
  if (notice_) return;
  notice_ = new QMessageBox(QMessageBox::Warning, kTitle, noticeText(what), QMessageBox::Ok, activeWindow());
  notice_->setAttribute(Qt::WA_DeleteOnClose);
  QMessageBox* notice = notice_.data();
  QMetaObject::invokeMethod(
      notice, [notice] { notice->open(); }, Qt::QueuedConnection);
}
