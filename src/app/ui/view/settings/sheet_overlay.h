#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A modal layer over a whole window holding one panel: at the bottom (a sheet, inset from the
// left, right and bottom edges) or in the middle (a dialog). A click beside the panel or Esc
// closes it; the layer deletes itself once closed.
class SheetOverlay : public QWidget {
  Q_OBJECT

 public:
  enum class Placement { Bottom, Center };

  SheetOverlay(QWidget* window, QWidget* panel, Placement placement, int inset = 0);
  // A page's "More information on this": `content` top to bottom in a square panel named `name`,
  // in the on-primary colour of `page`, lifted by a shadow over its dimmed window, `width` wide
  // where the window has room.
  static SheetOverlay* information(QWidget& page, const QString& name, const QList<QWidget*>& content, int width);

  QWidget* panel() const { return panel_; }
  // Closes and deletes the layer (later, so a panel's own handler may call it).
  void dismiss();

 signals:
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  QPointer<QWidget> window_;
  QWidget* panel_;
  Placement placement_;
  int inset_;
  bool dismissed_ = false;
};
