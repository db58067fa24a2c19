#pragma once

#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <qcoro/qcorotask.h>

// Awaits a drill-down dialog's request; hands the result (or the error's text) over only while
// `dialog` lives, so a reply that comes after closing is dropped.
template <class T>
QCoro::Task<> drillDownRequest(QPointer<QObject> dialog, QCoro::Task<T> request, std::function<void(const T&)> onData,
                               std::function<void(const QString&)> onError) {
  try {
    const T value = co_await std::move(request);
    // After the wait: the dialog may be closed and deleted; then nothing is touched.
    if (dialog) onData(value);
  } catch (const std::exception& error) {
    if (dialog) onError(QString::fromUtf8(error.what()));
  }
}
