// Against a real desktop keyring: a session bus and gnome-keyring-daemon of the test's own,
// started inside dbus-run-session (packages dbus and gnome-keyring).
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "platform/secure_store.h"

using namespace platform;

namespace {

const QString kToken = QStringLiteral("token-in-the-keyring");

bool secretServiceOnBus() {
  QProcess query;
  query.start(QStringLiteral("dbus-send"),
              {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
               "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"});
  return query.waitForFinished(5000) && query.readAllStandardOutput().contains("boolean true");
}

class KeyringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A store of a run without a keyring: its key in the file beside it. (The test process
    // starts with a session bus address that leads nowhere.)
    legacy_ = new QTemporaryDir;
    {
      SecureStore store(legacy_->path());
      ASSERT_EQ(store.keyHolder(), SecureStore::KeyHolder::file);
      ASSERT_TRUE(store.write("access_token", "from-the-file-days"));
      ASSERT_TRUE(QFile::exists(store.keyPath()));
    }

    // The session ends when the test closes the shell's input: the keyring goes, then the bus.
    session_ = new QProcess;
    session_->start(QStringLiteral("dbus-run-session"),
                    {"--", "sh", "-c",
                     "echo \"$DBUS_SESSION_BUS_ADDRESS\"; "
                     "printf keyring-password | gnome-keyring-daemon --foreground --unlock --components=secrets "
                     ">/dev/null 2>&1 & read -r _; kill $!"});
    ASSERT_TRUE(session_->waitForStarted(5000)) << "dbus-run-session is missing (package dbus)";
    ASSERT_TRUE(session_->waitForReadyRead(10000)) << session_->readAllStandardError().toStdString();
    const QByteArray address = session_->readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QDeadlineTimer deadline(15000);
    while (!secretServiceOnBus() && !deadline.hasExpired()) QThread::msleep(100);
    ASSERT_TRUE(secretServiceOnBus()) << "gnome-keyring-daemon did not come up (package gnome-keyring)";
  }

  static void TearDownTestSuite() {
    if (session_) {
      session_->closeWriteChannel();
      if (!session_->waitForFinished(10000)) session_->kill();
      delete session_;
      session_ = nullptr;
    }
    delete legacy_;
    legacy_ = nullptr;
  }

  static inline QProcess* session_ = nullptr;
  static inline QTemporaryDir* legacy_ = nullptr;
};

TEST_F(KeyringTest, TheKeyLivesInTheKeyringAndNoKeyFileIsWritten) {
  QTemporaryDir dir;
  {
    SecureStore store(dir.path());
    ASSERT_EQ(store.keyHolder(), SecureStore::KeyHolder::keyring);
    ASSERT_TRUE(store.write("access_token", kToken));
    EXPECT_TRUE(QFile::exists(store.storePath()));
    EXPECT_FALSE(QFile::exists(store.keyPath()));
  }
  // As after a restart: a new store finds its key in the keyring.
  SecureStore again(dir.path());
  EXPECT_EQ(again.read("access_token"), kToken);
  EXPECT_FALSE(QFile::exists(again.keyPath()));

  // The folder copied elsewhere opens nothing: the key stays with this store's own entry.
  QTemporaryDir copy;
  ASSERT_TRUE(QFile::copy(again.storePath(), QDir(copy.path()).filePath("secure_store.bin")));
  EXPECT_FALSE(SecureStore(copy.path()).read("access_token").has_value());
}

TEST_F(KeyringTest, AKeyFileOfARunWithoutKeyringMovesIntoTheKeyring) {
  SecureStore store(legacy_->path());
  ASSERT_EQ(store.keyHolder(), SecureStore::KeyHolder::keyring);
  EXPECT_EQ(store.read("access_token"), "from-the-file-days");
  EXPECT_FALSE(QFile::exists(store.keyPath()));
  EXPECT_EQ(SecureStore(legacy_->path()).read("access_token"), "from-the-file-days");
}

}  // namespace
