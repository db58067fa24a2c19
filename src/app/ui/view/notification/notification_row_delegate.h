#pragma once

#include <QStyledItemDelegate>
#include <memory>

#include "app/ui/theme/theme_data.h"

class NotificationListView;

// Paints the rows of a notification tab: group headers (name and a circled arrow), message
// cards coloured by selected, viewed or new, and collapsed piles of cards with their count.
class NotificationRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int kHeaderHeight = 30;
  static constexpr int kArrowWidth = 28;

  // The theme the app shows now (its palette's accent when none is registered).
  static ThemeData currentTheme(const QWidget& widget);
  ~NotificationRowDelegate() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The theme of the last paint, made again only when the palette changes.
  const ThemeData& theme(const QWidget& widget) const;
  int cardHeight(const QModelIndex& index) const;
  void paintCard(QPainter* painter, const QRect& rect, const QModelIndex& index, const ThemeData& theme,
                 bool rightToLeft) const;

  mutable std::unique_ptr<ThemeData> theme_;
  mutable QRgb themeKey_[2] = {0, 0};
};
