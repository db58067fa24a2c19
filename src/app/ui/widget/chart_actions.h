#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

// What a double tap on a month-comparison point asks for: the daily comparison of one day.
struct DailyComparisonRequest {
  qint64 building = 0;
  qint64 month1 = 0;
  qint64 year1 = 0;
  qint64 month2 = 0;
  qint64 year2 = 0;
  qint64 deviceId = 0;
  qint64 notificationAlertId = 0;
  int day = 0;
  friend bool operator==(const DailyComparisonRequest&, const DailyComparisonRequest&) = default;
};

// The pages a chart's double tap opens. The screens that own the drill-down views and
// the daily comparison page fill these in; an unset action does nothing.
class ChartActions {
 public:
  // chart8: the row has a year-month.
  std::function<void(const QString& yearMonth)> openMonthlyDrillDown;
  // chart8: the row has only a date; title is the payload's title.
  std::function<void(const QString& date, const QString& title)> openDateDrillDown;
  // chart30.
  std::function<void(const DailyComparisonRequest& request)> openDailyComparison;
};
