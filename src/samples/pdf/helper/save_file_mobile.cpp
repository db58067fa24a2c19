#include "samples/pdf/helper/save_file_mobile.h"

#include <QDir>
#include <QFuture>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <optional>
#include <stdexcept>

#include "platform/desktop_file_opener.h"
#include "platform/folders.h"
#include "platform/launch_file_channel.h"
#include "platform/platform.h"
#include "reactive/container.h"

QCoro::Task<void> FileSaveHelper::saveAndLaunchFile(QByteArray bytes, QString fileName) {
  // Callers pass bare literals; a folder part would write outside the folder.
  if (fileName.isEmpty() || fileName.contains('/') || fileName.contains('\\') || fileName == ".." || fileName == ".")
    throw std::runtime_error("Not a bare file name: " + fileName.toStdString());
  const QString folder = platform::applicationSupportDir();
  if (folder.isEmpty()) throw std::runtime_error("No application-support folder");
  const QString path = folder + '/' + fileName;

  // Written and flushed to disk on a worker: a document of thousands of pages takes longer than
  // the window's thread may wait. The worker owns the bytes; this frame resumes on the caller's
  // thread with the error, if any.
  const QFuture<std::optional<QString>> writing =
      QtConcurrent::run([path, bytes = std::move(bytes)]() -> std::optional<QString> {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
          return file.errorString();
        return std::nullopt;
      });
  if (const std::optional<QString> failure = co_await writing)
    throw std::runtime_error("Cannot write " + path.toStdString() + ": " + failure->toStdString());

  auto& container = reactive::Container::instance();
  if (platform::isPhone()) {
    const auto channel = container.findIfRegistered<platform::LaunchFileChannel>();
    if (!channel) throw std::runtime_error("No launchFile channel");
    try {
      channel->viewPdf({{QStringLiteral("file_path"), path}});
    } catch (const std::exception& e) {
      throw std::runtime_error(e.what());
    }
    co_return;
  }
  std::shared_ptr<platform::FileOpener> opener = container.findIfRegistered<platform::FileOpener>();
  if (!opener) opener = std::make_shared<platform::DesktopFileOpener>();
  // Waited for as the system's command runs; the opener is held here until it has ended.
  if (!co_await opener->open(QDir::toNativeSeparators(path)))
    throw std::runtime_error("Nothing could open " + path.toStdString());
  co_return;
}
