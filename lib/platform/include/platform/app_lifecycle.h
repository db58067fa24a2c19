#pragma once

#include <QObject>

namespace platform {

// The program's lifecycle as the platform reports it.
class AppLifecycle : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 signals:
  // The program is back in the foreground after it had left it.
  void resumed();
};

}  // namespace platform
