// Time from process start to the first painted frame of the root window, measured from outside
// the process, for a returning user: a chosen server, a session (signed in, a token kept) and a
// page of a module chosen before, so the first frame is that page, read from the boxes. With the
// 15 boxes the program stores, 10,000 records each, with texts as a server's answers fill them
// (distinct names, dates, links, a mix of empty and filled fields); with the same boxes holding
// default records (every text empty: the old, flattering case); with the boxes holding only the
// user's own menu; and for a bare Qt window, in this program (which loads every library the
// application links), in a program of its own that loads Qt Widgets alone, and with one line of
// text in the program's font (what the first text costs any window: the font list and a font).
// Runs the cases in turn, round after round, starting one further on each round, and prints the
// minimum and median of each, wall and CPU time (the boxes open on the pool, so wall time alone
// hides their work). With "--fill HOME" it only fills HOME with the text-bearing boxes, for a
// profiler to run "--child app" there.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

#include "app/data/boxes/box_wrappers.h"
#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/boxes/user_module_privilege_model_box.h"
#include "app/data/shared/my_secure_storage.h"
#include "first_frame.h"
#include "app/data/model/shared/record_adapter.h"
#include "app/ui/app/app.h"
#include "app/ui/app/set_aside_notice.h"
#include "boxstore/binary_reader.h"
#include "boxstore/binary_writer.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/page.h"
#include "startup/start_up.h"
#include "ui/program_font.h"

namespace {

constexpr int kRecordsPerBox = 10000;
constexpr int kRounds = 11;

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

constexpr qint64 kUserId = 101;

// A returning user's preferences: the current version, a chosen server (none answers there: the
// first frame comes before any answer) and a session.
void writePreferences() {
  platform::PreferencesStore preferences;
  preferences.setString(QStringLiteral("appVersionLast"), QLatin1String(kAppVersion));
  preferences.setString(QStringLiteral("host_name"), QStringLiteral("127.0.0.1:9"));
  preferences.setBool(QStringLiteral("host"), true);
  preferences.setInt(QStringLiteral("code"), 1);
  preferences.setBool(QStringLiteral("login"), true);
  preferences.setInt(QStringLiteral("user_id"), kUserId);
}

// The user's own menu as the last run left it, after the boxes' other records: the tickets
// module, its section and its list page chosen, with the privilege that grants the module; and
// the session's token. Start-up has run in this home.
void storeReturningUser() {
  auto& container = reactive::Container::instance();
  const boxstore::Key key(quint32(kRecordsPerBox + 1));
  auto module = std::make_shared<HomeModulesListModel>();
  module->id = 9;
  module->name = QStringLiteral("Tickets");
  module->userId = kUserId;
  module->mobileAccess = 1;
  module->isSelected = true;
  container.find<HomeModulesListModelBox>()->putAt(key, module);
  auto privilege = std::make_shared<UserModulePrivilegeModel>();
  privilege->userId = kUserId;
  privilege->moduleId = 9;
  container.find<UserModulePrivilegeModelBox>()->putAt(key, privilege);
  auto section = std::make_shared<ReservationViewTabContainerModel>();
  section->containerId = 44;
  section->moduleId = 9;
  section->title = QStringLiteral("Tickets");
  section->userId = kUserId;
  section->mobileAccess = 1;
  section->isSelected = true;
  container.find<ReservationViewTabContainerModelBox>()->putAt(key, section);
  auto page = std::make_shared<ReservationViewTabGroupModel>();
  page->groupId = 144;
  page->containerId = 44;
  page->moduleId = 9;
  page->title = QStringLiteral("Ticket list");
  page->userId = kUserId;
  page->mobileAccess = 1;
  page->isSelected = true;
  container.find<ReservationViewTabGroupModelBox>()->putAt(key, page);
  // This home's own store: the container keeps the stores of the first home start-up ran in.
  platform::SecureStore().write(QLatin1String(MySecureStorage::kAccessToken), QStringLiteral("returning-user-token"));
}

// A text of `length` characters for record i, field `field`: no other record has it.
QString madeUpText(int i, int field, int length) {
  static const char kLetters[] = "aeioubcdfghklmnprstvz ";
  QString t(length, Qt::Uninitialized);
  quint32 state = quint32(i) * 2654435761u + quint32(field) * 40503u + 7;
  for (int k = 0; k < length; ++k) {
    state = state * 1664525u + 1013904223u;
    t[k] = QLatin1Char(kLetters[(state >> 24) % 22]);
  }
  t[0] = QLatin1Char('A' + char(state % 26));
  // The record's number makes it distinct whatever the letters.
  const QString number = QString::number(i);
  if (length > number.size() + 1) t.replace(length - number.size(), number.size(), number);
  return t;
}

// What a server sends in a text field, by the field's name: dates, links, codes and names.
QString serverText(int i, int field, const QString& name) {
  const QString lower = name.toLower();
  if (lower.contains(QLatin1String("date")) || lower.contains(QLatin1String("time")) ||
      lower.endsWith(QLatin1String("at")))
    return QDateTime::fromMSecsSinceEpoch(1700000000000LL + qint64(i) * 61000 + field, Qt::UTC).toString(Qt::ISODate);
  if (lower.contains(QLatin1String("url")) || lower.contains(QLatin1String("image")) ||
      lower.contains(QLatin1String("path")) || lower.contains(QLatin1String("link")))
    return QStringLiteral("https://files.example.org/uploads/%1/%2.png").arg(i).arg(madeUpText(i, field, 12));
  if (lower.contains(QLatin1String("html")) || lower.contains(QLatin1String("body")) ||
      lower.contains(QLatin1String("message")) || lower.contains(QLatin1String("description")))
    return madeUpText(i, field, 60 + (i + field) % 60);
  return madeUpText(i, field, 12 + (i * 7 + field * 5) % 29);
}

// The default record's encoding with a text in its text fields (null ones included), but one
// in four left empty, read back through the record's adapter: records as a server fills them,
// whatever their type. Lists stay as the default has them.
boxstore::Value withTexts(const boxstore::AdapterRegistry& registry, const boxstore::Value& record, int i) {
  const auto* adapter = registry.findByType(record.toObject().type());
  const auto* fields = dynamic_cast<const RecordAdapterBase*>(adapter);
  if (!fields) return record;
  boxstore::BinaryWriter encoded(registry);
  encoded.write(record);
  const QByteArray bytes = encoded.bytes();
  boxstore::BinaryWriter out(registry);
  out.writeByte(quint8(bytes[0]));  // the tag
  const int count = quint8(bytes[1]);
  out.writeByte(quint8(count));
  boxstore::BinaryReader reader(bytes.constData() + 2, std::size_t(bytes.size() - 2), registry);
  const auto infos = fields->fieldInfos();
  for (int f = 0; f < count; ++f) {
    const int number = reader.readByte();
    out.writeByte(quint8(number));
    const auto info = std::find_if(infos.begin(), infos.end(), [number](const auto& x) { return x.number == number; });
    const std::size_t at = reader.usedBytes();
    const auto kind = reader.peekKind();
    reader.checkValue();
    const bool text =
        kind == boxstore::Value::Kind::Text ||
        (kind == boxstore::Value::Kind::Null && info != infos.end() && info->type.kind == FieldType::Kind::Text);
    if (text && (i + number) % 4 != 0) {
      out.write(serverText(i, number, QLatin1String(info != infos.end() ? info->name : "")));
    } else {
      for (std::size_t b = at; b < reader.usedBytes(); ++b) out.writeByte(quint8(bytes[qsizetype(2 + b)]));
    }
  }
  boxstore::BinaryReader back(out.bytes().constData(), std::size_t(out.bytes().size()), registry);
  return back.read();
}

enum class Fill { Texts, Defaults, UserOnly };

// Runs the start-up here once, then fills every box wrapper's box (unless UserOnly) and stores
// the returning user's menu. A box whose default record cannot be stored is left empty, and said
// so.
void fillBoxes(Fill fill) {
  startUp();
  auto& container = reactive::Container::instance();
  const auto store = container.find<boxstore::BoxStore>();
  if (fill == Fill::UserOnly) {
    storeReturningUser();
    store->closeAll();
    return;
  }
  int filled = 0, boxes = 0;
  forEachBoxWrapperType([&](auto tag) {
    using W = typename decltype(tag)::type;
    using T = typename W::Record::element_type;
    const auto wrapper = container.find<W>();
    ++boxes;
    std::vector<std::pair<boxstore::Key, boxstore::Value>> entries;
    entries.reserve(kRecordsPerBox);
    try {
      for (int i = 0; i < kRecordsPerBox; ++i) {
        boxstore::Value record = boxstore::Value::object(std::make_shared<T>());
        if (fill == Fill::Texts) record = withTexts(store->registry(), record, i);
        entries.emplace_back(boxstore::Key(i), std::move(record));
      }
      wrapper->box()->putAll(entries);
      ++filled;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "box %s left empty: %s\n", qPrintable(wrapper->boxName()), e.what());
    }
  });
  std::printf("%s: %d of %d boxes filled\n", fill == Fill::Texts ? "with texts" : "default records", filled, boxes);
  storeReturningUser();
  store->closeAll();
}

qint64 folderBytes(const QString& path) {
  qint64 total = 0;
  for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files)) total += f.size();
  return total;
}

// User and system time of the children ended and waited for so far.
double childrenCpuMs() {
#if defined(Q_OS_UNIX)
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
#else
  return 0;
#endif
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
  if (mode == QLatin1String("bare") || mode == QLatin1String("bare-text")) {
    const bool text = mode == QLatin1String("bare-text");
    if (text) ui::useProgramFont();
    QWidget window;
    window.installEventFilter(&first);
    window.resize(800, 600);
    if (text) (new QLabel(QStringLiteral("Veltrane"), &window))->move(20, 20);
    window.show();
    return app.exec();
  }
  // As the program starts: its font, its start-up, its window and the notice of boxes set aside.
  ui::useProgramFont();
  const QDateTime started = QDateTime::currentDateTimeUtc();
  startUp();
  auto window = std::make_unique<App>();
  // Says which page the first frame shows, so that a run can tell the returning user's page.
  first.describe = [shown = window.get()] {
    const reactive::Page* page = shown->navigator().current();
    return QByteArray(page ? page->metaObject()->className() : "no page");
  };
  window->installEventFilter(&first);
  window->show();
  SetAsideNotice::show(window.get(), SetAsideNotice::boxesSetAsideSince(boxStore().folder(), started));
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--child") return child(QString::fromLatin1(argv[2]), argc, argv);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && QByteArray(argv[1]) == "--fill") {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    setHome(nullptr, QString::fromLocal8Bit(argv[2]));
    writePreferences();
    fillBoxes(Fill::Texts);
    return 0;
  }
  QTemporaryDir textsHome, defaultsHome, emptyHome;
  QProcessEnvironment textsEnv = QProcessEnvironment::systemEnvironment(), defaultsEnv = textsEnv, emptyEnv = textsEnv;
  setHome(&textsEnv, textsHome.path());
  setHome(&defaultsEnv, defaultsHome.path());
  setHome(&emptyEnv, emptyHome.path());
  const auto boxFolder = [](const QTemporaryDir& home) {
    return home.path() + "/Documents/" + QLatin1String(boxstore::BoxStore::kFolderName);
  };
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("veltrane"));
    setHome(nullptr, emptyHome.path());
    writePreferences();
    fillBoxes(Fill::UserOnly);
    setHome(nullptr, defaultsHome.path());
    writePreferences();
    fillBoxes(Fill::Defaults);
    setHome(nullptr, textsHome.path());
    writePreferences();
    fillBoxes(Fill::Texts);
  }
  std::printf("%d records a box; files: %.1f MB with texts, %.1f MB with default records\n", kRecordsPerBox,
              double(folderBytes(boxFolder(textsHome))) / 1e6, double(folderBytes(boxFolder(defaultsHome))) / 1e6);
  std::printf(
      "Process start to the first painted frame, offscreen; min and median of %d rounds, the cases in\n"
      "turn, each round starting one further on (Release build expected)\n",
      kRounds);

  // The bare window's own program lies beside this one.
  const QString self = QString::fromLocal8Bit(argv[0]);
  const QString bareProgram = QFileInfo(self).dir().filePath(QStringLiteral("startup_bench_bare_window"));
  // The wall time to the first frame, and the CPU time the child used in all (its threads
  // included, up to its end right after the frame).
  struct Times {
    double ms;
    double cpuMs;
    QByteArray line;  // what the child printed at its first frame
  };
  const auto run = [&](const QString& mode, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    if (mode == QLatin1String("own")) process.start(bareProgram, {});
    else process.start(self, {QStringLiteral("--child"), mode});
    if (!process.waitForReadyRead(60000)) {
      std::fprintf(stderr, "no frame from the %s run: %s\n", qPrintable(mode),
                   process.readAllStandardError().constData());
      std::exit(1);
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished();
    return Times{ms, childrenCpuMs() - cpuBefore, process.readAllStandardOutput().trimmed()};
  };
  struct Case {
    const char* name;
    QString mode;
    QProcessEnvironment env;
    std::vector<double> ms;
    std::vector<double> cpuMs;
  };
  std::vector<Case> cases{{"boxes with texts", QStringLiteral("app"), textsEnv, {}, {}},
                          {"default records", QStringLiteral("app"), defaultsEnv, {}, {}},
                          {"empty boxes (the user's menu)", QStringLiteral("app"), emptyEnv, {}, {}},
                          {"bare window, this program", QStringLiteral("bare"), textsEnv, {}, {}},
                          {"bare window, own program", QStringLiteral("own"), textsEnv, {}, {}},
                          {"bare window + text, this program", QStringLiteral("bare-text"), textsEnv, {}, {}}};
  // A first run of each, untimed, says what its first frame shows.
  for (Case& c : cases) std::printf("  %-34s %s\n", c.name, run(c.mode, c.env).line.constData());
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t k = 0; k < cases.size(); ++k) {
      Case& c = cases[(std::size_t(round) + k) % cases.size()];
      const Times t = run(c.mode, c.env);
      c.ms.push_back(t.ms);
      c.cpuMs.push_back(t.cpuMs);
    }
  std::printf("  %-34s %10s %10s %10s %10s\n", "", "wall min", "wall med", "CPU min", "CPU med");
  for (const Case& c : cases)
    std::printf("  %-34s %10.1f %10.1f %10.1f %10.1f\n", c.name, *std::min_element(c.ms.begin(), c.ms.end()),
                median(c.ms), *std::min_element(c.cpuMs.begin(), c.cpuMs.end()), median(c.cpuMs));
  // Ratios of medians, wall then CPU, each line naming both cases; the budgets are on wall time.
  std::printf("  %-58s %8s %8s\n", "", "wall", "CPU");
  const auto ratio = [](const Case& over, const Case& under, const char* note) {
    std::printf("  %-58s %8.2f %8.2f   %s\n",
                qPrintable(QStringLiteral("%1 / %2").arg(QLatin1String(over.name), QLatin1String(under.name))),
                median(over.ms) / median(under.ms), median(over.cpuMs) / median(under.cpuMs), note);
  };
  ratio(cases[0], cases[2], "(budget at most 1.5)");
  ratio(cases[1], cases[2], "(the old case)");
  ratio(cases[2], cases[3], "(budget at most 1.3: the program's start-up beyond a window)");
  ratio(cases[2], cases[4], "(the same and the loading of its libraries)");
  ratio(cases[2], cases[5], "(the font list and a font on both sides)");
  return 0;
}
