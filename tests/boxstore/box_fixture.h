#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "boxstore/box_store.h"

// A store in a fresh folder with the Point adapter registered, and the file helpers
// the box tests share.
class BoxFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<boxstore::Box> open(const QString& name = QStringLiteral("test"));
  // Closes every box and opens `name` again from its file.
  std::shared_ptr<boxstore::Box> reopen(const QString& name = QStringLiteral("test"));

  QString path(const QString& fileName) const;
  QByteArray readFile(const QString& fileName) const;
  void writeFile(const QString& fileName, const QByteArray& bytes) const;
  bool exists(const QString& fileName) const;

  // Log lines of the box store written since SetUp.
  QStringList logLines() const;

  QTemporaryDir dir_;
  std::unique_ptr<boxstore::BoxStore> store_;
};

// Deep equality where records compare by their fields, not by identity.
bool sameValue(const boxstore::Value& a, const boxstore::Value& b);

// The message of the BoxError that `f` throws, or "<no error>".
QString errorOf(const std::function<void()>& f);

// A list (or a map under the text key "k") holding the next, `depth` levels deep, around a 1.
boxstore::Value nestedValue(int depth, bool maps = false);

// Lower-case hex without separators, and back (spaces ignored).
QByteArray fromHex(const char* hex);
