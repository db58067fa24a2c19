#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace ui {

// A loading placeholder: `content`'s shapes (whatever it paints opaquely) drawn in a base grey
// with a lighter band sweeping across. The sweep runs only while the shimmer is shown.
class Shimmer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 1500;

  explicit Shimmer(QWidget* content, QWidget* parent = nullptr, QColor base = QColor(0xE0E0E0),
                   QColor highlight = QColor(0xF5F5F5));

  bool isAnimating() const;
  // Where the band is, 0..1 across the width.
  qreal phase() const { return phase_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* timer_;
  qreal phase_ = 0;
};

}  // namespace ui
