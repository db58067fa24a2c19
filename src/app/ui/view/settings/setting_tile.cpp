/*
 * Lays out one settings row and reports a click on it through onTap_. The constructor settles
 * which parts exist: a null icon, a null trailing widget or an empty subtitle is left out. The
 * static helpers icon and dim prepare labels and touch no tile.
 */
#include "app/ui/view/settings/setting_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/ui/icons/icon_font.h"
#include "app/ui/style/edge_alignment.h"

SettingTile::SettingTile(const QString& name, QWidget* icon, const QString& title, const QString& subtitle,
                         QWidget* trailing, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setObjectName(name);
  if (onTap_) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(16);
  if (icon) row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(title, this);
  title_->setObjectName(QStringLiteral("title"));
  texts->addWidget(title_);
  if (!subtitle.isEmpty()) {
    subtitle_ = new QLabel(subtitle, this);
    subtitle_->setObjectName(QStringLiteral("subtitle"));
    subtitle_->setWordWrap(true);
    texts->addWidget(subtitle_);
  }
  // At the leading edge, whatever the direction of each text's own script.
  const Qt::Alignment start = leadingEdge(*this);
  for (QLabel* label : {title_, subtitle_})
    if (label) label->setAlignment(start | Qt::AlignVCenter);
  // The stretch gives the texts the spare width and so pushes the trailing widget to the end of
  // the row.
  row->addLayout(texts, 1);
  if (trailing) {
    trailing->setParent(this);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
  }
}

QLabel* SettingTile::icon(char32_t codePoint, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("icon"));
  label->setFixedSize(kIconSize, kIconSize);
  // The parent's pixel ratio keeps the icon sharp on a dense screen; without a parent it is drawn
  // at 1.0.
  label->setPixmap(IconFont::pixmap(codePoint, kIconSize, color, parent ? parent->devicePixelRatioF() : 1.0));
  return label;
}

void SettingTile::dim(QLabel* label) {
  if (!label) return;
  QPalette palette = label->palette();
  QColor color = palette.color(QPalette::WindowText);
  // Sets the opacity instead of multiplying it, so dimming a label twice changes nothing more.
  color.setAlphaF(0.5);
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

void SettingTile::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  // The release must fall inside the tile, so dragging out before letting go cancels the tap: in a
  // tile 300 wide, a release at x 310 is ignored.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}
