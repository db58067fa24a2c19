/*
 * Builds one tab as a stack of three pages and fills it when its owner asks. showStatus picks the
 * page, showGroups sorts the messages into the list model and sets the header to match, and
 * showDetail replaces what the side pane holds. The tab does not keep the chosen source or
 * grouping itself: a user's choice goes out as a signal, and the owner is expected to answer with
 * showGroups.
 */
#include "app/ui/view/notification/notification_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_row_delegate.h"
#include "app/ui/view/notification/user_alert_card.h"

namespace {

QLabel* choiceLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setPixelSize(9);
  label->setFont(font);
  return label;
}

// Each entry carries its enum value as item data. Signals and lookups go by that value, so entries
// can be reordered or left out without shifting the meaning of an index.
QComboBox* choiceBox(const char* name, const QList<std::pair<QString, int>>& items) {
  auto* box = new QComboBox;
  box->setObjectName(QLatin1String(name));
  QFont font = box->font();
  font.setPixelSize(9);
  box->setFont(font);
  for (const auto& [text, value] : items) box->addItem(text, value);
  return box;
}

}  // namespace

// The widgets are made without a parent and get one when they join a layout, the stack or the
// scroll area. The model belongs to the list view, so list_ must stay declared before model_:
// members are initialised in the order of the class.
NotificationTab::NotificationTab(int type, const QSet<QString>* selection, QWidget* parent)
    : QWidget(parent),
      type_(type),
      status_(new QStackedWidget),
      message_(new QLabel),
      list_(new NotificationListView),
      model_(new NotificationListModel(list_)),
      detail_(new QScrollArea) {
  setObjectName(QStringLiteral("notificationTab%1").arg(type_));
  message_->setObjectName(QStringLiteral("notificationStatus%1").arg(type_));
  message_->setAlignment(Qt::AlignCenter);
  QFont messageFont = message_->font();
  messageFont.setPixelSize(14);
  message_->setFont(messageFont);
  message_->setWordWrap(true);

  auto* content = new QWidget;
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(4, 4, 4, 4);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  // buildHeader creates source_, groupChoice_ and total_, so it has to run before the connections
  // at the end of the constructor use the first two.
  leftLayout->addLayout(buildHeader());
  model_->setSelection(selection);
  list_->setModel(model_);
  list_->setItemDelegate(new NotificationRowDelegate(list_));
  leftLayout->addWidget(list_, 1);
  columns->addWidget(left, 1);

  detail_->setObjectName(QStringLiteral("notificationDetail%1").arg(type_));
  detail_->setWidgetResizable(true);
  detail_->setFrameShape(QFrame::StyledPanel);
  // Hidden until the owner shows it, so at first the list has the full width. Once visible, the
  // pane takes two parts of the width to the list's one.
  detail_->hide();
  columns->addWidget(detail_, 2);

  // The order of these three calls sets the page numbers that showStatus uses: 0 busy, 1 message,
  // 2 content.
  status_->addWidget(centredBusy());
  status_->addWidget(message_);
  status_->addWidget(content);
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(status_);

  // activated comes only from a choice by the user. The setCurrentIndex calls in showGroups do not
  // send it, so updating the boxes cannot start another round of grouping.
  connect(source_, &QComboBox::activated, this,
          [this](int i) { emit userTypeChosen(NotificationUserType(source_->itemData(i).toInt())); });
  connect(groupChoice_, &QComboBox::activated, this,
          [this](int i) { emit groupByChosen(NotificationGroupBy(groupChoice_->itemData(i).toInt())); });
}

QHBoxLayout* NotificationTab::buildHeader() {
  auto* row = new QHBoxLayout;
  source_ = choiceBox("notificationSource", {{QStringLiteral("USER"), int(NotificationUserType::user)},
                                             {QStringLiteral("ADMIN"), int(NotificationUserType::admin)}});
  row->addWidget(source_);
  // The separator, the label and the box share one holder, so showGroups can hide the grouping
  // with a single call.
  grouping_ = new QWidget;
  auto* groupingLayout = new QHBoxLayout(grouping_);
  groupingLayout->setContentsMargins(0, 0, 0, 0);
  groupingLayout->addWidget(choiceLabel(QStringLiteral("|")));
  groupingLayout->addWidget(choiceLabel(QStringLiteral("GROUP BY ")));
  QList<std::pair<QString, int>> groupings{{QStringLiteral("TIME"), int(NotificationGroupBy::time)},
                                           {QStringLiteral("ALERT TYPE"), int(NotificationGroupBy::alertType)}};
  // Only tab 1 offers the three device groupings. showGroups must therefore cope with a grouping
  // this box does not have.
  if (type_ == 1) {
    groupings.append({QStringLiteral("INTERFACE"), int(NotificationGroupBy::interface)});
    groupings.append({QStringLiteral("DEVICE NAME"), int(NotificationGroupBy::deviceName)});
    groupings.append({QStringLiteral("DEVICE TYPE"), int(NotificationGroupBy::deviceType)});
  }
  groupChoice_ = choiceBox("notificationGroupBy", groupings);
  groupingLayout->addWidget(groupChoice_);
  row->addWidget(grouping_);
  row->addStretch(1);
  total_ = choiceLabel(QString());
  total_->setObjectName(QStringLiteral("notificationTotal%1").arg(type_));
  row->addWidget(total_);
  return row;
}

QWidget* NotificationTab::centredBusy() {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  auto* bar = new QProgressBar;
  // An equal minimum and maximum of 0 turns the bar into Qt's busy indicator, which moves without
  // showing progress.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedSize(120, 6);
  layout->addWidget(bar, 0, Qt::AlignCenter);
  return holder;
}

// The empty and error states share the message page and differ only in text. The text is set
// before the page is switched to.
void NotificationTab::showStatus(const LoadStatus& status, const QString& emptyText) {
  switch (status.kind) {
    case LoadStatus::Kind::loading: status_->setCurrentIndex(0); break;
    case LoadStatus::Kind::empty:
      message_->setText(emptyText);
      status_->setCurrentIndex(1);
      break;
    case LoadStatus::Kind::error:
      message_->setText(status.message);
      status_->setCurrentIndex(1);
      break;
    case LoadStatus::Kind::success: status_->setCurrentIndex(2); break;
  }
}

void NotificationTab::showGroups(const QList<std::shared_ptr<AppRemoteMessageModel>>& messages,
                                 NotificationUserType userType, NotificationGroupBy groupBy,
                                 QHash<QString, bool>& collapsed, const GroupingClock& clock) {
  // The total counts the messages of the chosen source only: those whose alert_source_id text is
  // "8" for admin and "2" for user. With 5 messages of which 3 carry "2", the user source shows
  // "TOTAL : 3".
  const QString source = userType == NotificationUserType::admin ? QStringLiteral("8") : QStringLiteral("2");
  int total = 0;
  for (const auto& message : messages) {
    if (AppRemoteMessageModelBox::dataTextOf(*message, QLatin1String("alert_source_id")) == source) ++total;
  }
  total_->setText(QStringLiteral("TOTAL : %1").arg(total));
  // The same collapsed map goes to the grouping and to the model, so both work from one state of
  // open and closed groups.
  model_->setGroups(categorizeTimeNotifications(messages, userType, groupBy, collapsed, clock), collapsed);
  // New groups can put another message at the swiped row number, so the slide is undone instead of
  // passing to that message.
  list_->resetSwipe();
  source_->setCurrentIndex(source_->findData(int(userType)));
  // Only the user source can be grouped by choice; for admin the whole grouping part disappears.
  grouping_->setVisible(userType == NotificationUserType::user);
  // The Reports tab has no device groupings: it shows TIME while keeping the chosen grouping.
  const int shown = groupChoice_->findData(int(groupBy));
  // findData returns -1 for a value the box lacks, which would leave the box blank. Index 0, TIME,
  // is shown instead.
  groupChoice_->setCurrentIndex(shown >= 0 ? shown : 0);
}

// The scroll area takes ownership of the new widget and deletes the one it held, so a pointer from
// an earlier card() call is no longer valid afterwards. card_ is replaced in the same call and is
// null for an empty pane, so it does not point to the deleted card.
void NotificationTab::showDetail(UserAlertCard* card) {
  card_ = card;
  QWidget* shown = card;
  if (!shown) {
    shown = new QWidget;
    shown->setObjectName(QStringLiteral("emptyAlertCard"));
  }
  detail_->setWidget(shown);
}
