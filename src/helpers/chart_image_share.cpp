/*
 * Saves the PNG first and shares it by path, so the sheet is reached only after a complete write.
 */
#include "helpers/chart_image_share.h"

#include "app/core/controller/page_snackbar.h"
#include "app/core/user_message.h"
#include "helpers/chart_image_writer.h"
#include "platform/share_sheet.h"
#include "reactive/container.h"

bool shareChartImage(const QByteArray& png) {
  if (png.isEmpty()) return false;
  QString path;
  try {
    path = writeChartImage(png);
  } catch (const UserMessage& failure) {
    showPageSnackbar(QLatin1String(kFailedTitle), failure.message());
    return false;
  }
  // With no share sheet registered this gives false, though the image file has been written.
  const auto sheet = reactive::Container::instance().findIfRegistered<platform::ShareSheet>();
  return sheet && sheet->shareFiles({path});
}
