/*
 * Covers a window with a dimmed layer and a centred panel that holds a title, a location line, a
 * content area and a Close button. Subclasses fill the area through setPlaceholder(), setContent()
 * and showError(), which all end in replaceShown(). The dialog is built hidden and appears with
 * open(). Close, Escape and a press outside the panel all lead to close(), after which the dialog
 * is deleted. place() works out the panel's geometry and runs again whenever the window is resized
 * or the shown content changes.
 */
#include "app/ui/view/location/drill_down_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/icons/icon_glyph.h"
#include "app/ui/style/edge_alignment.h"
#include "app/ui/view/location/map_widgets.h"

namespace {

constexpr char32_t kDrillDownPinIcon = 0xE0C8;  // location_on

// The dialogs look the same under the app's light and dark themes: light, from a black seed.
QPalette drillDownPalette() {
  QPalette p;
  const QColor ink(0x1C1B1F), surface(Qt::white), primary(0x5E5E5E);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
    p.setColor(role, ink);
  p.setColor(QPalette::Window, surface);
  p.setColor(QPalette::Base, surface);
  p.setColor(QPalette::AlternateBase, QColor(0xF3F3F3));
  p.setColor(QPalette::Button, QColor(0xF3F3F3));
  p.setColor(QPalette::Highlight, primary);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Mid, QColor(0xC8C8C8));
  p.setColor(QPalette::PlaceholderText, QColor(0x757575));
  return p;
}

}  // namespace

// `anyWidgetOfWindow` must not be null. Its top-level window becomes the parent, so a dialog
// opened from another dialog is its sibling, not its child, and closing one does not destroy the
// other.
DrillDownDialog::DrillDownDialog(const QString& title, const QString& location, QWidget* anyWidgetOfWindow,
                                 bool fillWidth)
    : QWidget(anyWidgetOfWindow->window()),
      fillWidth_(fillWidth),
      panel_(new QWidget(this)),
      title_(new QLabel),
      location_(new QLabel),
      area_(new QStackedWidget) {
  setObjectName(QStringLiteral("drillDownDialog"));
  // The dialog must be created with new, and pointers to it must not be used once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);
  setLayoutDirection(Qt::LeftToRight);
  panel_->setObjectName(QStringLiteral("drillDownPanel"));
  panel_->setPalette(drillDownPalette());
  panel_->setAutoFillBackground(true);
  panel_->setAttribute(Qt::WA_StyledBackground);
  panel_->setStyleSheet(QStringLiteral(
      "#drillDownPanel { background: white; border-radius: 18px; }"
      " QLabel, IconGlyph { color: #1C1B1F; background: transparent; }"
      " QScrollArea, QScrollArea > QWidget > QWidget { background: white; border: none; }"
      " QScrollBar:vertical { background: #F0F0F0; width: 10px; border: none; }"
      " QScrollBar::handle:vertical { background: #B0B0B0; border-radius: 5px; min-height: 30px; }"
      " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
      " QPushButton#drillDownClose { color: #5E5E5E; border: none; padding: 8px 14px; font-weight: bold; }"
      " QPushButton#drillDownClose:hover { background: #EEEEEE; border-radius: 16px; }"));
  // Without this the panel would inherit the left-to-right direction set on the dialog above, even
  // on a right-to-left page.
  panel_->setLayoutDirection(parentWidget()->layoutDirection());

  title_->setObjectName(QStringLiteral("drillDownTitle"));
  title_->setText(title);
  QFont titleFont = title_->font();
  titleFont.setPointSize(15);
  title_->setFont(titleFont);
  title_->setWordWrap(true);
  location_->setObjectName(QStringLiteral("drillDownLocation"));
  // location() reads this label back, so it returns the upper-cased text and not the string passed
  // in.
  location_->setText(location.toUpper());
  QFont locationFont = location_->font();
  locationFont.setPointSize(11);
  location_->setFont(locationFont);
  location_->setWordWrap(true);

  auto* layout = new QVBoxLayout(panel_);
  layout->setContentsMargins(22, 20, 22, 10);
  layout->addWidget(title_);
  auto* locationRow = new QHBoxLayout;
  locationRow->addWidget(new IconGlyph(kDrillDownPinIcon, 18), 0, Qt::AlignTop);
  // Kept to the leading edge by alignTexts(), next to the pin whatever the script.
  locationRow->addWidget(location_, 1);
  layout->addLayout(locationRow);
  layout->addSpacing(8);
  layout->addWidget(area_, 1);
  auto* close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("drillDownClose"));
  close->setCursor(Qt::PointingHandCursor);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(close, 0, Qt::AlignTrailing);

  // Child widgets are not told of the window's resizes, so the dialog listens for them in
  // eventFilter(). Qt drops the filter when the dialog is destroyed.
  parentWidget()->installEventFilter(this);
  // An explicit hide() also keeps the dialog hidden when its window is shown later; open() alone
  // reveals it.
  hide();
}

// Runs from open() and after each replacement, because new content brings labels that have not
// been aligned yet.
void DrillDownDialog::alignTexts() {
  // Latin names on an Arabic page keep to the leading edge, as the rest of the page does.
  for (QLabel* label : panel_->findChildren<QLabel*>()) {
    const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignHCenter | Qt::AlignJustify)) continue;
    // setAlignment() replaces the whole value, so the vertical part is carried over from the old
    // one.
    label->setAlignment(leadingEdge(*label) | (label->alignment() & Qt::AlignVertical_Mask));
  }
}

// Alignment and geometry are settled before show(), so the dialog first appears in its final
// place. raise() makes it the last of the window's children, which topOf() relies on, and the
// focus brings it the Escape key.
void DrillDownDialog::open() {
  alignTexts();
  place();
  show();
  raise();
  setFocus();
}

QString DrillDownDialog::title() const { return title_->text(); }
QString DrillDownDialog::location() const { return location_->text(); }
QWidget* DrillDownDialog::shownContent() const { return area_->currentWidget(); }

DrillDownDialog* DrillDownDialog::topOf(QWidget* window) {
  // `window` has to be the top-level window itself, since just its direct children are searched.
  // The visibility test below passes over dialogs not yet opened and closed ones still waiting to
  // be deleted.
  const auto dialogs = window->findChildren<DrillDownDialog*>(Qt::FindDirectChildrenOnly);
  // Children are kept in stacking order: the last shown is on top.
  for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it)
    if ((*it)->isVisible()) return *it;
  return nullptr;
}

// Takes ownership of `widget` and deletes what was shown before, so pointers into the old content
// are dead after this call.
void DrillDownDialog::replaceShown(QWidget* widget) {
  while (area_->count() > 0) {
    QWidget* old = area_->widget(0);
    // removeWidget() merely takes the widget out of the stack and does not delete it.
    area_->removeWidget(old);
    // Replacements come from finished requests, never from inside the shown widget.
    delete old;
  }
  area_->addWidget(widget);
  area_->setCurrentWidget(widget);
  alignTexts();
  // Before open() the placing can wait, as open() does it anyway.
  if (isVisible()) place();
}

void DrillDownDialog::setPlaceholder(QWidget* placeholder) { replaceShown(placeholder); }

void DrillDownDialog::setContent(QWidget* content, bool scrolling) {
  if (!scrolling) {
    replaceShown(content);
    return;
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("drillDownScroll"));
  // The content follows the viewport's width, so long labels wrap. This matters because the
  // horizontal bar is switched off and could not bring wider content into view.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);
  replaceShown(scroll);
}

void DrillDownDialog::showError(const QString& message) { replaceShown(buildingError(message)); }

// Covers the whole window with the dialog and centres the panel in it. In a window of 400 by 800
// with `fillWidth_`, the margin is 24, the width 352 and the height at most 752; content wanting
// 500 puts the panel at x 24, y 150. Without `fillWidth_` the margin is 16 and the panel is always
// 368 by 768 there.
void DrillDownDialog::place() {
  const QRect area = parentWidget()->rect();
  setGeometry(area);
  const int margin = fillWidth_ ? 24 : 16;
  const int width = std::max(0, area.width() - 2 * margin);
  int height = area.height() - 2 * margin;
  if (fillWidth_) {
    panel_->setFixedWidth(width);
    // As tall as the content wants, scrolled content included, within the window.
    int wanted = panel_->sizeHint().height();
    // A scroll area's own size hint is bounded and may be far smaller than its content, so it is
    // swapped for the content's hint. With a panel hint of 400, a scroll hint of 300 and content
    // of 700, `wanted` becomes 804.
    if (const auto* scroll = qobject_cast<QScrollArea*>(area_->currentWidget()); scroll && scroll->widget())
      wanted += scroll->widget()->sizeHint().height() - scroll->sizeHint().height() + 4;
    // The panel is at least 260 high, but the window's limit wins: in a window 250 high the limit
    // is 202, and so is the panel.
    height = std::min(height, std::max(wanted, 260));
  }
  panel_->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

// The event is passed on to the base class and not consumed, so the window still handles its own
// resize.
bool DrillDownDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void DrillDownDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 110)); }

// Presses that the panel's widgets ignore arrive here too, hence the geometry test. The base class
// is not called, so the event stays accepted and does not reach the window underneath.
void DrillDownDialog::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

void DrillDownDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DrillDownDialog::closeEvent(QCloseEvent* event) {
  // Emitted while the dialog still exists and is still visible, so a receiver can read its title
  // or content.
  emit closed();
  QWidget::closeEvent(event);
  // The dialog underneath takes the keys (Escape) from here on.
  QTimer::singleShot(0, parentWidget(), [window = parentWidget()] {
    // Runs from the event loop, once close() has hidden this dialog; called directly, topOf()
    // would find this same dialog again. The window is captured instead of `this`, which may be
    // gone by then, and as the timer's context it cancels the call if it is destroyed first.
    if (DrillDownDialog* next = topOf(window)) next->setFocus();
  });
}
