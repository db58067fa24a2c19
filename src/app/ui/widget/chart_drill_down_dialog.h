#pragma once

#include <QDialog>

// The dialog that holds a chart's drill-down view: modal over its window, which it dims as every
// dialog does, closed by a click outside it, no margin around the view and corners rounded
// with radius 20, the view clipped to them.
class ChartDrillDownDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCornerRadius = 20;

  // Takes ownership of content. The dialog centres on parent's window, at most its size.
  ChartDrillDownDialog(QWidget* content, QWidget* parent);

  // Shows a dialog for content and returns at once; the dialog deletes itself when closed.
  static ChartDrillDownDialog* showFor(QWidget* content, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool dimmed_ = false;
};
