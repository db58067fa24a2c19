#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The app's loading indicator: three bars 10 wide and 15 high in the theme's primary
// colour, 10 apart in a centred row, each pulsing between half and full size, one
// second each way. The frame timer runs only while the indicator is shown.
class ThreeDotAnimation : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBarWidth = 10;
  static constexpr int kBarHeight = 15;
  static constexpr int kGap = 10;
  static constexpr int kPeriodMs = 1000;

  explicit ThreeDotAnimation(QWidget* parent = nullptr);

  // Scale of a bar (0.5..1) after elapsedMs of forth-and-back running.
  static double scaleAt(qint64 elapsedMs);
  // Whether the frame ticks are running (only while shown).
  bool isRunning() const { return ticks_.isActive(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer ticks_;
  QElapsedTimer clock_;
};
