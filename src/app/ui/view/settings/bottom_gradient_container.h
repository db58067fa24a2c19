#pragma once

#include <memory>

#include <QFrame>

class MyTheme;

// The panel of a bottom sheet: rounded corners and a diagonal gradient, the theme's
// bottom-sheet gradient in a dark scheme, white to the canvas colour in a light one. The
// sheet places it 25 in from the left, right and bottom edges.
class BottomGradientContainer : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kInset = 25;

  // Takes the theme holder from the service locator.
  BottomGradientContainer(QWidget* content, qreal radius, QWidget* parent = nullptr);

  qreal radius() const { return radius_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<MyTheme> theme_;
  qreal radius_;
};
