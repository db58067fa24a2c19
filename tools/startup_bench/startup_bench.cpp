// Time from process start to the first painted frame of the root window, measured from outside
// the process: with 15 boxes of 10,000 records each, with the same boxes empty, and for a bare
// Qt window. Runs the three in turn, round after round, and prints the medians.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "app/data/boxes/box_wrappers.h"
#include "app/ui/app/app.h"
#include "boxstore/box_store.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "startup/start_up.h"

namespace {

constexpr int kRecordsPerBox = 10000;
constexpr int kRounds = 11;

// Prints one line once the first paint of `window` has gone through, then ends the process
// at once: what comes after the first frame is not measured.
class FirstFrame : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

void setHome(QProcessEnvironment* env, const QString& root) {
  for (const char* dir : {"Documents", ".config", ".local/share", ".cache", "runtime"}) QDir(root).mkpath(dir);
  QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const std::pair<const char*, QString> vars[] = {
      {"HOME", root},
      {"XDG_CONFIG_HOME", root + "/.config"},
      {"XDG_DATA_HOME", root + "/.local/share"},
      {"XDG_CACHE_HOME", root + "/.cache"},
      {"XDG_DOCUMENTS_DIR", root + "/Documents"},
      {"XDG_RUNTIME_DIR", root + "/runtime"},
  };
  for (const auto& [name, value] : vars) {
    if (env) env->insert(QLatin1String(name), value);
    else qputenv(name, value.toUtf8());
  }
}

// A chosen server and the current version, so that start-up opens the per-server boxes.
void writePreferences() {
  platform::PreferencesStore preferences;
  preferences.setString(QStringLiteral("appVersionLast"), QLatin1String(kAppVersion));
  preferences.setInt(QStringLiteral("code"), 1);
}

// Runs the start-up here once, then fills every box wrapper's box with default records.
void fillBoxes() {
  startUp();
  auto& container = reactive::Container::instance();
  forEachBoxWrapperType([&](auto tag) {
    using W = typename decltype(tag)::type;
    using T = typename W::Record::element_type;
    const auto wrapper = container.find<W>();
    std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
    entries.reserve(kRecordsPerBox);
    for (int i = 0; i < kRecordsPerBox; ++i)
      entries.emplace_back(boxstore::Key(i), boxstore::Value::object(std::make_shared<T>()));
    try {
      wrapper->box()->putAll(entries);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "box %s left empty: %s\n", qPrintable(wrapper->boxName()), e.what());
    }
  });
  container.find<boxstore::BoxStore>()->closeAll();
}

qint64 folderBytes(const QString& path) {
  qint64 total = 0;
  for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files)) total += f.size();
  return total;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int child(const QString& mode, int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("veltrane"));
  QApplication::setApplicationVersion(QLatin1String(kAppVersion));
  FirstFrame first;
  if (mode == QLatin1String("bare")) {
    QWidget window;
    window.installEventFilter(&first);
    window.resize(800, 600);
    window.show();
    return app.exec();
  }
  startUp();
  auto window = std::make_unique<App>();
  window->installEventFilter(&first);
  window->show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--child") return child(QString::fromLatin1(argv[2]), argc, argv);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir filledHome, emptyHome;
  QProcessEnvironment filledEnv = QProcessEnvironment::systemEnvironment(), emptyEnv = filledEnv;
  setHome(&filledEnv, filledHome.path());
  setHome(&emptyEnv, emptyHome.path());
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    setHome(nullptr, emptyHome.path());
    writePreferences();
    setHome(nullptr, filledHome.path());
    writePreferences();
    fillBoxes();
  }
  const QString boxes = filledHome.path() + "/Documents/" + QLatin1String(boxstore::BoxStore::kFolderName);
  std::printf("15 boxes of %d records, %.1f MB; median of %d interleaved rounds (Release build expected)\n",
              kRecordsPerBox, double(folderBytes(boxes)) / 1e6, kRounds);

  const auto run = [&](const QString& mode, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child"), mode});
    if (!process.waitForReadyRead(60000)) {
      std::fprintf(stderr, "no frame from the %s run: %s\n", qPrintable(mode),
                   process.readAllStandardError().constData());
      std::exit(1);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished();
    return ms;
  };
  struct Case {
    const char* name;
    QString mode;
    QProcessEnvironment env;
    std::vector<double> ms;
  };
  std::vector<Case> cases{{"filled boxes", QStringLiteral("app"), filledEnv, {}},
                          {"empty boxes", QStringLiteral("app"), emptyEnv, {}},
                          {"bare Qt window", QStringLiteral("bare"), filledEnv, {}}};
  for (Case& c : cases) run(c.mode, c.env);  // the empty boxes' files are made here
  for (int round = 0; round < kRounds; ++round)
    for (Case& c : cases) c.ms.push_back(run(c.mode, c.env));
  for (const Case& c : cases) std::printf("  %-16s %8.1f ms\n", c.name, median(c.ms));
  std::printf("  filled / empty   %8.2f\n", median(cases[0].ms) / median(cases[1].ms));
  return 0;
}
