/*
 * Exercises SecureStore through real files: what it writes, what a second store on the same folder
 * reads back, and how it reacts when the store file or its key is altered, exposed or missing.
 * Tests damage or inspect the files directly, then judge the store by its results and by what is
 * left on disk. Two tests point the process-wide session bus address at a local socket that never
 * answers, to see when the store contacts the bus at all. They put the earlier address back
 * afterwards, since later tests in the same process inherit it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/folders.h"
#include "platform/secure_store.h"
#include "warning_catcher.h"

using namespace platform;

namespace {
const QString kSecret = "s3cr3t-Pa55w0rd";

class SecureStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir root;
  // Must stay declared after root: members are built in order, so the directory exists when its
  // path is passed here, and it outlives the override on the way down.
  FoldersOverride folders{root.path()};

  static QByteArray bytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void overwrite(const QString& path, const QByteArray& data) {
    QFile file(path);
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
    // failure here does not by itself stop the calling test. Opening truncates an existing file
    // but keeps its permissions, so a key overwritten this way stays private to its owner.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
  }
};

// A "session bus" at `path` that takes connections and never says a word; counts who called.
class SilentBus {
 public:
  explicit SilentBus(const QString& path) : path_(path) {
    // Non-blocking, so that accept() in callers() fails at once when nobody is waiting instead of
    // stopping the test.
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toUtf8();
    // The comparison keeps one byte for the terminating zero: with a sun_path of 108 bytes, a path
    // of 107 fits and one of 108 is refused. An early return leaves listening_ false, which the
    // tests assert on before going further.
    if (fd_ < 0 || size_t(bytes.size()) >= sizeof(address.sun_path)) return;
    std::copy(bytes.begin(), bytes.end(), address.sun_path);
    // Once listen() succeeds, the kernel completes connections by itself, up to the backlog. A
    // client therefore connects without any accept() here and then waits for a reply that never
    // comes.
    listening_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 && listen(fd_, 4) == 0;
  }
  ~SilentBus() {
    if (fd_ >= 0) close(fd_);
  }
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  bool listening() const { return listening_; }
  const QString& path() const { return path_; }
  // The connections asked for since the last look.
  int callers() {
    int count = 0;
    // Accepting takes a connection off the queue, so each one is counted once and a second look
    // starts from zero.
    for (int fd; (fd = accept(fd_, nullptr, nullptr)) >= 0; ++count) close(fd);
    return count;
  }

 private:
  QString path_;
  int fd_ = -1;
  bool listening_ = false;
};
}  // namespace

TEST_F(SecureStoreTest, ValuesSurviveReopening) {
  {
    SecureStore store;
    EXPECT_TRUE(store.write("login_pass", kSecret));
    EXPECT_TRUE(store.write("access_token", "token-1"));
    EXPECT_TRUE(store.write("access_token", "token-2"));
  }
  SecureStore store;
  EXPECT_EQ(store.read("login_pass"), kSecret);
  EXPECT_EQ(store.read("access_token"), "token-2");
  EXPECT_FALSE(store.read("missing").has_value());
  // Two entries from three writes: the second token replaced the first.
  EXPECT_EQ(store.readAll().size(), 2);

  EXPECT_TRUE(store.remove("access_token"));
  // A new store is built while the old one is still alive, so the removal must already have
  // reached the disk.
  EXPECT_FALSE(SecureStore().read("access_token").has_value());
  EXPECT_EQ(SecureStore().read("login_pass"), kSecret);
  EXPECT_TRUE(store.deleteAll());
  EXPECT_TRUE(SecureStore().readAll().isEmpty());
}

TEST_F(SecureStoreTest, NothingAppearsInTheClearAndFilesAreTheOwnersAlone) {
  SecureStore store;
  ASSERT_TRUE(store.write("login_pass", kSecret));
  int files = 0;
  for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    ++files;
    const QByteArray data = bytes(path);
    EXPECT_FALSE(data.contains(kSecret.toUtf8())) << path.toStdString();
    // QString holds UTF-16, two bytes per unit, so a raw memory dump of the secret would slip past
    // the UTF-8 search above.
    const QByteArray utf16(reinterpret_cast<const char*>(kSecret.utf16()), kSecret.size() * 2);
    EXPECT_FALSE(data.contains(utf16)) << path.toStdString();
    EXPECT_FALSE(data.contains("login_pass")) << path.toStdString();
    // For a file of the current user Qt reports the User bits beside the Owner bits; they are
    // masked out so that exactly 0600 is left to compare.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << path.toStdString();
  }
  EXPECT_EQ(files, 2);  // the store and its key
  // A second write of the same value uses a fresh nonce.
  const QByteArray first = bytes(store.storePath());
  ASSERT_TRUE(store.write("login_pass", kSecret));
  EXPECT_NE(bytes(store.storePath()), first);
}

TEST_F(SecureStoreTest, DamagedStoreOrKeyReadsEmptyAndTheNextWriteKeepsTheOldFile) {
  const std::vector<std::pair<const char*, std::function<void(const SecureStore&)>>> damages{
      {"flipped ciphertext byte",
       [](const SecureStore& s) {
         QByteArray data = bytes(s.storePath());
         // XOR with a non-zero mask always changes the byte, whatever it held: 0x41 becomes 0x40.
         // Writing a fixed value could happen to match the old one.
         data[data.size() - 20] = char(data[data.size() - 20] ^ 0x01);
         overwrite(s.storePath(), data);
       }},
      {"flipped tag byte",
       [](const SecureStore& s) {
         QByteArray data = bytes(s.storePath());
         data[data.size() - 1] = char(data[data.size() - 1] ^ 0x80);
         overwrite(s.storePath(), data);
       }},
      {"unknown version",
       [](const SecureStore& s) {
         QByteArray data = bytes(s.storePath());
         data[4] = 9;
         overwrite(s.storePath(), data);
       }},
      {"truncated", [](const SecureStore& s) { overwrite(s.storePath(), bytes(s.storePath()).left(10)); }},
      {"empty file", [](const SecureStore& s) { overwrite(s.storePath(), {}); }},
      {"another key", [](const SecureStore& s) { overwrite(s.keyPath(), QByteArray(32, 'k')); }},
      {"key lost", [](const SecureStore& s) { QFile::remove(s.keyPath()); }},
      {"malformed key", [](const SecureStore& s) { overwrite(s.keyPath(), "short"); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    SecureStore store(dir.path());
    ASSERT_TRUE(store.write("login_pass", kSecret));
    damage(store);

    WarningCatcher warnings;
    // The same store object that wrote the value is asked, so it has to notice the change on disk
    // rather than answer from memory.
    EXPECT_FALSE(store.read("login_pass").has_value());
    EXPECT_TRUE(store.readAll().isEmpty());
    EXPECT_FALSE(warnings.warnings.isEmpty());

    EXPECT_TRUE(store.write("access_token", "fresh"));
    // Only the new entry may be there: nothing of the unreadable store is carried over.
    EXPECT_EQ(SecureStore(dir.path()).readAll(), (QMap<QString, QString>{{"access_token", "fresh"}}));
    EXPECT_EQ(QDir(dir.path()).entryList({"secure_store.bin.unreadable-*"}, QDir::Files).size(), 1);
  }
}

TEST_F(SecureStoreTest, KeyFileThatOthersCanReachIsRefused) {
  // The rounds give the key file modes 0640, 0604 and 0620; one extra bit is enough for refusal,
  // even one that grants writing only.
  for (const auto extra : {QFileDevice::ReadGroup, QFileDevice::ReadOther, QFileDevice::WriteGroup}) {
    QTemporaryDir dir;
    SecureStore store(dir.path());
    ASSERT_TRUE(store.write("login_pass", kSecret));
    const QByteArray before = bytes(store.storePath());
    ASSERT_TRUE(QFile::setPermissions(store.keyPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra));

    WarningCatcher warnings;
    EXPECT_FALSE(store.read("login_pass").has_value());
    // Unlike a damaged store, which a write sets aside and replaces, this one must refuse every
    // change, because its contents are still good once the permissions are put right.
    EXPECT_FALSE(store.write("login_pass", "other"));
    EXPECT_FALSE(store.remove("login_pass"));
    EXPECT_FALSE(store.deleteAll());
    EXPECT_TRUE(warnings.contains("readable by others"));
    EXPECT_EQ(bytes(store.storePath()), before);

    // Restored permissions give the value back: nothing was lost.
    ASSERT_TRUE(QFile::setPermissions(store.keyPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(store.read("login_pass"), kSecret);
  }
}

TEST_F(SecureStoreTest, WithoutAnAnsweringKeyringTheKeyIsKeptInItsFileWithoutHanging) {
  // A "session bus" that takes the connection and never says a word, and one that is not there.
  SilentBus silentBus(root.filePath("silent-bus"));
  ASSERT_TRUE(silentBus.listening());
  const auto callers = [&silentBus] { return silentBus.callers(); };
  const QString silentPath = silentBus.path();

  const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  for (const QString& bus : {"unix:path=" + root.filePath("no-bus-here"), "unix:path=" + silentPath}) {
    SCOPED_TRACE(bus.toStdString());
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    SecureStore store(dir.path());
    // Creating the store asks the bus nothing: the program makes it before its first window.
    EXPECT_EQ(callers(), 0);
    // Asking for the holder is what makes the store look for a keyring, so the time and the caller
    // count below cover that attempt.
    EXPECT_EQ(store.keyHolder(), SecureStore::KeyHolder::file);
    // The bus is given 3 s; a hang would last D-Bus's own 25 s or for ever. The margin is for a
    // busy machine.
    EXPECT_LT(timer.elapsed(), 20000);
    if (bus.endsWith(silentPath)) {
      // Exactly one connection: the store does not try a silent bus again within this call.
      EXPECT_EQ(callers(), 1);
    }
    EXPECT_TRUE(store.write("access_token", "t"));
    EXPECT_TRUE(QFile::exists(store.keyPath()));
    EXPECT_EQ(SecureStore(dir.path()).read("access_token"), "t");
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
}

TEST_F(SecureStoreTest, RemovingFromAStoreWithNothingStoredAsksNoKeyring) {
  // The version gate removes the token before the first window, on a first run too: with nothing
  // stored, that waits on no bus. Once a value is stored, a removal needs the key again.
  SilentBus silentBus(root.filePath("silent-bus"));
  ASSERT_TRUE(silentBus.listening());
  const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + silentBus.path()).toUtf8());
  QTemporaryDir dir;
  {
    SecureStore store(dir.path());
    EXPECT_TRUE(store.remove("access_token"));
    EXPECT_EQ(silentBus.callers(), 0);
    EXPECT_FALSE(QFile::exists(store.storePath()));
    EXPECT_FALSE(QFile::exists(store.keyPath()));
  }
  // Restored before anything is stored, since the writes below need a key and would otherwise turn
  // to the silent bus.
  qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
  {
    SecureStore store(dir.path());
    ASSERT_TRUE(store.write("access_token", "t"));
    // A second value shows that the removal below takes out one entry and leaves the rest
    // readable.
    ASSERT_TRUE(store.write("login_pass", kSecret));
  }
  SecureStore store(dir.path());
  EXPECT_TRUE(store.remove("access_token"));
  EXPECT_FALSE(store.read("access_token").has_value());
  EXPECT_EQ(store.read("login_pass"), kSecret);
}
