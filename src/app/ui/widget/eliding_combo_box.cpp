#include "app/ui/widget/eliding_combo_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

void ElidingComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4);
  const QString elided = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, qMax(0, room));
  // On a right-to-left page the ellipsis would take the page's direction and stand before a
  // Latin text; a left-to-right mark keeps it at the text's end.
  const bool mark = elided != option.currentText && layoutDirection() == Qt::RightToLeft && !elided.isRightToLeft();
  option.currentText = mark ? elided + QChar(0x200E) : elided;
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
