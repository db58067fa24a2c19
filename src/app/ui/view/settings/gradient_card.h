#pragma once

#include <memory>

#include <QFrame>

class MyTheme;

// A rounded card (radius 10, slight elevation, no outer margin) with a diagonal
// gradient background: the theme's card gradient in a dark scheme, white to the
// canvas colour in a light one. The content fills the card.
class GradientCard : public QFrame {
  Q_OBJECT

 public:
  static constexpr qreal kRadius = 10;

  // Takes the theme holder from the service locator.
  explicit GradientCard(QWidget* content, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<MyTheme> theme_;
  QWidget* content_ = nullptr;
};
