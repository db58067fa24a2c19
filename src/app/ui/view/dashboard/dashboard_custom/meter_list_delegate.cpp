/*
 * Paints the two kinds of list row straight from the model's roles, without a widget per row.
 * paint and sizeHint both ask kIsHeadingRole which kind they have, and must agree on the heights.
 * Cells are computed left to right and mirrored afterwards for right-to-left pages.
 */
#include "app/ui/view/dashboard/dashboard_custom/meter_list_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "app/ui/view/dashboard/dashboard_custom/meter_list_model.h"

// A width of 400 gives 267 and 311; paint lets the last cell take the remaining 89, so rounding
// leaves no gap.
std::pair<int, int> MeterListDelegate::columnStarts(int width) {
  return {qRound(width * 3 / 4.5), qRound(width * 3.5 / 4.5)};
}

void MeterListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  const QRect rect = option.rect;
  const QColor ink = option.palette.color(QPalette::WindowText);
  QFont font = option.font;
  font.setPixelSize(12);
  painter->setPen(ink);
  if (index.data(MeterListModel::kIsHeadingRole).toBool()) {
    font.setBold(true);
    painter->setFont(font);
    painter->drawText(rect.adjusted(10, 5, -10, 0),
                      QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter),
                      index.data(Qt::DisplayRole).toString());
  } else {
    painter->setFont(font);
    // drawRect's outline reaches one pixel past the rectangle's size, hence the -1 at right and
    // bottom. Of 36 pixels, one is the gap and the border covers 35.
    const QRect row = rect.adjusted(0, kRowGap, -1, -1);
    painter->drawRect(row);
    const auto [second, third] = columnStarts(row.width());
    const QRect cells[] = {QRect(row.left(), row.top(), second, row.height()),
                           QRect(row.left() + second, row.top(), third - second, row.height()),
                           QRect(row.left() + third, row.top(), row.width() - third, row.height())};
    const int roles[] = {MeterListModel::kNameRole, MeterListModel::kSpaceRole, MeterListModel::kPurposeRole};
    // Right to left, the columns and their texts start at the right.
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // visualAlignment returns an absolute side, so the layout direction set per text below does
    // not flip it.
    const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter);
    for (int i = 0; i < 3; ++i) {
      const QRect cell = QStyle::visualRect(option.direction, row, cells[i]);
      const QRect text = cell.adjusted(rightToLeft ? 4 : 10, 0, rightToLeft ? -10 : -4, 0);
      const QString value =
          painter->fontMetrics().elidedText(index.data(roles[i]).toString(), Qt::ElideRight, text.width());
      // A cut Latin name ends in its ellipsis on a right-to-left page too, not begins with it.
      painter->setLayoutDirection(value.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
      painter->drawText(text, alignment, value);
    }
  }
  painter->restore();
}

// The gap is added because paint takes it from the top of the row's own rectangle.
QSize MeterListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool heading = index.data(MeterListModel::kIsHeadingRole).toBool();
  return {option.rect.width(), heading ? kHeadingHeight : kRowHeight + kRowGap};
}
