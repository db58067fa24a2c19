#include "samples/pdf/helper/save_file_mobile.h"

#include <QDir>
#include <QSaveFile>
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

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error("Cannot write " + path.toStdString() + ": " + file.errorString().toStdString());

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
