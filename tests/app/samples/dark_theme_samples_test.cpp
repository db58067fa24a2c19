#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <chart/view/chart_view.h>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"

namespace {

int lightnessAt(const QImage& image, QPoint at) { return image.pixelColor(at).lightness(); }

}  // namespace

// The PDF samples' page is white in either theme: an empty radio button or check box shows
// empty there and a text field white with dark text, not filled or black on black.
TEST(DarkThemeSamples, ControlsOnAPdfSamplesWhitePageAreLight) {
  const AppThemeForTest dark(true);
  struct Case {
    const char* key;
    const char* control;
  };
  for (const Case& c :
       {Case{"encryption", "QRadioButton"}, Case{"digital_signature", "QRadioButton"}, Case{"annotations", "QCheckBox"},
        Case{"certificate", "QLineEdit"}, Case{"find_text", "QLineEdit"}}) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(c.key), 1);
    ASSERT_TRUE(view) << c.key;
    QWidget* control = nullptr;
    for (QWidget* w : view->findChildren<QWidget*>()) {
      const auto* button = qobject_cast<QAbstractButton*>(w);
      if (w->inherits(c.control) && !(button && button->isChecked())) control = w;
    }
    ASSERT_TRUE(control) << c.key;
    const QImage image = control->grab().toImage();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      QStyleOptionButton option;
      option.initFrom(button);
      const auto element =
          button->inherits("QRadioButton") ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
      const QPoint middle = button->style()->subElementRect(element, &option, button).center();
      EXPECT_GT(lightnessAt(image, middle), 200) << c.key << ": an empty indicator";
      continue;
    }
    EXPECT_GT(lightnessAt(image, QPoint(image.width() - 8, image.height() / 2)), 200) << c.key << ": the field";
    int dark = 0;
    for (int x = 0; x < image.width(); ++x) dark += lightnessAt(image, QPoint(x, image.height() / 2)) < 100;
    EXPECT_GT(dark, 3) << c.key << ": its text";
  }
}

// Chart texts and pictures a sample leaves to the library's colours stay visible in the dark
// theme: the circular export's black cart in the doughnut's hole, a data label on a yellow column.
TEST(DarkThemeSamples, ChartContentsStayVisible) {
  const AppThemeForTest dark(true);
  struct Case {
    const char* key;
    std::function<void(const QImage&)> check;
  };
  const Case cases[] = {
      {"export_circular_chart",
       [](const QImage& image) {
         int light = 0, black = 0;
         for (int y = image.height() / 2 - 20; y < image.height() / 2 + 20; ++y)
           for (int x = image.width() / 2 - 20; x < image.width() / 2 + 20; ++x) {
             const int l = lightnessAt(image, {x, y});
             light += l > 200, black += l < 60;
           }
         EXPECT_GT(light, 400) << "the hole around the cart";
         EXPECT_GT(black, 20) << "the cart";
       }},
      {"data_points",
       [](const QImage& image) {
         // The yellow column (0xFFFEFA37) and the dark text of its label near its top.
         QRect yellow;
         for (int y = 0; y < image.height(); ++y)
           for (int x = 0; x < image.width(); ++x) {
             const QColor c = image.pixelColor(x, y);
             if (c.red() > 240 && c.green() > 240 && c.blue() < 80) yellow |= QRect(x, y, 1, 1);
           }
         ASSERT_FALSE(yellow.isEmpty());
         int text = 0;
         for (int y = yellow.top(); y < yellow.top() + 30; ++y)
           for (int x = yellow.left(); x <= yellow.right(); ++x) text += lightnessAt(image, {x, y}) < 128;
         EXPECT_GT(text, 10) << "the label of 61";
       }},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(c.key), 1);
    ASSERT_TRUE(view) << c.key;
    auto* chart = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chart) << c.key;
    SCOPED_TRACE(c.key);
    c.check(chart->toImage());
  }
}
