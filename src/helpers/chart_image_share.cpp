#include "helpers/chart_image_share.h"

#include "app/core/user_message.h"
#include "helpers/chart_image_writer.h"
#include "platform/share_sheet.h"
#include "reactive/container.h"

bool shareChartImage(const QByteArray& png) {
  if (png.isEmpty()) return false;
  QString path;
  try {
    path = writeChartImage(png);
  } catch (const UserMessage&) {
    return false;  // not told to the user
  }
  const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>();
  return sheet && sheet->shareFiles({path});
}
