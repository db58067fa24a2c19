/*
 * Builds the two centred labels of the welcome block and keeps their height and language current.
 * The constructor creates the labels without text, then calls setScreenHeight for the height and
 * retranslate for the words, so the same two methods serve the start and later changes. A language
 * change comes in through changeEvent and ends in retranslate.
 */
#include "app/ui/view/server/server_header.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"

ServerView::Header::Header(int screenHeight, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("serverHeader"));
  title_ = new QLabel;
  title_->setObjectName(QStringLiteral("headerTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(24);
  titleFont.setBold(true);
  title_->setFont(titleFont);
  subtitle_ = new QLabel;
  subtitle_->setObjectName(QStringLiteral("headerSubtitle"));
  QFont subtitleFont = subtitle_->font();
  subtitleFont.setPixelSize(15);
  subtitle_->setFont(subtitleFont);
  for (QLabel* label : {title_, subtitle_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
  }

  auto* layout = new QVBoxLayout(this);
  // Equal stretches above and below keep the pair in the vertical middle of the fixed height.
  layout->addStretch();
  layout->addWidget(title_);
  layout->addSpacing(8);
  layout->addWidget(subtitle_);
  layout->addStretch();
  setScreenHeight(screenHeight);
  retranslate();
}

void ServerView::Header::setScreenHeight(int screenHeight, bool keyboardOpen) {
  // A screen height of 800 gives 240, or 160 with the keyboard open.
  setFixedHeight(qRound(screenHeight * (keyboardOpen ? 0.20 : 0.30)));
}

QString ServerView::Header::title() const { return title_->text(); }
QString ServerView::Header::subtitle() const { return subtitle_->text(); }

void ServerView::Header::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void ServerView::Header::retranslate() {
  const AppLocalizations texts(QLocale().name());
  title_->setText(texts.welcomeToVeltrane());
  subtitle_->setText(texts.initialSetup());
}
