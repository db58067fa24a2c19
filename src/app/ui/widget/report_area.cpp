/*
 * Switches one stacked area between a busy indicator, a text and a content widget handed in by the
 * caller. showText() and showLoading() leave the content in the stack, merely hidden, while
 * showContent() replaces it. After a palette, language or locale change lookChanged() is emitted,
 * so that the owner can build the content anew with chartContextOf().
 */
#include "app/ui/widget/report_area.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QToolButton>

#include "app/ui/icons/icon_font.h"
#include "l10n/app_localizations.h"

ReportArea::ReportArea(QWidget* parent) : QStackedWidget(parent), loading_(new QWidget), label_(new QLabel) {
  setObjectName(QStringLiteral("reportArea"));
  auto* spinner = new QProgressBar(loading_);
  spinner->setObjectName(QStringLiteral("reportAreaLoading"));
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedWidth(120);
  auto* loadingLayout = new QHBoxLayout(loading_);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  label_->setObjectName(QStringLiteral("reportAreaText"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);  // server texts are never markup
  QFont font = label_->font();
  font.setPixelSize(14);
  label_->setFont(font);
  addWidget(loading_);
  addWidget(label_);
  setCurrentWidget(loading_);
}

void ReportArea::showLoading() { setCurrentWidget(loading_); }

void ReportArea::showText(const QString& text) {
  label_->setText(text);
  setCurrentWidget(label_);
}

void ReportArea::showNoRecords() { showText(noRecordsText()); }

void ReportArea::showContent(QWidget* content) {
  // The same widget handed in again is kept and just shown. A former one leaves the stack now but
  // is deleted from the event loop, so a call from one of its own slots can still return.
  if (content_ && content_ != content) {
    removeWidget(content_);
    content_->deleteLater();
  }
  content_ = content;
  if (!content) return showLoading();
  if (indexOf(content) < 0) addWidget(content);
  setCurrentWidget(content);
}

ChartContext ReportArea::chartContextOf(const QWidget* widget) {
  // Lightness runs from 0 to 255, so the darker half counts as a dark theme.
  const bool dark = widget->palette().color(QPalette::Window).lightness() < 128;
  return ChartContext::make(AppLocalizations(QLocale().name()).languageCode(), dark);
}

QString ReportArea::noRecordsText() { return AppLocalizations(QLocale().name()).noRecords(); }

QToolButton* ReportArea::actionButton(const char* name, char32_t icon, const QString& tip) {
  // Created without a parent: the caller owns it until a layout or another widget takes it.
  auto* button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setIconSize(QSize(24, 24));
  button->setIcon(IconFont::themedIcon(icon));
  button->setToolTip(tip);
  return button;
}

void ReportArea::changeEvent(QEvent* event) {
  QStackedWidget::changeEvent(event);
  // A chart draws in the theme and language it was built in.
  const auto type = event->type();
  // Queued, so that listeners replace widgets after the change event has been handled, not in the
  // middle of it.
  if (type == QEvent::PaletteChange || type == QEvent::LanguageChange || type == QEvent::LocaleChange)
    QMetaObject::invokeMethod(this, &ReportArea::lookChanged, Qt::QueuedConnection);
}
