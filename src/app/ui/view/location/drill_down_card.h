#pragma once

#include <QFrame>
#include <functional>

class QPushButton;
class QVBoxLayout;

// One card of a drill-down list: the leading column, then the title over the subtitle. With
// `onTap` the whole card reacts to a click.
class DrillDownCard : public QFrame {
  Q_OBJECT
 public:
  DrillDownCard(QWidget* leading, QWidget* title, QWidget* subtitle, std::function<void()> onTap = {},
                bool bordered = false, QWidget* trailing = nullptr);

  // The raised inner card of rows under a card's title.
  static QFrame* raisedCard(QVBoxLayout** rows);
  // A count tile. `tappable`: bordered, 100 wide, running `onTap` on a click (when given).
  static QWidget* countTile(qint64 count, const QString& label, bool tappable, std::function<void()> onTap = {});
  // The area tile: " sq" after the text, nothing for an empty text.
  static QWidget* areaTile(const QString& area);
  // A row of a count tile and, when it shows anything, the area tile beside it.
  static QWidget* tileRow(QWidget* left, QWidget* right = nullptr);
  static QFrame* divider();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};
