#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "platform/folders.h"
#include "platform/preferences_store.h"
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
