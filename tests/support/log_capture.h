/*
 * Swaps in its own Qt message handler on construction and puts the earlier one back on
 * destruction. The handler is static, so it reaches the live object through `current_`. While a
 * capture lives, messages go to `lines` and are not passed on to the earlier handler.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects every message written while it lives, as "category: message" lines; messages of any
// thread are kept.
class LogCapture {
 public:
  LogCapture() {
    // Set before the handler goes in, so that its first call already finds a target.
    current_ = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines;
  QString all() const {
    QMutexLocker lock(&mutex_);
    return lines.join('\n');
  }

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (!current_) return;
    QMutexLocker lock(&current_->mutex_);
    current_->lines.append(QString::fromUtf8(context.category) + ": " + message);
  }
  static inline LogCapture* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  mutable QMutex mutex_;
};
