/*
 * Sets up a wrapping label once, at construction, changing just the size of the font it starts
 * with.
 */
#include "app/ui/view/location/my_sub_title_widget.h"

MySubTitleWidget::MySubTitleWidget(const QString& title, QWidget* parent) : QLabel(title, parent) {
  setObjectName(QStringLiteral("cardSubTitle"));
  QFont f = font();
  f.setPointSize(10);
  setFont(f);
  setWordWrap(true);
  setContentsMargins(6, 0, 0, 0);
}
