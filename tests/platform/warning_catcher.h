#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the warnings logged while it lives.
class WarningCatcher {
 public:
  WarningCatcher();
  ~WarningCatcher();
  bool contains(const QString& text) const;
  QStringList warnings;

 private:
  QtMessageHandler previous_;
};
