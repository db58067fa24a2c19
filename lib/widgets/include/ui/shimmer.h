#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace ui {

// A loading placeholder: its area in the base colour with a lighter band sweeping across once a
// second, and an optional centred text. The sweep can be driven by hand (setPhase) in tests.
class Shimmer : public QWidget {
  Q_OBJECT
 public:
  explicit Shimmer(QWidget* parent = nullptr, QColor base = QColor(0xC8, 0xC8, 0xC8),
                   QColor highlight = QColor(0xF0, 0xF0, 0xF0));

  void setText(const QString& text);
  QString text() const { return text_; }
  void setRadius(int radius) { radius_ = radius; }
  // 0 to 1: where the band is.
  void setPhase(qreal phase);
  qreal phase() const { return phase_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QColor base_;
  QColor highlight_;
  QString text_;
  int radius_ = 4;
  qreal phase_ = 0;
  QVariantAnimation* sweep_;
};

}  // namespace ui
