/*
 * Runs FileSaveHelper::saveAndLaunchFile against a temporary support folder and checks both halves
 * of its work, the bytes on disk and the path handed on. On the desktop the path goes to the
 * registered FileOpener, on a phone to the LaunchFileChannel, and the tests read what the two
 * fakes recorded. Two tests stop the coroutine half way to see what has happened by then, one by
 * occupying the thread pool, the other with a script that does not end until it is let go.
 */
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "platform/fake_file_opener.h"
#include "platform/fake_launch_file_channel.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "reactive/container.h"
#include "samples/pdf/helper/save_file_mobile.h"
#include "task_outcome.h"

namespace {

// A support folder whose path has blanks and shell characters, a fake opener and channel.
class FileSaveHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.path() + QStringLiteral("/my docs ;$(touch x)'`&");
    QDir().mkpath(root);
    folders.emplace(root);
    reactive::Container::instance().put<platform::FileOpener>(opener);
    reactive::Container::instance().put<platform::LaunchFileChannel>(channel);
  }
  void TearDown() override {
    reactive::Container::instance().remove<platform::FileOpener>(true);
    reactive::Container::instance().remove<platform::LaunchFileChannel>(true);
  }
  QString support() const { return platform::applicationSupportDir(); }
  QByteArray contentOf(const QString& name) const {
    QFile f(support() + '/' + name);
    // A missing file gives a marker and not an empty array, so the Empty.pdf case cannot pass
    // unless a file was written.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  QString root;
  // Optional because the override needs root, which SetUp completes.
  std::optional<platform::FoldersOverride> folders;
  std::shared_ptr<platform::FakeFileOpener> opener = std::make_shared<platform::FakeFileOpener>();
  std::shared_ptr<platform::FakeLaunchFileChannel> channel = std::make_shared<platform::FakeLaunchFileChannel>();
};

}  // namespace

TEST_F(FileSaveHelperTest, WritesReplacesAndOpensThePathAsOneArgument) {
  struct Case {
    QByteArray bytes;
    const char* name;
  };
  // Invoice.pdf comes twice so that the second write has to replace the first: an append would
  // leave "firstsecond".
  const Case cases[] = {{"first", "Invoice.pdf"}, {"second", "Invoice.pdf"}, {"", "Empty.pdf"}};
  int opens = 0;
  for (const Case& c : cases) {
    const auto outcome = run(FileSaveHelper::saveAndLaunchFile(c.bytes, QString::fromLatin1(c.name)));
    ASSERT_TRUE(outcome.value) << (outcome.otherError ? *outcome.otherError : "");
    EXPECT_EQ(contentOf(QString::fromLatin1(c.name)), c.bytes) << c.name;
    ++opens;
    ASSERT_EQ(opener->opened.size(), opens);
    // The path reaches the opener whole: blanks and shell characters intact.
    EXPECT_EQ(opener->opened.last(), QDir::toNativeSeparators(support() + '/' + QString::fromLatin1(c.name)));
    EXPECT_TRUE(opener->opened.last().contains(QStringLiteral("my docs ;$(touch x)'`&")));
  }
  // The folder's name holds $(touch x): had a shell expanded it, a file x would now stand in the
  // working directory.
  EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
  EXPECT_TRUE(channel->calls.isEmpty());
}

TEST_F(FileSaveHelperTest, AFailedWriteEndsWithAnErrorAndOpensNothing) {
  QDir(support()).mkpath(QStringLiteral("Taken.pdf"));  // a folder where the file should go
  const auto outcome = run(FileSaveHelper::saveAndLaunchFile("bytes", QStringLiteral("Taken.pdf")));
  ASSERT_TRUE(outcome.otherError);
  EXPECT_TRUE(opener->opened.isEmpty());

  for (const char* bad : {"../escape.pdf", "a/b.pdf", ""}) {
    const auto rejected = run(FileSaveHelper::saveAndLaunchFile("bytes", QString::fromLatin1(bad)));
    EXPECT_TRUE(rejected.otherError) << bad;
  }
  EXPECT_FALSE(QFile::exists(root + QStringLiteral("/escape.pdf")));
  EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(FileSaveHelperTest, TheFileIsWrittenOffTheCallersThread) {
  // The one worker held: a write on the caller's thread would be done when the call returns.
  QThreadPool& pool = *QThreadPool::globalInstance();
  const int workers = pool.maxThreadCount();
  // With a single worker, blocked on the semaphore, a write queued on the global pool cannot start
  // before release().
  pool.setMaxThreadCount(1);
  QSemaphore held;
  pool.start([&held] { held.acquire(); });
  const QByteArray bytes(4 << 20, 'x');
  QCoro::Task<> saving = FileSaveHelper::saveAndLaunchFile(bytes, QStringLiteral("Large.pdf"));
  EXPECT_FALSE(QFile::exists(support() + QStringLiteral("/Large.pdf")));
  EXPECT_TRUE(opener->opened.isEmpty());
  // Released before run(): a write queued behind the held worker could not finish while run()
  // waits for it.
  held.release();
  const auto outcome = run(std::move(saving));
  // Put back ahead of the assertions, which may leave the test early: the limit belongs to the
  // whole process.
  pool.setMaxThreadCount(workers);
  ASSERT_TRUE(outcome.value) << (outcome.otherError ? *outcome.otherError : "");
  EXPECT_EQ(contentOf(QStringLiteral("Large.pdf")), bytes);
  EXPECT_EQ(opener->opened.size(), 1);
}

TEST_F(FileSaveHelperTest, OpenerThatCannotStartIsAnError) {
  opener->result = false;
  const auto outcome = run(FileSaveHelper::saveAndLaunchFile("bytes", QStringLiteral("Invoice.pdf")));
  EXPECT_TRUE(outcome.otherError);
  // The write comes before the opening, so the file stays even when the opener fails.
  EXPECT_EQ(contentOf(QStringLiteral("Invoice.pdf")), "bytes");
}

TEST_F(FileSaveHelperTest, TheDesktopOpenerWaitsForXdgOpenGivenThePlainPath) {
  reactive::Container::instance().remove<platform::FileOpener>(true);  // the desktop one, then
  // A stand-in xdg-open first on the path: it notes its arguments, one a line, and ends only when
  // the test lets it.
  QTemporaryDir bin;
  const QString notes = bin.filePath(QStringLiteral("notes")), release = bin.filePath(QStringLiteral("release"));
  QFile script(bin.filePath(QStringLiteral("xdg-open")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The notes go to a .part file that is then renamed, so a test that polls for the file cannot
  // read half of them.
  script.write(R"(#!/bin/sh
for a in "$@"; do printf '%s\n' "$a"; done > "$OPENER_NOTES.part"
mv "$OPENER_NOTES.part" "$OPENER_NOTES"
while [ ! -e "$OPENER_RELEASE" ]; do sleep 0.05; done
)");
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
  qputenv("OPENER_NOTES", QFile::encodeName(notes));
  qputenv("OPENER_RELEASE", QFile::encodeName(release));

  bool ended = false;
  // Wraps the saving task so that the flag turns true once it has ended, be it with a value or an
  // error. The flag is a reference and must outlive the task. Neither lambda captures anything, so
  // the coroutines do not depend on the lambda objects.
  auto watched = [](QCoro::Task<> task, bool& flag) -> QCoro::Task<Outcome<Done>> {
    const Outcome<Done> outcome = co_await settle([](QCoro::Task<> inner) -> QCoro::Task<Done> {
      co_await std::move(inner);
      co_return Done{};
    }(std::move(task)));
    flag = true;
    co_return outcome;
  };
  QCoro::Task<Outcome<Done>> saving =
      watched(FileSaveHelper::saveAndLaunchFile("pdf", QStringLiteral("Invoice.pdf")), ended);
  ASSERT_TRUE(waitUntil([&] { return QFile::exists(notes); }, 30000));
  QFile noted(notes);
  ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
  // The plain path, whole, as the only argument: no URL, nothing split at the blanks.
  EXPECT_EQ(QString::fromLocal8Bit(noted.readAll()), support() + QStringLiteral("/Invoice.pdf\n"));
  // Gives a helper that did not wait for the script the chance to finish and set the flag.
  QCoreApplication::processEvents();
  EXPECT_FALSE(ended) << "the helper ended before xdg-open did";
  // Opening for writing creates the empty file whose existence ends the script's loop.
  QFile(release).open(QIODevice::WriteOnly);
  EXPECT_TRUE(waitUntil([&] { return ended; }, 30000));
  // The environment belongs to the process, so the tests that follow get the old search path back.
  qputenv("PATH", path);
  const Outcome<Done> outcome = QCoro::waitFor(std::move(saving));
  EXPECT_TRUE(outcome.value) << (outcome.otherError ? *outcome.otherError : "");
}

TEST_F(FileSaveHelperTest, PhonesSendTheSlashPathOverTheChannel) {
  platform::PlatformOverride phone(true);
  const auto outcome = run(FileSaveHelper::saveAndLaunchFile("pdf", QStringLiteral("Invoice.pdf")));
  ASSERT_TRUE(outcome.value);
  ASSERT_EQ(channel->calls.size(), 1);
  // The channel gets forward slashes, while the desktop opener gets native separators.
  EXPECT_EQ(channel->calls[0], (QMap<QString, QString>{{"file_path", support() + "/Invoice.pdf"}}));
  EXPECT_TRUE(opener->opened.isEmpty());

  channel->fail = true;
  const auto failed = run(FileSaveHelper::saveAndLaunchFile("pdf", QStringLiteral("Invoice.pdf")));
  ASSERT_TRUE(failed.otherError);
  EXPECT_EQ(*failed.otherError, "launchFile channel unavailable");
}
