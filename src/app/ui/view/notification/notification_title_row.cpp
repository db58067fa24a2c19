/*
 * Lays out the title with the selection controls behind a stretch and switches those controls on
 * and off together. The title is empty until retranslate runs, and the controls are not hidden
 * until showSelection(0) is called, so the owner has to call both after creating the row.
 */
#include "app/ui/view/notification/notification_title_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include "app/ui/view/notification/notification_delete_badge.h"
#include "l10n/app_localizations.h"

NotificationTitleRow::NotificationTitleRow(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel),
      selectAllLabel_(new QLabel(QStringLiteral("Select All"))),
      selectAllBox_(new QCheckBox),
      deleteBadge_(new NotificationDeleteBadge) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  title_->setObjectName(QStringLiteral("notificationTitle"));
  QFont titleFont = title_->font();
  titleFont.setPixelSize(20);
  title_->setFont(titleFont);
  layout->addWidget(title_);
  layout->addStretch(1);
  selectAllLabel_->setObjectName(QStringLiteral("notificationSelectAllText"));
  QFont small = selectAllLabel_->font();
  small.setPixelSize(12);
  selectAllLabel_->setFont(small);
  selectAllBox_->setObjectName(QStringLiteral("notificationSelectAll"));
  layout->addWidget(selectAllLabel_);
  layout->addWidget(selectAllBox_);
  layout->addWidget(deleteBadge_);
}

// A count of 0 hides the label, the box and the badge in one go. The tick of the box is not
// touched here; whoever changes the selection sets it.
void NotificationTitleRow::showSelection(int count) {
  const bool selecting = count > 0;
  selectAllLabel_->setVisible(selecting);
  selectAllBox_->setVisible(selecting);
  deleteBadge_->setVisible(selecting);
  deleteBadge_->setCount(count);
}

void NotificationTitleRow::retranslate(const QPalette& page) {
  // The texts are looked up anew for the default locale on each call, so calling this again after
  // a change of language is enough to update the title.
  title_->setText(AppLocalizations(QLocale().name()).notifications());
  // The style draws a box's frame from the window colour, which vanishes on a dark bar: frame it
  // in the text colour instead, after every change of theme.
  QPalette box = selectAllBox_->palette();
  // The roles are crossed on purpose: the Window role gets the page's text colour for the frame,
  // while Base gets the page's window colour, so the inside of the box blends with the page.
  box.setColor(QPalette::Window, page.color(QPalette::WindowText));
  box.setColor(QPalette::Base, page.color(QPalette::Window));
  box.setColor(QPalette::Text, page.color(QPalette::WindowText));
  selectAllBox_->setPalette(box);
}
