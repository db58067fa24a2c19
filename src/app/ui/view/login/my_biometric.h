#pragma once

#include <QWidget>

class QLabel;

// The biometric sign-in offer of the sign-in form: "or Biometric Login" between two dividers
// and the biometric symbol below, 170 high. A click asks for the scan.
class MyBiometric : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 170;

  explicit MyBiometric(QWidget* parent = nullptr);

  QString text() const;

 signals:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* text_ = nullptr;
};
