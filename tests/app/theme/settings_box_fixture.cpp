/*
 * Gives the theme tests a boxstore in a temporary folder and the colour measures they judge
 * pictures by. SetUp and reopen() open the same folder, so a value written before reopen() is read
 * back from disk.
 */
#include "settings_box_fixture.h"

#include <cmath>
#include <cstdlib>

void SettingsBoxTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  reopen();
}

void SettingsBoxTest::TearDown() {
  // The box handle goes before the store that opened it, as in reopen().
  box_.reset();
  store_.reset();
}

std::shared_ptr<boxstore::Box> SettingsBoxTest::reopen() {
  box_.reset();
  store_.reset();  // closes the box and its file
  store_ = std::make_unique<boxstore::BoxStore>();
  store_->init(dir_.path());
  box_ = store_->openBox(QStringLiteral("settings"));
  return box_;
}

namespace {
double luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
int distance(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) +
         std::abs(qAlpha(a) - b.alpha());
}
}  // namespace

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, in either argument order.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int pixelsUnlike(const QImage& image, const QColor& background) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  int count = 0;
  // Channel differences add up: 8 off in each of red, green and blue is 24 and not counted.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (distance(img.pixel(x, y), background) > 24) ++count;
  return count;
}

QColor farthestFrom(const QImage& image, const QColor& background) {
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  QRgb best = background.rgba();
  // Ties keep the first pixel found; a uniform picture returns the background.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (distance(img.pixel(x, y), background) > distance(best, background)) best = img.pixel(x, y);
  return QColor::fromRgba(best);
}
