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
  // The size of a drill-down opened from `anchor`: most of the main window (not of a dialog the
  // anchor may sit in).
  static QSize preferredSize(const QWidget* anchor);
  QLabel* title() const { return title_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QLabel* title_;
  QHBoxLayout* layout_;
};
