#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace reactive {
class MessageDialog;
}

// The start-up word about local data that could not be read: opening keeps such a box file
// aside under a new name and starts the box empty, which a user would otherwise only notice as
// missing modules or privileges.
class SetAsideNotice {
 public:
  static constexpr const char* kTitle = "Local data set aside";

  // The boxes whose files in `folder` were set aside as unreadable at or after `since`, by their
  // names as the program knows them, in file-name order.
  static QStringList boxesSetAsideSince(const QString& folder, const QDateTime& since);
  static QString text(const QStringList& boxes);
  // Shows the message over `window`; nothing (null) when no box was set aside.
  static reactive::MessageDialog* show(QWidget* window, const QStringList& boxes);
};
