#pragma once

#include <QFrame>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QToolButton;

// One expansion panel: a header line with a title and an open/close arrow; a tap on either
// opens or closes the body below it over 200 ms.
class FilterPanel : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kAnimationMs = 200;

  // Takes `body`.
  FilterPanel(const QString& title, QWidget* body, bool expanded, QWidget* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  void setTitle(const QString& title);
  QPushButton* header() const { return header_; }

 signals:
  void expandedChanged(bool expanded);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void paintArrow();

  QPushButton* header_;
  QToolButton* arrow_;
  QWidget* body_;
  QPropertyAnimation* animation_;
  bool expanded_;
};
