#include <gtest/gtest.h>

#include <QLocale>
#include <QWidget>

#include "app/ui/widget/build_chart.h"
#include "app/ui/widget/report_area.h"

namespace {

// A chart's per-language texts follow the language chosen in the app, whatever locale the
// window took from the system when it was made ("C" under LANG=C.UTF-8).
TEST(ReportAreaLanguage, ChartTextsFollowTheAppsLanguageNotTheWindowsSystemLocale) {
  struct Case {
    QLocale system;
    QLocale::Language app;
    const char* day;
    const char* night;
  };
  const Case cases[] = {
      {QLocale::c(), QLocale::English, "Day", "Night"},
      {QLocale(QLocale::Arabic), QLocale::English, "Day", "Night"},
      {QLocale::c(), QLocale::German, "Tag", "Nacht"},
      {QLocale(QLocale::English), QLocale::Dutch, "Dag", "Nacht"},
      {QLocale(QLocale::English), QLocale::Arabic, "نهارًا", "ليلًا"},
  };
  const QLocale before;
  for (const Case& c : cases) {
    QWidget window;
    window.setLocale(c.system);
    QWidget* inside = new QWidget(&window);
    QLocale::setDefault(QLocale(c.app));
    const auto [day, night] = dayNightNames(ReportArea::chartContextOf(inside).languageCode);
    EXPECT_EQ(day, QString::fromUtf8(c.day))
        << c.system.name().toStdString() << " / " << QLocale(c.app).name().toStdString();
    EXPECT_EQ(night, QString::fromUtf8(c.night));
  }
  QLocale::setDefault(before);
}

}  // namespace
