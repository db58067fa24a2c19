#pragma once

#include <QStyledItemDelegate>

// Draws the rows of MeterListModel: a bold heading per meter type, and per device a bordered
// row of name, space and purpose in widths 3 : 0.5 : 1.
class MeterListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kHeadingHeight = 26;
  static constexpr int kRowHeight = 35;
  static constexpr int kRowGap = 1;

  using QStyledItemDelegate::QStyledItemDelegate;

  // The x positions where the second and third columns start in a row `width` wide.
  static std::pair<int, int> columnStarts(int width);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
