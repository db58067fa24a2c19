#include "app/ui/widget/corner_button_area.h"

#include <QResizeEvent>
#include <QToolButton>

#include "app/ui/icons/icon_font.h"

QToolButton* CornerButtonArea::addCornerButton(const char* name, char32_t icon, const QString& tip, int top) {
  auto* button = new QToolButton(this);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setToolTip(tip);
  // The content below is any picture, light or dark: a white icon on a dark translucent disc
  // reads over all of them, in either theme.
  button->setIcon(IconFont::icon(icon, Qt::white));
  button->setStyleSheet(
      QStringLiteral("QToolButton { background: rgba(0, 0, 0, 150); border: none; border-radius: 16px; }"
                     "QToolButton:hover { background: rgba(0, 0, 0, 190); }"
                     "QToolButton:pressed { background: rgba(0, 0, 0, 220); }"));
  button->setIconSize(QSize(24, 24));
  button->setFixedSize(32, 32);
  button->setProperty("top", top);
  return button;
}

void CornerButtonArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (auto* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    button->move(isRightToLeft() ? 4 : width() - button->width() - 4, button->property("top").toInt());
    button->raise();
  }
}
