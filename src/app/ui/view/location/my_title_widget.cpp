/*
 * Sets up a wrapping label once, at construction, deriving the bold font from the label's own.
 */
#include "app/ui/view/location/my_title_widget.h"

MyTitleWidget::MyTitleWidget(const QString& title, QWidget* parent) : QLabel(title, parent) {
  setObjectName(QStringLiteral("cardTitle"));
  QFont f = font();
  f.setPointSize(12);
  f.setBold(true);
  setFont(f);
  setWordWrap(true);
  setContentsMargins(6, 0, 0, 0);
}
