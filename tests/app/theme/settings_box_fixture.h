#pragma once

#include <memory>
#include <ostream>

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <boxstore/box.h>
#include <boxstore/box_store.h>
#include "../helpers/print_qstring.h"

inline void PrintTo(const QColor& color, std::ostream* os) { *os << color.name(QColor::HexArgb).toStdString(); }

// An empty "settings" box in a fresh folder, which a test can close and open again.
class SettingsBoxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Closes the store and opens "settings" again from its file.
  std::shared_ptr<boxstore::Box> reopen();

  QTemporaryDir dir_;
  std::unique_ptr<boxstore::BoxStore> store_;
  std::shared_ptr<boxstore::Box> box_;
};

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrast(const QColor& a, const QColor& b);
// Pixels of an image that differ from `background` by more than a small tolerance.
int pixelsUnlike(const QImage& image, const QColor& background);
// The pixel of an image farthest from `background`.
QColor farthestFrom(const QImage& image, const QColor& background);
