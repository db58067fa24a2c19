/*
 * Saves PNG bytes in the documents folder, making the folder if needed, and turns each failure
 * into a UserMessage that callers can show.
 */
#include "helpers/chart_image_writer.h"

#include <QDir>
#include <QSaveFile>

#include "app/core/user_message.h"
#include "platform/folders.h"

QString writeChartImage(const QByteArray& png) { return writeChartImage(png, QStringLiteral("quill_chart.png")); }

QString writeChartImage(const QByteArray& png, const QString& fileName) {
  const QString folder = platform::documentsDir();
  if (folder.isEmpty() || !QDir().mkpath(folder))
    throw UserMessage(folder.isEmpty()
                          ? QStringLiteral("No folder to save the chart in")
                          : QStringLiteral("The folder %1 could not be made").arg(QDir::toNativeSeparators(folder)));
  const QString path = QDir(folder).absoluteFilePath(fileName);
  QSaveFile file(path);
  // Data goes to a temporary file until commit renames it over the target. A short write or failed
  // commit throws, and QSaveFile drops the temporary file on destruction.
  if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
    throw UserMessage(
        QStringLiteral("%1 could not be saved: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  return path;
}
