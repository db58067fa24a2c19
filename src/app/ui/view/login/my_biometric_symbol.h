#pragma once

#include <QWidget>

// A 70 × 70 frame of four corner brackets around a satisfied face, in the page's text colour
// at 70 % opacity: the sign of biometric sign-in.
class MyBiometricSymbol : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSize = 70;

  explicit MyBiometricSymbol(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
