#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QTimer;

namespace ui {

// A loading placeholder under a lighter band that sweeps across while it is shown. Either a
// block of its own (rounded, with an optional centred text), or `content`'s shapes (whatever
// it paints opaquely) drawn in the base colour.
class Shimmer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kPeriodMs = 1500;

  explicit Shimmer(QColor base = QColor(0xC8, 0xC8, 0xC8), QColor highlight = QColor(0xF0, 0xF0, 0xF0));
  explicit Shimmer(QWidget* content, QColor base = QColor(0xE0, 0xE0, 0xE0),
                   QColor highlight = QColor(0xF5, 0xF5, 0xF5));

  void setText(const QString& text);
  QString text() const { return text_; }
  void setRadius(int radius) { radius_ = radius; }

  bool isAnimating() const;
  // Where the band is, 0..1 across the width; tests set it by hand.
  qreal phase() const { return phase_; }
  void setPhase(qreal phase);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* content_ = nullptr;
  QColor base_;
  QColor highlight_;
  QString text_;
  int radius_ = 4;
  qreal phase_ = 0;
  QTimer* timer_;
};

}  // namespace ui
