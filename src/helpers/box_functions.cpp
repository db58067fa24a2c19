#include "helpers/box_functions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include "app/data/boxes/box_wrappers.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "reactive/container.h"

namespace {
Q_LOGGING_CATEGORY(lcBoxes, "veltrane.boxes")

template <class W>
void openAndRegister() {
  auto& container = reactive::Container::instance();
  std::shared_ptr<W> wrapper = container.find<W>();
  wrapper->openBox();
  container.put<W>(wrapper);
}
}  // namespace

boxstore::BoxStore& boxStore() { return *reactive::Container::instance().find<boxstore::BoxStore>(); }

std::shared_ptr<boxstore::Box> openBoxKeepingUnreadableAside(const QString& name) {
  boxstore::BoxStore& store = boxStore();
  try {
    return store.openBox(name);
  } catch (const boxstore::BoxContentError& error) {
    const QString path = QDir(store.folder()).filePath(name.toLower() + QLatin1String(boxstore::BoxStore::kDataExtension));
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    if (!QFile::rename(path, aside)) throw;
    qCWarning(lcBoxes) << "Box" << name << "could not be read and was kept aside as" << aside << ":"
                       << error.message();
    return store.openBox(name);
  }
}

void openBoxes() {
  forEachBoxWrapperType([](auto tag) { openAndRegister<typename decltype(tag)::type>(); });
}

std::shared_ptr<boxstore::Box> openSettingsBox() { return openBoxKeepingUnreadableAside(QLatin1String(kSettingsBoxName)); }
