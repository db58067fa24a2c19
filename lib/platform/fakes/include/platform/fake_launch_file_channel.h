/*
 * Keeps the arguments of each viewPdf() call for tests; while `fail` is set it throws first, so
 * that call goes unrecorded.
 */
#pragma once

#include <QList>
#include <stdexcept>

#include "platform/launch_file_channel.h"

namespace platform {

class FakeLaunchFileChannel : public LaunchFileChannel {
 public:
  void viewPdf(const QMap<QString, QString>& arguments) override {
    if (fail) throw std::runtime_error("launchFile channel unavailable");
    calls.append(arguments);
  }

  bool fail = false;
  QList<QMap<QString, QString>> calls;
};

}  // namespace platform
