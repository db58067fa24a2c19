#pragma once

#include <QString>
#include <QWidget>

class QToolButton;

// The area of a full-screen notification view: round icon buttons stacked at its top trailing
// corner, kept there above the content on every resize and in either direction.
class CornerButtonArea : public QWidget {
 public:
  using QWidget::QWidget;

  // A 32-pixel round button, a white icon on a dark translucent disc, `top` pixels below the area's top edge.
  QToolButton* addCornerButton(const char* name, char32_t icon, const QString& tip, int top);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
