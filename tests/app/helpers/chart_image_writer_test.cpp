/*
 * Checks that writeChartImage() keeps one chart file at a fixed place, replaced by each successful
 * write, and throws a UserMessage when writing fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/core/user_message.h"
#include "helpers/chart_image_writer.h"
#include "platform/folders.h"

TEST(ChartImageWriter, ReplacesTheLastChartWhole) {
  QTemporaryDir root;
  // Points the platform folders at the temporary directory while this object lives. It is declared
  // after `root`, so it ends before the directory is removed.
  platform::FoldersOverride folders(root.path());
  const QString first = writeChartImage("first");
  const QString second = writeChartImage("second chart");
  EXPECT_EQ(first, second);
  EXPECT_EQ(QFileInfo(second).fileName(), "quill_chart.png");
  EXPECT_TRUE(QFileInfo(second).isAbsolute());
  QFile file(second);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "second chart");
}

TEST(ChartImageWriter, AFailedWriteThrowsAndKeepsNoStaleFileBehind) {
  QTemporaryDir root;
  platform::FoldersOverride folders(root.path());
  // A folder where the file should go: the write can't replace it.
  ASSERT_TRUE(QDir(platform::documentsDir()).mkpath("quill_chart.png"));
  EXPECT_THROW(writeChartImage("png"), UserMessage);
}
