#pragma once

#include <QMap>
#include <QString>

namespace platform {

// The phones' "launchFile" channel: its native side shows a file in a viewer. Issuing a call
// does not wait for the viewer; a failure to issue it throws.
class LaunchFileChannel {
 public:
  virtual ~LaunchFileChannel() = default;
  // The method "viewPdf" with the arguments {"file_path": path}.
  virtual void viewPdf(const QMap<QString, QString>& arguments) = 0;
};

}  // namespace platform
