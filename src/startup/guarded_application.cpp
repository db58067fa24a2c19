#include "startup/guarded_application.h"

#include <exception>

#include <QLoggingCategory>
#include <QMessageBox>

namespace {
Q_LOGGING_CATEGORY(lcGuard, "veltrane.events")
}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  } catch (...) {
    report(QStringLiteral("Unknown error."));
  }
  return false;
}

void GuardedApplication::report(const QString& what) {
  qCCritical(lcGuard) << "An event handler failed:" << what;
  // Shown from the event loop, not from inside the failed delivery; one notice at a time, so a
  // handler that fails on every event does not bury the window.
  if (notice_) return;
  notice_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("VELTRANE"),
                            QStringLiteral("Something went wrong:\n%1").arg(what), QMessageBox::Ok, activeWindow());
  notice_->setAttribute(Qt::WA_DeleteOnClose);
  QMessageBox* notice = notice_.data();
  QMetaObject::invokeMethod(
      notice, [notice] { notice->open(); }, Qt::QueuedConnection);
}
