/*
 * Builds the labels, link buttons and sync icon that cards are put together from. The widgets are
 * created without a parent, so the caller owns them until a layout or another widget takes them.
 */
#include "app/ui/widget/report_card_parts.h"

#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolButton>

#include "app/ui/icons/icon_font.h"
#include "app/ui/widget/report_picture.h"
#include "l10n/app_localizations.h"

QLabel* reportCardText(const QString& text, int pixelSize, bool bold, Qt::Alignment alignment) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  QFont font = label->font();
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

QLabel* reportCardFailedPicture(const QString& refusal) {
  const QString why = ReportPicture::refusalText(refusal);
  const QString failed = AppLocalizations(QLocale().name()).failed();
  // The reason goes on a second line; without one the label holds just the failure word, with no
  // empty line after it.
  QLabel* label = reportCardText(why.isEmpty() ? failed : failed + u'\n' + why, 0, false, Qt::AlignCenter);
  label->setWordWrap(true);
  label->setContentsMargins(8, 0, 8, 0);
  return label;
}

namespace {
constexpr char32_t kReportSyncIcon = 0xE627;
}

QIcon reportSyncIcon(bool withDot, const QColor& dot) {
  QPixmap icon = IconFont::themedIcon(kReportSyncIcon).pixmap(24, 24);
  // The painter ends with this block, before the pixmap is copied into the icon.
  if (withDot) {
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    // Coordinates are logical: 48 device pixels at a ratio of 2 are 24, so the centre is at 19 and
    // the dot spans 14 to 24, touching the right and top edges.
    painter.drawEllipse(QPointF(icon.width() / icon.devicePixelRatio() - 5, 5), 5, 5);
  }
  return QIcon(icon);
}

QToolButton* reportCardLink(const char* name, char32_t icon, const QString& text, const QString& tip) {
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIcon(IconFont::themedIcon(icon));
  button->setIconSize(QSize(20, 20));
  button->setText(text);
  button->setToolTip(tip);
  QFont font = button->font();
  font.setPixelSize(12);
  button->setFont(font);
  return button;
}
