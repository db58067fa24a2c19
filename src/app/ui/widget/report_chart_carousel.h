#pragma once

#include <QList>
#include <QWidget>

class QStackedWidget;
class QTimer;
class QToolButton;

// A report's charts as pages shown one at a time. With several pages they turn by themselves
// every 7 seconds (held while the pointer rests on them) and a row of dots, one per page, shows
// the current page and turns to a page on a tap.
class ReportChartCarousel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kAutoPlayMs = 7000;

  // `wrapAround`: after the last page comes the first; otherwise the last page stays.
  ReportChartCarousel(const QList<QWidget*>& pages, bool wrapAround, QWidget* parent = nullptr);

  QStackedWidget* pages() const { return pages_; }
  const QList<QToolButton*>& dots() const { return dots_; }
  int currentPage() const;
  bool isAutoPlaying() const;
  void showPage(int page);
  // What the timer does every 7 seconds.
  void next();

 signals:
  void pageChanged(int page);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void paintDots();

  QStackedWidget* pages_;
  QList<QToolButton*> dots_;
  QTimer* autoPlay_ = nullptr;
  bool wrapAround_;
};
