#pragma once

#include <QPointer>
#include <QWidget>

// The room a chart gives up for its window's snack bar. Empty while no message shows or the
// message stands clear of this widget's bottom edge (beside the buttons below it, say); while a
// message rises above that edge, as tall as the part of it that does plus a gap, so the chart
// over it shrinks and the message covers nothing the chart draws. Goes in the chart's column
// right under the chart.
class MessageRoom : public QWidget {
  Q_OBJECT
 public:
  explicit MessageRoom(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The size of `chart`, laid out right above this room, with the room given back: what it is
  // while no message shows. Empty without a chart.
  QSize withRoomGivenBack(const QWidget* chart) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void watchWindow();
  void fit();

  QPointer<QWidget> window_;
  int room_ = 0;  // the height asked of the layout
};
