#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

// A scrolling grid of equally tall cards whose columns follow the width as the report grids'
// do, 4 pixels apart. A card is made only when its row comes near the view, so a long list
// opens as fast as a short one.
class LazyCardGrid : public QScrollArea {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*(int index)>;

  explicit LazyCardGrid(QWidget* parent = nullptr);

  // Drops the cards made so far.
  void setCards(int count, int cardHeight, Factory factory);
  // The cards made so far, in list order.
  QList<QWidget*> cards() const;
  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutCards();
  void buildVisibleCards();

  QWidget* canvas_;
  Factory factory_;
  QList<QPointer<QWidget>> cards_;
  int cardHeight_ = 0;
  int columns_ = 1;
};
