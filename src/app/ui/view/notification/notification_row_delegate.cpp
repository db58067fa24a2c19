/*
 * Measures and paints the rows of a notification list from the roles of its model. sizeHint and
 * paint both take the card height from rowCardHeight, so the space a row reserves and the card
 * drawn in it stay equal as long as both keep using it. paint ends early for a header; for other
 * rows it sets aside room for the arrow, shifts the area by a running swipe, draws one card or a
 * pile of them through paintCard, and puts the arrow on last. The texts and flags of a card come
 * through faceOf, and the colours from a theme kept between paints.
 */
#include "app/ui/view/notification/notification_row_delegate.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include "app/ui/icons/icon_font.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mytheme.h"
#include "app/ui/theme/theme_data.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "reactive/service_locator.h"

namespace {

using Model = NotificationListModel;

constexpr char32_t kRowCollapsedIcon = 0xE5C6;  // arrow_drop_down_circle
constexpr char32_t kRowExpandedIcon = 0xF182;   // arrow_circle_up
constexpr char32_t kRowRowArrowIcon = 0xEAAA;   // arrow_circle_right
constexpr char32_t kRowDeleteIcon = 0xE872;     // delete
constexpr int kRowPad = 8;
constexpr int kRowRowGap = 4;

QFont rowFont(const QFont& base, int pixelSize, int weight) {
  QFont font(base);
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// Each text runs in its own script's direction (an English time stays "3 years ago" on an Arabic
// page) and keeps to the given absolute edge.
void drawLine(QPainter* painter, const QRect& rect, Qt::Alignment edge, const QString& text) {
  // AlignAbsolute keeps left and right as given. Without it Qt swaps the two for right-to-left
  // text, and an Arabic line would leave the edge the caller asked for.
  QTextOption option(Qt::AlignAbsolute | edge | Qt::AlignVCenter);
  option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  painter->drawText(rect, text, option);
}

// Counts as split on the newline does: "a\nb" gives 2 and "a\n" also 2, the last one empty. Empty
// text gives 0 here, although split would still return one empty part.
int lineCount(const QString& text) { return text.isEmpty() ? 0 : int(text.count(u'\n')) + 1; }

}  // namespace

// A registered MyTheme decides. Without one the theme is built from the widget's palette: the
// highlight colour is the seed, and a window colour with a lightness below 128, on Qt's scale of 0
// to 255, counts as dark.
ThemeData NotificationRowDelegate::currentTheme(const QWidget& widget) {
  const auto& locator = reactive::ServiceLocator::instance();
  if (locator.isRegistered<MyTheme>()) return AppTheme::currentThemeData(*locator.get<MyTheme>());
  const bool dark = widget.palette().color(QPalette::Window).lightness() < 128;
  return ThemeData::fromSeed(widget.palette().color(QPalette::Highlight), dark,
                             widget.palette().color(QPalette::Highlight));
}

NotificationRowDelegate::~NotificationRowDelegate() = default;

// The highlight and window colours form the cache key. The null test covers the first call, when
// no theme has been made yet. The returned reference lasts until a later call replaces the theme,
// so it should not be kept beyond one paint.
const ThemeData& NotificationRowDelegate::theme(const QWidget& widget) const {
  const QRgb key[2] = {widget.palette().color(QPalette::Highlight).rgb(),
                       widget.palette().color(QPalette::Window).rgb()};
  if (!theme_ || key[0] != themeKey_[0] || key[1] != themeKey_[1]) {
    theme_ = std::make_unique<ThemeData>(currentTheme(widget));
    themeKey_[0] = key[0];
    themeKey_[1] = key[1];
  }
  return *theme_;
}

// Only NotificationListModel can answer for a single card of a pile. With another model the
// position is ignored and the row's own data is read, so each card of a pile would show the same
// text.
NotificationRowDelegate::CardFace NotificationRowDelegate::faceOf(const QModelIndex& index, int position) {
  const auto* model = qobject_cast<const Model*>(index.model());
  const auto read = [&](int role) { return model ? model->cardData(index.row(), position, role) : index.data(role); };
  return {read(Qt::DisplayRole).toString(), read(Model::BodyRole).toString(), read(Model::TimeRole).toString(),
          read(Model::SelectedRole).toBool(), read(Model::ViewedRole).toBool()};
}

// Positions rise, so the cards are painted from the bottom up and the last message ends on top. A
// pile of 9 gives 0, 1, 2, 3, 4, 5 and 8; a pile of 3 gives 0, 1 and 2; a count of zero gives an
// empty list.
QList<int> NotificationRowDelegate::drawnPositions(int count) {
  QList<int> positions;
  for (int p = 0; p < count; ++p)
    if (p <= 5 || p == count - 1) positions.append(p);
  return positions;
}

// Mirrors the layout of paintCard: the fonts, the paddings and the gap of 2 must change in both
// places together. The time line is counted even when it is empty. A title of one line with a body
// of two takes 8 + one title line + 2 + three small lines + 8.
int NotificationRowDelegate::cardHeight(const CardFace& face) {
  const QFontMetrics title(rowFont(QFont(), 12, 600));
  const QFontMetrics small(rowFont(QFont(), 10, 500));
  // An empty title still takes one line, because paintCard splits it into one empty line and moves
  // down by it.
  const int titleLines = std::max(1, lineCount(face.title));
  const int bodyLines = lineCount(face.body);
  return kRowPad + titleLines * title.lineSpacing() + 2 + small.lineSpacing() * (1 + bodyLines) + kRowPad;
}

// The cards of a pile are painted at one shared height, so the tallest decides. Cards that are not
// drawn are left out, and a long text hidden in the middle of a pile does not stretch the row.
int NotificationRowDelegate::rowCardHeight(const QModelIndex& index) {
  if (Model::RowKind(index.data(Model::KindRole).toInt()) != Model::RowKind::pile) return cardHeight(faceOf(index, -1));
  int height = 0;
  for (const int p : drawnPositions(index.data(Model::PileCountRole).toInt()))
    height = std::max(height, cardHeight(faceOf(index, p)));
  return height;
}

QSize NotificationRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto kind = Model::RowKind(index.data(Model::KindRole).toInt());
  if (kind == Model::RowKind::header) return {option.rect.width(), kHeaderHeight};
  // The first card of a pile is drawn pileOffset(0) lower than the top of the row, so the row
  // needs that much more height to hold its bottom edge.
  const int pile = kind == Model::RowKind::pile ? Model::pileOffset(0) : 0;
  return {option.rect.width(), rowCardHeight(index) + pile + kRowRowGap};
}

void NotificationRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // The widget of the option is dereferenced, so this delegate has to be painted by a view that
  // sets it.
  const ThemeData& theme = this->theme(*option.widget);
  const bool rtl = option.direction == Qt::RightToLeft;
  const auto kind = Model::RowKind(index.data(Model::KindRole).toInt());
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (kind == Model::RowKind::header) {
    const QRect rect = option.rect.adjusted(kRowPad, 0, -kRowPad, 0);
    const int icon = 20;
    const QRect iconRect(rtl ? rect.left() : rect.right() - icon, rect.center().y() - icon / 2, icon, icon);
    painter->setFont(rowFont(option.font, 11, 700));
    painter->setPen(theme.onBackground);
    // Leaves 26 pixels free on the icon's side: 20 for the icon and 6 between it and the name.
    const QRect textRect = rtl ? rect.adjusted(icon + 6, 0, 0, 0) : rect.adjusted(0, 0, -icon - 6, 0);
    drawLine(painter, textRect, rtl ? Qt::AlignLeft : Qt::AlignRight, index.data().toString());
    const bool collapsed = index.data(Model::CollapsedRole).toBool();
    painter->drawPixmap(iconRect, IconFont::pixmap(collapsed ? kRowCollapsedIcon : kRowExpandedIcon, icon,
                                                   theme.onBackground, painter->device()->devicePixelRatioF()));
    painter->restore();
    return;
  }

  const bool arrow = index.data(Model::ArrowRole).toBool();
  QRect area = option.rect.adjusted(0, 0, 0, -kRowRowGap);
  // The arrow gets its own strip at the end edge, and the cards shrink by the same 28 pixels: the
  // icon's 22 and a margin of 3 on each side.
  if (arrow) area = rtl ? area.adjusted(kArrowWidth, 0, 0, 0) : area.adjusted(0, 0, -kArrowWidth, 0);
  const int height = rowCardHeight(index);

  // A row being swiped slides towards the end edge over the delete icon.
  const auto* list = qobject_cast<const NotificationListView*>(option.widget);
  // The swipe state belongs to the view, and at most one row has it. In another kind of view the
  // offset stays 0 and the row is drawn at rest.
  const int swipe = list && list->swipeRow() == index.row() ? list->swipeOffset() : 0;
  if (swipe > 0) {
    painter->fillRect(area, theme.background);
    const int icon = 24;
    const QRect iconRect(rtl ? area.right() - 20 - icon : area.left() + 20, area.center().y() - icon / 2, icon, icon);
    painter->drawPixmap(
        iconRect, IconFont::pixmap(kRowDeleteIcon, icon, theme.onBackground, painter->device()->devicePixelRatioF()));
    // Moved after the background and the delete icon are drawn, so these stay in place while the
    // card slides off them. The arrow is placed from option.rect and does not move either.
    area.translate(rtl ? -swipe : swipe, 0);
  }

  if (kind == Model::RowKind::pile) {
    const int count = index.data(Model::PileCountRole).toInt();
    // Each card shows its own message; beyond the sixth they all sit at 15, under the top card.
    for (const int p : drawnPositions(count)) {
      const int offset = Model::pileOffset(p);
      // Each card is narrower than the area by pileOffset(0), which leaves room for the sideways
      // steps. Right to left the steps are subtracted, and the shift below brings the cards back
      // inside: the first card then starts at the left of the area, and a card with offset 0
      // touches its right edge.
      QRect card(area.left() + (rtl ? -offset : offset), area.top() + offset, area.width() - Model::pileOffset(0),
                 height);
      if (rtl) card.translate(Model::pileOffset(0), 0);
      paintCard(painter, card, faceOf(index, p), theme, rtl);
    }
    // A circle for short counts; longer ones stretch it into a pill that holds every digit.
    const QFont badgeFont = rowFont(option.font, 10, 700);
    const QString badgeText = QString::number(count);
    const int badge = 22;
    // A text 8 pixels wide needs 18 and gets the minimum of 22, a circle; one of 20 pixels gets
    // 30. The corner radius stays at 11, so the wider badge keeps round ends.
    const int badgeWidth = std::max(badge, QFontMetrics(badgeFont).horizontalAdvance(badgeText) + 10);
    const QRect badgeRect(rtl ? area.left() + 4 : area.right() - badgeWidth - 4, area.top(), badgeWidth, badge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.onInverseSurface.isValid() ? theme.onInverseSurface : theme.surface);
    painter->drawRoundedRect(badgeRect, badge / 2.0, badge / 2.0);
    painter->setPen(theme.inverseSurface);
    painter->setFont(badgeFont);
    painter->drawText(badgeRect, Qt::AlignCenter, badgeText);
  } else {
    paintCard(painter, QRect(area.topLeft(), QSize(area.width(), height)), faceOf(index, -1), theme, rtl);
  }

  if (arrow) {
    const int icon = 22;
    // Centred on the card height and not on the row, which also holds the gap and, for a pile, the
    // extra offset.
    const QRect iconRect(rtl ? option.rect.left() + 3 : option.rect.right() - icon - 3,
                         option.rect.top() + (height - icon) / 2, icon, icon);
    QPixmap pixmap = IconFont::pixmap(kRowRowArrowIcon, icon, theme.primary, painter->device()->devicePixelRatioF());
    if (rtl) pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    painter->drawPixmap(iconRect, pixmap);
  }
  painter->restore();
}

// Lays out title, time and body from the top down with a running y. Nothing here checks the bottom
// of the card: the text fits because rowCardHeight counted the same lines.
void NotificationRowDelegate::paintCard(QPainter* painter, const QRect& rect, const CardFace& face,
                                        const ThemeData& theme, bool rightToLeft) const {
  // Selection wins over the viewed state, so a viewed message that is selected still shows the
  // error colour. Only a card that is neither gets the primary colour.
  const QColor fill = face.selected ? theme.error : face.viewed ? theme.onSurfaceVariant : theme.primary;
  QPainterPath path;
  path.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  painter->setPen(QPen(QColor(0, 0, 0), 0.2));
  painter->setBrush(fill);
  painter->drawPath(path);

  const QRect inner = rect.adjusted(kRowPad + 2, kRowPad, -kRowPad - 2, -kRowPad);
  const Qt::Alignment leading = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
  const Qt::Alignment trailing = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
  // Starts from the application's default font as cardHeight does. Using option.font here could
  // give other line heights than those measured.
  const QFont titleFont = rowFont(QFont(), 12, 600);
  const QFontMetrics titleMetrics(titleFont);
  painter->setFont(titleFont);
  painter->setPen(theme.onPrimary);
  int y = inner.top();
  // Each line is shortened by itself, so a long first line does not hide the ones after it.
  for (const QString& line : face.title.split(u'\n')) {
    drawLine(painter, QRect(inner.left(), y, inner.width(), titleMetrics.lineSpacing()), leading,
             titleMetrics.elidedText(line, Qt::ElideRight, inner.width()));
    y += titleMetrics.lineSpacing();
  }
  y += 2;
  const QFont smallFont = rowFont(QFont(), 10, 500);
  const QFontMetrics small(smallFont);
  painter->setFont(smallFont);
  painter->setPen(theme.outlineVariant.isValid() ? theme.outlineVariant : theme.onBackground);
  drawLine(painter, QRect(inner.left(), y, inner.width(), small.lineSpacing()), trailing, face.time);
  y += small.lineSpacing();
  QColor bodyColour = theme.background;
  bodyColour.setAlpha(150);
  painter->setPen(bodyColour);
  // Needed because splitting an empty body would still draw one empty line, which cardHeight does
  // not count.
  if (face.body.isEmpty()) return;
  for (const QString& line : face.body.split(u'\n')) {
    drawLine(painter, QRect(inner.left(), y, inner.width(), small.lineSpacing()), trailing,
             small.elidedText(line, Qt::ElideRight, inner.width()));
    y += small.lineSpacing();
  }
}
