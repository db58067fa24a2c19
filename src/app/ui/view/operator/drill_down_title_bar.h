#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// The title bar of a drill-down dialog: a title (size 15) and actions at the trailing edge.
class DrillDownTitleBar : public QWidget {
  Q_OBJECT
 public:
  explicit DrillDownTitleBar(const QString& title, QWidget* parent = nullptr);

  void addAction(QWidget* action);
  QLabel* title() const { return title_; }

 private:
  QLabel* title_;
  QHBoxLayout* layout_;
};
