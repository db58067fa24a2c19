#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <utility>
#include <vector>

class QHBoxLayout;

namespace ui {

// A row of segments of equal width, one of them selected: a rounded thumb slides behind the
// selected segment when the selection changes. Segments are widgets by key; pressing the control
// over a segment selects it (a segment that takes the press itself, such as a button, decides
// what its press does).
class SlidingSegmentedControl : public QWidget {
  Q_OBJECT
 public:
  explicit SlidingSegmentedControl(QWidget* parent = nullptr);

  // The segments in order; the control takes the widgets.
  void setSegments(const std::vector<std::pair<int, QWidget*>>& segments);
  // Selects a segment by key, sliding the thumb there; an unknown key selects nothing.
  void setGroupValue(int key);
  int groupValue() const { return value_; }
  // Where the thumb stands now (part way while it slides).
  QRectF thumbRect() const;

 signals:
  // The user pressed on a segment other than the selected one.
  void valueChanged(int key);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QRectF segmentRect(int key) const;

  QHBoxLayout* layout_;
  std::vector<std::pair<int, QWidget*>> segments_;
  int value_ = -1;
  int from_ = -1;  // the segment the thumb slides from
  QVariantAnimation slide_;
};

}  // namespace ui
