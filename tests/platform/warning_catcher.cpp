/*
 * Routes Qt's log messages through a process-wide handler into the one active catcher, which keeps
 * the warnings and drops other messages, until its destructor puts the previous handler back.
 */
#include "warning_catcher.h"

namespace {
WarningCatcher* active = nullptr;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (active && type == QtWarningMsg) active->warnings.append(message);
}
}  // namespace

WarningCatcher::WarningCatcher() : previous_(qInstallMessageHandler(collect)) { active = this; }

WarningCatcher::~WarningCatcher() {
  active = nullptr;
  qInstallMessageHandler(previous_);
}

bool WarningCatcher::contains(const QString& text) const {
  return std::any_of(warnings.cbegin(), warnings.cend(), [&](const QString& w) { return w.contains(text); });
}
