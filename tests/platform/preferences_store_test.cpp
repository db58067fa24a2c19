#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string_view>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/folders.h"
#include "platform/preferences_store.h"
#include "platform/private_file.h"
#include "warning_catcher.h"

using namespace platform;

namespace {
class PreferencesStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  FoldersOverride folders{root.path()};

  QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// Makes every write past `bytes` fail with EFBIG, as a full disk would, even for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};
}  // namespace

TEST_F(PreferencesStoreTest, ValuesSurviveReopeningWithTheirTypes) {
  {
    PreferencesStore store;
    EXPECT_TRUE(store.setString("host_name", "demo.example.org"));
    EXPECT_TRUE(store.setInt("code", 42));
    EXPECT_TRUE(store.setBool("login", true));
    EXPECT_TRUE(store.setString("name", QString::fromUtf8("Zoë ٣")));
  }
  PreferencesStore store;
  EXPECT_EQ(store.filePath(), QDir(applicationSupportDir()).filePath("preferences.json"));
  EXPECT_EQ(store.getString("host_name"), "demo.example.org");
  EXPECT_EQ(store.getInt("code"), 42);
  EXPECT_EQ(store.getBool("login"), true);
  EXPECT_EQ(store.getString("name"), QString::fromUtf8("Zoë ٣"));
  // Another type or an absent key gives no value.
  EXPECT_FALSE(store.getString("code").has_value());
  EXPECT_FALSE(store.getBool("host_name").has_value());
  EXPECT_FALSE(store.getInt("missing").has_value());
  EXPECT_EQ(store.keys(), (QStringList{"host_name", "code", "login", "name"}));

  EXPECT_TRUE(store.remove("code"));
  EXPECT_FALSE(store.containsKey("code"));
  EXPECT_TRUE(PreferencesStore().containsKey("login"));
  EXPECT_FALSE(PreferencesStore().containsKey("code"));
  EXPECT_TRUE(store.clear());
  EXPECT_TRUE(PreferencesStore().keys().isEmpty());
}

TEST_F(PreferencesStoreTest, FileAndFolderAreTheOwnersAlone) {
  PreferencesStore store;
  ASSERT_TRUE(store.setBool("login", true));
  EXPECT_EQ(QFile::permissions(store.filePath()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
  const auto dir = QFile::permissions(applicationSupportDir());
  EXPECT_FALSE(dir & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
}

TEST_F(PreferencesStoreTest, FailedWriteLeavesTheOldFileAndReportsFailure) {
  PreferencesStore store;
  ASSERT_TRUE(store.setString("host_name", "old.example.org"));
  const QByteArray before = fileBytes(store.filePath());
  {
    WarningCatcher warnings;
    FileSizeLimit limit(16);
    EXPECT_FALSE(store.setString("host_name", QString(4096, 'x')));
    EXPECT_FALSE(warnings.warnings.isEmpty());
  }
  EXPECT_EQ(fileBytes(store.filePath()), before);
  EXPECT_EQ(PreferencesStore().getString("host_name"), "old.example.org");
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(applicationSupportDir()).entryList(QDir::Files), QStringList{"preferences.json"});
}

TEST_F(PreferencesStoreTest, ARefusedWriteChangesNothingTheProgramReads) {
  struct Case {
    const char* name;
    std::function<bool(PreferencesStore&)> set;
  };
  const QString picture = QString(20 * 1024, 'p');
  const Case cases[] = {
      {"a text replaced", [](auto& s) { return s.setString("name", "Robin"); }},
      {"a new number", [](auto& s) { return s.setInt("user_id", 7); }},
      {"a long text replaced", [&](auto& s) { return s.setString("profile_image", picture + "2"); }},
      {"several, old and new, a key twice",
       [&](auto& s) {
         return s.setValues({{"login", true},
                             {"name", QStringLiteral("Robin")},
                             {"user_id", qint64(7)},
                             {"profile_image", picture + "3"},
                             {"name", QStringLiteral("Sam")}});
       }},
      {"several in the background",
       [&](auto& s) {
         return QCoro::waitFor(s.setValuesInBackground(
             {{"login", true}, {"name", QStringLiteral("Robin")}, {"profile_image", picture + "4"}}));
       }},
      {"a key taken away", [](auto& s) { return s.remove("name"); }},
      {"the long text taken away", [](auto& s) { return s.remove("profile_image"); }},
      {"all taken away", [](auto& s) { return s.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    bool refuse = false;
    PreferencesStore store(path, [&refuse](const QString& file, const QByteArray& bytes) {
      return !refuse && writePrivateFile(file, bytes);
    });
    ASSERT_TRUE(store.setValues({{"login", false}, {"name", QStringLiteral("Dana")}, {"profile_image", picture}}));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    refuse = true;
    EXPECT_FALSE(c.set(store));
    // The program goes on with what the device keeps.
    EXPECT_EQ(store.keys(), (QStringList{"login", "name", "profile_image"}));
    EXPECT_EQ(store.getBool("login"), false);
    EXPECT_EQ(store.getString("name"), "Dana");
    EXPECT_EQ(store.getString("profile_image"), picture);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files);
    // And the next write keeps the long text it still has.
    refuse = false;
    ASSERT_TRUE(store.setInt("code", 1));
    EXPECT_EQ(PreferencesStore(path).getString("profile_image"), picture);
  }
}

TEST_F(PreferencesStoreTest, CorruptFileReadsEmptyAndIsKeptAside) {
  for (const QByteArray& corrupt : {QByteArray("{\"host\": tru"), QByteArray("[1, 2]"), QByteArray("\x00\xff", 2)}) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corrupt);
    file.close();

    WarningCatcher warnings;
    PreferencesStore store(path);
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_TRUE(warnings.contains("unreadable"));
    const QStringList aside = QDir(dir.path()).entryList({"preferences.json.corrupt-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(fileBytes(dir.filePath(aside.first())), corrupt);

    EXPECT_TRUE(store.setBool("host", true));
    EXPECT_EQ(PreferencesStore(path).getBool("host"), true);
  }
}

namespace {
// A profile picture's worth of base64: long enough to be kept in a file of its own.
QString longText(char seed, qsizetype bytes = 1300 * 1024) {
  QByteArray raw(bytes * 3 / 4, Qt::Uninitialized);
  for (qsizetype i = 0; i < raw.size(); ++i) raw[i] = char(seed + i * 31 + (i >> 7));
  return QString::fromLatin1(raw.toBase64());
}

QStringList ownFiles() { return QDir(applicationSupportDir()).entryList({"preferences.json.value-*"}, QDir::Files); }
}  // namespace

// The value files a corrupt preferences file named go aside with it, never deleted at the next
// write: they hold the rest of what it held.
TEST_F(PreferencesStoreTest, TheValueFilesOfACorruptFileAreKeptAsideWithIt) {
  const QString avatar = longText('c');
  QString path;
  {
    PreferencesStore store;
    path = store.filePath();
    ASSERT_TRUE(store.setString("profile_image", avatar));
  }
  ASSERT_EQ(ownFiles().size(), 1);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("{\"profile_image\": tru");
  file.close();

  PreferencesStore store;
  EXPECT_TRUE(store.keys().isEmpty());
  ASSERT_TRUE(store.setString("profile_image", longText('d')));
  ASSERT_TRUE(store.setBool("login", true));
  const QDir dir(applicationSupportDir());
  const QStringList aside = dir.entryList({"preferences.json.value-*.orphaned-*"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(fileBytes(dir.filePath(aside.first())), avatar.toUtf8());
  EXPECT_EQ(PreferencesStore().getString("profile_image"), longText('d'));
  EXPECT_EQ(dir.entryList({"preferences.json.value-*.orphaned-*"}, QDir::Files), aside) << "kept at the next start";
}

// A write done on a worker shows at once, is on the disk when its task ends, and lands in the
// order it was asked for among the writes done at once.
TEST_F(PreferencesStoreTest, ABackgroundWriteShowsAtOnceAndLandsInOrder) {
  const QString picture = longText('h', 40 * 1024);
  PreferencesStore store;
  ASSERT_TRUE(store.setString("host_name", "old.example.org"));
  QCoro::Task<bool> first = store.setValuesInBackground(
      {{"host_name", QStringLiteral("demo.example.org")}, {"code", qint64(7)}, {"logo", picture}});
  EXPECT_EQ(store.getString("host_name"), "demo.example.org");
  EXPECT_EQ(store.getString("logo"), picture);
  // Asked while the first may still be on the worker: each ends as asked, the last one wins.
  QCoro::Task<bool> second = store.setValuesInBackground({{"code", qint64(8)}});
  EXPECT_TRUE(store.setBool("host", true));
  QCoro::Task<bool> third = store.setValuesInBackground({{"code", qint64(9)}, {"logo", picture + "2"}});
  EXPECT_TRUE(QCoro::waitFor(first));
  EXPECT_TRUE(QCoro::waitFor(second));
  EXPECT_TRUE(QCoro::waitFor(third));
  const PreferencesStore restarted;
  EXPECT_EQ(restarted.getString("host_name"), "demo.example.org");
  EXPECT_EQ(restarted.getInt("code"), 9);
  EXPECT_EQ(restarted.getBool("host"), true);
  EXPECT_EQ(restarted.getString("logo"), picture + "2");
  EXPECT_EQ(ownFiles().size(), 1) << "the earlier pictures' files went";
}

TEST_F(PreferencesStoreTest, ALongTextIsWrittenOnceAndLaterChangesLeaveItAlone) {
  PreferencesStore store;
  const QString avatar = longText('a');
  ASSERT_TRUE(store.setString("profile_image", avatar));
  ASSERT_TRUE(store.setBool("login", true));
  ASSERT_EQ(ownFiles().size(), 1);
  const QString own = QDir(applicationSupportDir()).filePath(ownFiles().first());
  const QDateTime written = QFileInfo(own).lastModified();
  // Every later change rewrites only the small file.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.setInt("user_id", i));
  EXPECT_LT(fileBytes(store.filePath()).size(), 4096);
  EXPECT_EQ(QFileInfo(own).lastModified(), written);
  EXPECT_EQ(QFile::permissions(own) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(PreferencesStore().getString("profile_image"), avatar);
  EXPECT_EQ(PreferencesStore().keys(), (QStringList{"profile_image", "login", "user_id"}));

  // A new picture replaces the old file; a short or removed one leaves none.
  const QString next = longText('b');
  ASSERT_TRUE(store.setString("profile_image", next));
  EXPECT_EQ(ownFiles().size(), 1);
  EXPECT_FALSE(QFile::exists(own));
  EXPECT_EQ(PreferencesStore().getString("profile_image"), next);
  ASSERT_TRUE(store.setString("profile_image", ""));
  EXPECT_TRUE(ownFiles().isEmpty());
  EXPECT_EQ(PreferencesStore().getString("profile_image"), "");
  ASSERT_TRUE(store.setString("profile_image", avatar));
  ASSERT_TRUE(store.remove("profile_image"));
  EXPECT_TRUE(ownFiles().isEmpty());
  ASSERT_TRUE(store.setString("profile_image", avatar));
  ASSERT_TRUE(store.clear());
  EXPECT_TRUE(ownFiles().isEmpty());
}

TEST_F(PreferencesStoreTest, AFileThatHoldsALongTextInsideStillLoadsAndSheds) {
  const QString avatar = longText('c');
  const QString path = QDir(applicationSupportDir()).filePath("preferences.json");
  ASSERT_TRUE(QDir().mkpath(applicationSupportDir()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("{\"login\": true, \"profile_image\": \"%1\", \"user_id\": 7}").arg(avatar).toUtf8());
  file.close();

  PreferencesStore store;
  EXPECT_EQ(store.getString("profile_image"), avatar);
  EXPECT_EQ(store.getInt("user_id"), 7);
  ASSERT_TRUE(store.setBool("login", false));
  EXPECT_LT(fileBytes(path).size(), 4096);
  PreferencesStore reopened;
  EXPECT_EQ(reopened.getString("profile_image"), avatar);
  EXPECT_EQ(reopened.getBool("login"), false);
}

TEST_F(PreferencesStoreTest, AMissingOrForeignValueFileReadsAsAbsentAndLeftoversGo) {
  const QString dir = applicationSupportDir();
  ASSERT_TRUE(QDir().mkpath(dir));
  QFile outside(root.filePath("secret"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.write("not a preference");
  outside.close();
  // Left by a process ended between writing a value's file and naming it.
  QFile leftover(QDir(dir).filePath("preferences.json.value-left"));
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.close();
  QFile file(QDir(dir).filePath("preferences.json"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"a": {"stored_in": "preferences.json.value-gone"}, "b": {"stored_in": "../secret"},
                 "c": {"stored_in": 5}, "login": true})");
  file.close();

  WarningCatcher warnings;
  PreferencesStore store;
  EXPECT_EQ(store.keys(), QStringList{"login"});
  EXPECT_TRUE(warnings.contains("unreadable"));
  EXPECT_TRUE(ownFiles().isEmpty());
  EXPECT_TRUE(QFile::exists(root.filePath("secret")));
}

namespace {
// A long text's file as the store left it, and the preferences that name it.
struct ValueFile {
  QString folder;
  QString preferences() const { return QDir(folder).filePath("preferences.json"); }
  QString path() const {
    const QStringList names = QDir(folder).entryList({"preferences.json.value-*"}, QDir::Files);
    return names.size() == 1 ? QDir(folder).filePath(names.first()) : QString();
  }
  void write(const QByteArray& bytes) const {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QByteArray read() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Names the file as a store did before it recorded a value's length and checksum.
  void forgetRecord() const {
    QFile file(preferences());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject reference = all["profile_image"].toObject();
    ASSERT_TRUE(reference.contains("stored_in"));
    all["profile_image"] = QJsonObject{{"stored_in", reference["stored_in"]}};
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(all).toJson());
  }
};
}  // namespace

// A long text's file that does not read back whole reads as absent, with a warning, and is kept
// aside; the store goes on: other values stay, and setting, removing and reading after a restart
// work as on a sound file. A file from before lengths were recorded still reads when it is text.
TEST_F(PreferencesStoreTest, AValueFileThatDoesNotReadBackWholeReadsAsAbsent) {
  const QString avatar = longText('g', 24 * 1024) + QString::fromUtf8("ü€");
  const struct {
    const char* name;
    std::function<void(const ValueFile&)> damage;
    bool readsWhole;
  } cases[] = {
      {"cut short", [](const ValueFile& f) { f.write(f.read().chopped(1000)); }, false},
      {"emptied", [](const ValueFile& f) { f.write({}); }, false},
      {"bytes changed",
       [](const ValueFile& f) {
         QByteArray bytes = f.read();
         bytes[100] = bytes[100] == 'A' ? 'B' : 'A';
         f.write(bytes);
       },
       false},
      {"not UTF-8", [](const ValueFile& f) { f.write(f.read().chopped(2) + "\xff\xfe"); }, false},
      {"missing", [](const ValueFile& f) { ASSERT_TRUE(QFile::remove(f.path())); }, false},
      {"unrecorded and intact", [](const ValueFile& f) { f.forgetRecord(); }, true},
      // Cut inside a character to less than the length a file of its own needs.
      {"unrecorded and cut inside a character",
       [](const ValueFile& f) {
         f.forgetRecord();
         f.write(f.read().right(2).prepend(QByteArray(1000, 'q')));
       },
       false},
      {"unrecorded and not UTF-8",
       [](const ValueFile& f) {
         f.forgetRecord();
         f.write(f.read().chopped(2) + "\xc3");
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const ValueFile file{dir.path()};
    {
      PreferencesStore store(file.preferences());
      ASSERT_TRUE(store.setValues({{"profile_image", avatar}, {"login", true}}));
    }
    ASSERT_FALSE(file.path().isEmpty());
    c.damage(file);

    WarningCatcher warnings;
    PreferencesStore store(file.preferences());
    if (c.readsWhole) {
      EXPECT_EQ(store.getString("profile_image"), avatar);
      EXPECT_TRUE(warnings.warnings.isEmpty()) << warnings.warnings.join('\n').toStdString();
    } else {
      EXPECT_FALSE(store.containsKey("profile_image"));
      EXPECT_TRUE(warnings.contains("profile_image")) << warnings.warnings.join('\n').toStdString();
    }
    EXPECT_EQ(store.getBool("login"), true);
    // What was left of a damaged file is kept, under a name the store never reads again.
    const bool keptAside = !c.readsWhole && std::string_view(c.name) != "missing";
    EXPECT_EQ(QDir(dir.path()).entryList({"preferences.json.value-*.damaged-*"}, QDir::Files).size(),
              keptAside ? 1 : 0);
    // A change of another value is written, whatever the damage.
    ASSERT_TRUE(store.setInt("mute_until", 1700000000));
    EXPECT_EQ(PreferencesStore(file.preferences()).getString("profile_image"),
              c.readsWhole ? std::optional(avatar) : std::nullopt);
    EXPECT_EQ(PreferencesStore(file.preferences()).getInt("mute_until"), 1700000000);
    ASSERT_TRUE(store.remove("profile_image"));
    EXPECT_FALSE(PreferencesStore(file.preferences()).containsKey("profile_image"));
    ASSERT_TRUE(store.setString("profile_image", avatar + "2"));
    const PreferencesStore restarted(file.preferences());
    EXPECT_EQ(restarted.getString("profile_image"), avatar + "2");
    EXPECT_EQ(restarted.getInt("mute_until"), 1700000000);
    EXPECT_EQ(restarted.getBool("login"), true);
  }
}

namespace {
// Takes from the calling thread alone its power to pass over file permissions, so that a file of
// mode 000 cannot be opened on it even by root. Capabilities belong to a thread: the others keep
// theirs, and the thread's end ends the change.
bool dropPermissionOverrideOfThisThread() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    data[capability / 32].effective &= ~(1u << (capability % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

// The names of the folder's files, pipes and links, whatever they lead to.
QStringList folderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
}
}  // namespace

// A value file the program cannot open (a copy from a backup with the wrong owner) reads as
// absent with the true reason, and its bytes are kept: not at the start, nor by later writes.
TEST_F(PreferencesStoreTest, AValueFileThatCannotBeOpenedIsKeptNotDeleted) {
  const QString avatar = longText('k', 24 * 1024);
  QTemporaryDir dir;
  const ValueFile file{dir.path()};
  {
    PreferencesStore store(file.preferences());
    ASSERT_TRUE(store.setValues({{"profile_image", avatar}, {"login", true}}));
  }
  const QString valuePath = file.path();
  ASSERT_FALSE(valuePath.isEmpty());
  const QByteArray bytes = file.read();
  ASSERT_TRUE(QFile::setPermissions(valuePath, {}));

  // On a thread of its own, where the file truly cannot be opened.
  std::thread([&] {
    ASSERT_TRUE(dropPermissionOverrideOfThisThread());
    ASSERT_EQ(::open(QFile::encodeName(valuePath).constData(), O_RDONLY), -1);
    ASSERT_EQ(errno, EACCES);
    WarningCatcher warnings;
    {
      PreferencesStore store(file.preferences());
      EXPECT_FALSE(store.containsKey("profile_image"));
      EXPECT_EQ(store.getBool("login"), true);
      EXPECT_TRUE(warnings.contains("profile_image is unreadable (its file cannot be read: Permission denied)"))
          << warnings.warnings.join('\n').toStdString();
      EXPECT_FALSE(warnings.contains("missing"));
      ASSERT_TRUE(store.setInt("mute_until", 1700000000));
    }
    EXPECT_EQ(PreferencesStore(file.preferences()).getInt("mute_until"), 1700000000);
  }).join();

  // The bytes are still there, kept aside under a name the store never reads or deletes.
  int kept = 0;
  for (const QString& name : folderEntries(dir.path())) {
    if (!name.startsWith("preferences.json.value-")) continue;
    EXPECT_TRUE(name.contains(".unreadable-")) << name.toStdString();
    QFile::setPermissions(dir.filePath(name), QFileDevice::ReadOwner);
    QFile aside(dir.filePath(name));
    EXPECT_TRUE(aside.open(QIODevice::ReadOnly) && aside.readAll() == bytes) << name.toStdString();
    ++kept;
  }
  EXPECT_EQ(kept, 1);
}

namespace {
constexpr char kOddPath[] = "VELTRANE_PREFS_ODD_PATH";
constexpr char kOddWhole[] = "VELTRANE_PREFS_ODD_WHOLE";

// Bounds the heap of this process to what it holds now and `more` bytes: a read without end
// ends in bad_alloc rather than in the machine's memory.
void boundHeap(rlim_t more) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("VmData:")) continue;
    const rlim_t now = line.mid(7).trimmed().split(' ').first().toULongLong() * 1024;
    rlimit limit{now + more, now + more};
    setrlimit(RLIMIT_DATA, &limit);
  }
}
}  // namespace

// Started by the test below: opens the store whose file was replaced by something that is not a
// regular file, and checks what it reads.
TEST(PreferencesOddFileChild, DISABLED_OpensTheStore) {
  const QString path = qEnvironmentVariable(kOddPath);
  if (path.isEmpty()) GTEST_SKIP() << "started by PreferencesStoreTest";
  boundHeap(256 * 1024 * 1024);
  WarningCatcher warnings;
  PreferencesStore store(path);
  EXPECT_TRUE(warnings.contains("it is not a regular file")) << warnings.warnings.join('\n').toStdString();
  if (qEnvironmentVariableIsSet(kOddWhole)) {
    EXPECT_TRUE(store.keys().isEmpty());
  } else {
    EXPECT_FALSE(store.containsKey("profile_image"));
    EXPECT_EQ(store.getBool("login"), true);
  }
}

// A pipe or a device in place of a file of the store (or a link to one) reads as absent at once,
// with a warning: it never holds the start, nor fills the memory; and it is kept, not deleted.
TEST_F(PreferencesStoreTest, APipeOrADeviceInPlaceOfAFileReadsAsAbsent) {
  const auto pipe = [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; };
  const auto link = [](const QString& target) {
    return [target](const QString& path) { return QFile::link(target, path); };
  };
  QTemporaryDir elsewhere;
  const QString otherPipe = elsewhere.filePath("pipe");
  ASSERT_TRUE(pipe(otherPipe));
  const struct {
    const char* name;
    bool whole;  // the preferences file itself, not a value's
    std::function<bool(const QString&)> replace;
  } cases[] = {
      {"a pipe", false, pipe},
      {"a link to a pipe", false, link(otherPipe)},
      {"a link to /dev/zero", false, link("/dev/zero")},
      {"the preferences a pipe", true, pipe},
      {"the preferences a link to /dev/zero", true, link("/dev/zero")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const ValueFile file{dir.path()};
    {
      PreferencesStore store(file.preferences());
      ASSERT_TRUE(store.setValues({{"profile_image", longText('p', 24 * 1024)}, {"login", true}}));
    }
    const QString replaced = c.whole ? file.preferences() : file.path();
    ASSERT_TRUE(QFile::remove(replaced));
    ASSERT_TRUE(c.replace(replaced));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kOddPath), file.preferences());
    if (c.whole) environment.insert(QLatin1String(kOddWhole), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PreferencesOddFileChild.*"),
                                                          QStringLiteral("--gtest_also_run_disabled_tests")});
    // Generous: a sound start takes milliseconds; this bound only ends a start that hangs.
    if (!child.waitForFinished(30000)) {
      child.kill();
      child.waitForFinished();
      ADD_FAILURE() << "the start hung";
      continue;
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    // Kept, under a name the store does not read again.
    EXPECT_FALSE(QFileInfo(replaced).exists() || QFileInfo(replaced).isSymLink());
    int kept = 0;
    for (const QString& name : folderEntries(dir.path())) kept += name.contains(".unreadable-");
    EXPECT_EQ(kept, 1);
  }
}

namespace {
constexpr char kKillPath[] = "VELTRANE_PREFS_KILL_PATH";
constexpr char kKillAfter[] = "VELTRANE_PREFS_KILL_AFTER";

// The changes the child makes, in order; the parent checks the first ones survived, but for
// those a later change replaced.
struct Change {
  const char* key;
  std::function<bool(PreferencesStore&)> set;
  std::function<bool(const PreferencesStore&)> holds;
  int replacedBy = -1;
};

// A sign-in's session in one write, as the sign-in keeps it: a picture and two dozen values.
std::vector<std::pair<QString, PreferencesStore::Value>> session() {
  std::vector<std::pair<QString, PreferencesStore::Value>> values{
      {"login", true},
      {"login_name", QStringLiteral("robin@example.com")},
      {"user_id", qint64(202)},
      {"user_login_id", qint64(2002)},
      {"name", QStringLiteral("Robin")},
      {"profile_image", longText('f')},
      {"number_format", qint64(2)},
      {"user_timezone", qint64(-300)},
  };
  for (const char* right : {"userAddNew", "userEdit", "userAction", "userView", "userLocation", "userTicketGallery",
                            "userAddTicketImage", "userCloseTicket", "userCancelTicket", "userHistoryView"})
    values.emplace_back(QLatin1String(right), right[4] == 'A');
  return values;
}

bool holdsSession(const PreferencesStore& store) {
  for (const auto& [key, value] : session()) {
    const bool held = std::visit(
        [&store, &key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, QString>) return store.getString(key) == v;
          else if constexpr (std::is_same_v<T, bool>) return store.getBool(key) == v;
          else return store.getInt(key) == v;
        },
        value);
    if (!held) return false;
  }
  return true;
}

const std::vector<Change>& changes() {
  static const std::vector<Change> table{
      {"login", [](auto& s) { return s.setBool("login", true); }, [](auto& s) { return s.getBool("login") == true; }},
      {"avatar", [](auto& s) { return s.setString("profile_image", longText('d')); },
       [](auto& s) { return s.getString("profile_image") == longText('d'); }, 3},
      {"user_id", [](auto& s) { return s.setInt("user_id", 101); }, [](auto& s) { return s.getInt("user_id") == 101; },
       6},
      {"new avatar", [](auto& s) { return s.setString("profile_image", longText('e')); },
       [](auto& s) { return s.getString("profile_image") == longText('e'); }, 5},
      {"name", [](auto& s) { return s.setString("name", "Dana"); },
       [](auto& s) { return s.getString("name") == "Dana"; }, 6},
      {"no avatar", [](auto& s) { return s.remove("profile_image"); },
       [](auto& s) { return !s.containsKey("profile_image"); }, 6},
      {"a sign-in's session", [](auto& s) { return s.setValues(session()); }, holdsSession},
      {"a server chosen in the background",
       [](auto& s) {
         return QCoro::waitFor(
             s.setValuesInBackground({{"host_name", QStringLiteral("demo.example.org")}, {"code", qint64(17)}}));
       },
       [](auto& s) { return s.getString("host_name") == "demo.example.org" && s.getInt("code") == 17; }},
  };
  return table;
}
}  // namespace

// Started by the test below: makes the changes and ends by SIGKILL right after the chosen one.
TEST(PreferencesKillChild, DISABLED_SetsUntilKilled) {
  const QString path = qEnvironmentVariable(kKillPath);
  if (path.isEmpty()) GTEST_SKIP() << "started by PreferencesStoreTest";
  const int after = qEnvironmentVariableIntValue(kKillAfter);
  PreferencesStore store(path);
  for (int i = 0; i < int(changes().size()); ++i) {
    ASSERT_TRUE(changes()[i].set(store));
    if (i + 1 == after) std::raise(SIGKILL);
  }
}

TEST_F(PreferencesStoreTest, EveryValueSurvivesAKillRightAfterItWasSet) {
  for (int after = 1; after <= int(changes().size()); ++after) {
    SCOPED_TRACE(changes()[after - 1].key);
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kKillPath), path);
    environment.insert(QLatin1String(kKillAfter), QString::number(after));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PreferencesKillChild.*"),
                                                          QStringLiteral("--gtest_also_run_disabled_tests")});
    // Generous: the child ends by its own kill, never by this time-out.
    ASSERT_TRUE(child.waitForFinished(300000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    const PreferencesStore store(path);
    for (int i = 0; i < after; ++i) {
      const int replacedBy = changes()[i].replacedBy;
      if (replacedBy < 0 || replacedBy >= after) {
        EXPECT_TRUE(changes()[i].holds(store)) << changes()[i].key;
      }
    }
    EXPECT_LE(QDir(dir.path()).entryList({"preferences.json.value-*"}, QDir::Files).size(), 1);
  }
}
