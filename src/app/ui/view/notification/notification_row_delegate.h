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
  // What one card shows: a message row's message, or one card of a pile.
  struct CardFace {
    QString title;
    QString body;
    QString time;
    bool selected = false;
    bool viewed = false;
  };
  // The card at `position` of a pile row (-1: the row's own message).
  static CardFace faceOf(const QModelIndex& index, int position);
  // The positions of a pile that are drawn: up to the sixth, then only the top card.
  static QList<int> drawnPositions(int count);
  static int cardHeight(const CardFace& face);
  // The row's card height: a pile's tallest drawn card.
  static int rowCardHeight(const QModelIndex& index);
  void paintCard(QPainter* painter, const QRect& rect, const CardFace& face, const ThemeData& theme,
                 bool rightToLeft) const;

  mutable std::unique_ptr<ThemeData> theme_;
  mutable QRgb themeKey_[2] = {0, 0};
};
