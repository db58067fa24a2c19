#pragma once

#include <QString>
#include <QWidget>

#include "app/data/model/chart/demo_usage_model.h"
#include "app/ui/widget/chart_key.h"

class QTextEdit;

// The HTML kinds (chart9 to chart15, chart27, chart28): the payload's title above the
// server's HTML, both centred. In a card the whole view scrolls; in full screen it does not.
class HtmlChartView : public QWidget {
  Q_OBJECT
 public:
  HtmlChartView(const DemoUsageModel& model, bool isFullScreen, QWidget* parent = nullptr);

  // The HTML of the payload's group: group1, group2 and group7 have one, any other none.
  static QString getContent(const DemoUsageModel& model);

  QString titleText() const;
  // What the content shows, as plain text.
  QString contentText() const;
  bool isScrollable() const { return scrollable_; }

 private:
  QTextEdit* content_ = nullptr;
  QString title_;
  bool scrollable_ = false;
};

// The view of an HTML kind, with the key attached.
QWidget* buildHTML(const DemoUsageModel& model, const ChartKey& key, bool isFullScreen);
