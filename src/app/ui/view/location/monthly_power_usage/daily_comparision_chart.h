#pragma once

#include <memory>

#include <QTimer>
#include <chart/interaction/tooltip_behavior.h>
#include <qcoro/qcorotask.h>

#include "app/ui/widget/chart_actions.h"
#include "app/ui/widget/chart_key.h"
#include "reactive/page.h"

class DailyPowerUsageController;
class QLabel;
class QStackedWidget;
class QToolButton;

// A full page with one device's comparison chart, over two months (day 0) or over one day of
// them. The chart is asked for again after each change of the page's size, once the size has
// held for 300 ms; only the latest request is shown. A double tap on a day of a month chart
// opens that day's chart as a further page.
class DailyComparisionChart : public reactive::Page {
  Q_OBJECT
 public:
  static constexpr int kRelayoutDelayMs = 300;
  // The share button's distance from the top.
  static constexpr int kShareTop = 40;

  explicit DailyComparisionChart(const DailyComparisonRequest& values, QWidget* parent = nullptr);
  ~DailyComparisionChart() override;

  const DailyComparisonRequest& values() const { return values_; }
  // The chart shown now, or null.
  QWidget* chart() const { return key_.widget(); }
  QLabel* message() const { return message_; }
  QToolButton* closeButton() const { return close_; }
  QToolButton* shareButton() const { return share_; }
  // Tests hold a layout's request back with a long delay and then send it with a zero one, so a
  // slow machine cannot make one drag look like several.
  void setRelayoutDelay(std::chrono::milliseconds delay) { relayout_.setInterval(delay); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> loadChart();
  // Captures the chart at ratio 3 and shares it; nothing without a chart.
  void renderChartAsImage();

  DailyComparisonRequest values_;
  std::shared_ptr<DailyPowerUsageController> controller_;
  ChartKey key_;
  chart::TooltipBehavior tooltipBehavior_;
  QTimer relayout_;
  QStackedWidget* area_;
  QWidget* loading_;
  QLabel* message_;
  QWidget* chartHolder_;
  QToolButton* close_;
  QToolButton* share_;
  quint64 latestRequest_ = 0;
};
