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
  option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, qMax(0, room));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
