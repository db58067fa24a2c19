/*
 * Shows and hides a body widget under a clickable header by animating the body's maximum height.
 * Header and arrow clicks both go through setExpanded, which updates expanded_, restarts the
 * animation and announces the change without waiting for it to end. When the animation ends, its
 * handler reads expanded_ to settle the body's final state.
 */
#include "app/ui/widget/filter_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/icons/icon_font.h"

namespace {

constexpr char32_t kPanelExpandIcon = 0xE5CF;
constexpr char32_t kPanelCollapseIcon = 0xE5CE;

}  // namespace

FilterPanel::FilterPanel(const QString& title, QWidget* body, bool expanded, QWidget* parent)
    : QFrame(parent),
      header_(new QPushButton(this)),
      arrow_(new QToolButton(this)),
      body_(body),
      animation_(new QPropertyAnimation(body, "maximumHeight", this)),
      expanded_(expanded) {
  setObjectName(QStringLiteral("filterPanel"));
  setFrameShape(QFrame::StyledPanel);
  header_->setObjectName(QStringLiteral("filterPanelHeader"));
  header_->setText(title);
  header_->setFlat(true);
  header_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header_->setMinimumHeight(40);
  // A list tile's title: at the leading edge.
  header_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; border: none; }"));
  arrow_->setObjectName(QStringLiteral("filterPanelArrow"));
  arrow_->setAutoRaise(true);
  arrow_->setIconSize(QSize(24, 24));

  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  head->addWidget(header_, 1);
  head->addWidget(arrow_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 4);
  layout->setSpacing(0);
  layout->addLayout(head);
  layout->addWidget(body_);

  animation_->setDuration(kAnimationMs);
  connect(animation_, &QPropertyAnimation::finished, this, [this] {
    // The cap is lifted after opening so the body can grow later; after closing the body is
    // hidden, so it takes no room in the layout.
    if (expanded_) body_->setMaximumHeight(QWIDGETSIZE_MAX);
    else body_->hide();
  });
  body_->setVisible(expanded_);
  paintArrow();
  connect(header_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
  connect(arrow_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
}

void FilterPanel::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  // Set before the animation starts, because the finished handler and paintArrow read it.
  expanded_ = expanded;
  animation_->stop();
  const int full = body_->sizeHint().height();
  body_->show();
  // With a size hint of 180, opening runs the cap from 0 to 180; closing starts at the body's
  // present height, so a half-open body shrinks from where it stands.
  animation_->setStartValue(expanded ? 0 : body_->height());
  animation_->setEndValue(expanded ? full : 0);
  animation_->start();
  paintArrow();
  emit expandedChanged(expanded_);
}

void FilterPanel::setTitle(const QString& title) { header_->setText(title); }

void FilterPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The icon is drawn in a palette colour, so a palette change needs a new one.
  if (event->type() == QEvent::PaletteChange) paintArrow();
}

void FilterPanel::paintArrow() {
  arrow_->setIcon(
      IconFont::icon(expanded_ ? kPanelCollapseIcon : kPanelExpandIcon, palette().color(QPalette::WindowText)));
}
