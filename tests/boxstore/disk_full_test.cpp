#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "box_fixture.h"
#include "boxstore/box_error.h"

using namespace boxstore;

namespace {

// The store folder on a 2 MiB tmpfs of its own, so the disk really fills. Mounting needs root
// (as in CI); elsewhere the tests skip.
class BoxDiskFullTest : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    mountPoint_ = dir_.path() + QStringLiteral("/boxes");
    ASSERT_TRUE(QDir().mkpath(mountPoint_));
    if (::mount("tmpfs", QFile::encodeName(mountPoint_).constData(), "tmpfs", 0, "size=2m") != 0) {
      const int error = errno;
      mountPoint_.clear();
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(error) << "); the disk-full tests need root";
    }
  }
  void TearDown() override {
    store_.reset();
    if (!mountPoint_.isEmpty()) ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    BoxFixture::TearDown();
  }

  // Fills the disk but for about `left` bytes.
  void fillDiskLeaving(qint64 left) {
    QFile filler(path(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - left)));
  }

  QString mountPoint_;
};

TEST_F(BoxDiskFullTest, AcknowledgedPutsSurviveAndAFailedCompactionSaysThePutWasWritten) {
  const QString noSpace = qt_error_string(ENOSPC);
  auto box = open();
  // About 600 KiB of live frames, so a compaction needs more than the disk has left.
  std::map<Key, Value> acknowledged;
  for (int i = 0; i < 100; ++i) {
    const Value value(QString(6000, QLatin1Char('a' + i % 26)));
    box->put(Key(i), value);
    acknowledged[Key(i)] = value;
  }
  fillDiskLeaving(64 * 1024);

  // Small overwrites: the 61st deleted frame starts a compaction, which fails; the put stays.
  int compactionFailures = 0;
  for (int i = 0; i < 70; ++i) {
    try {
      box->put("counter", i);
    } catch (const BoxCompactionError& e) {
      ++compactionFailures;
      EXPECT_EQ(e.message(), QStringLiteral("Could not compact box: ") + noSpace);
    }
    acknowledged["counter"] = i;
    EXPECT_EQ(box->get("counter"), Value(i));
  }
  EXPECT_EQ(compactionFailures, 70 - 61);
  EXPECT_FALSE(exists("test.boxc"));

  // Large puts until the append itself fails: that put is not written.
  bool appendFailed = false;
  for (int i = 0; i < 100 && !appendFailed; ++i) {
    const Key key(QStringLiteral("big%1").arg(i));
    const Value value(QString(6000, 'z'));
    try {
      box->put(key, value);
      acknowledged[key] = value;
    } catch (const BoxCompactionError&) {
      acknowledged[key] = value;
    } catch (const BoxError& e) {
      appendFailed = true;
      EXPECT_EQ(e.message(), QStringLiteral("Could not write box \"test\": %1.").arg(noSpace));
      EXPECT_FALSE(box->containsKey(key));
    }
  }
  ASSERT_TRUE(appendFailed);
  EXPECT_EQ(box->endOffset(), QFileInfo(path("test.box")).size());

  const auto check = [&](Box& reopened) {
    EXPECT_EQ(reopened.length(), int(acknowledged.size()));
    for (const auto& [key, value] : acknowledged) EXPECT_EQ(reopened.get(key), value) << key.toString().toStdString();
  };
  check(*reopen());
  EXPECT_TRUE(logLines().isEmpty()) << logLines().join('\n').toStdString();

  // With room again, the next put compacts.
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("filler"))));
  auto reopened = store_->box("test");
  reopened->put("counter", -1);
  acknowledged["counter"] = -1;
  EXPECT_EQ(reopened->deletedEntries(), 0);
  check(*reopen());
}

}  // namespace
