/*
 * Flattens the message groups into list rows and answers the delegate's questions about them.
 * setGroups builds the rows together with an index from message id to row, and the other methods
 * read these tables, so they change only inside a model reset. data() answers the row-level roles
 * itself and passes the rest to cardData, which can also address a single card within a pile.
 * Selection and arrow are flags beside the rows, so changing them needs a repaint but no rebuild.
 */
#include "app/ui/view/notification/notification_list_model.h"

#include "app/constants/app_global.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "helpers/date_to_time_ago.h"
#include "helpers/functions.h"

int NotificationListModel::pileOffset(int position) { return position >= 1 && position <= 5 ? 3 * position : 15; }

NotificationListModel::NotificationListModel(QObject* parent) : QAbstractListModel(parent) {}

// Rebuilds everything derived from the groups. A collapsed group of three followed by an expanded
// group of two gives header 0, pile 1, header 2 and messages 3 and 4. The cached texts go too,
// since a message may return under the same id with other content.
void NotificationListModel::setGroups(QList<NotificationGroup> groups, const QHash<QString, bool>& collapsedGroups) {
  beginResetModel();
  groups_ = std::move(groups);
  texts_.clear();
  rows_.clear();
  rowOfId_.clear();
  for (int g = 0; g < groups_.size(); ++g) {
    const NotificationGroup& group = groups_.at(g);
    // A group missing from the map counts as collapsed, in line with how the grouping enters new
    // names.
    const bool collapsed = collapsedGroups.value(group.name, true);
    rows_.append({RowKind::header, g, -1, collapsed});
    // A collapsed group of one message shows that message as a row, not as a pile.
    if (collapsed && group.messages.size() > 1) {
      // Every message of the pile points to the one pile row. The row is appended only afterwards,
      // so the current size is already its index.
      for (const Message& m : group.messages) rowOfId_.insert(m->messageId, int(rows_.size()));
      rows_.append({RowKind::pile, g, -1, true});
      continue;
    }
    for (int i = 0; i < group.messages.size(); ++i) {
      rowOfId_.insert(group.messages.at(i)->messageId, int(rows_.size()));
      rows_.append({RowKind::message, g, i, collapsed});
    }
  }
  endResetModel();
}

void NotificationListModel::setArrowId(qint64 notificationId, bool wide) {
  if (arrowId_ == notificationId && wide_ == wide) return;
  arrowId_ = notificationId;
  wide_ = wide;
  // The arrow may leave one row and appear on another, so all rows are repainted instead of
  // looking up both.
  refreshAll();
}

void NotificationListModel::messagesChanged(const QSet<QString>& messageIds) {
  for (const QString& id : messageIds) {
    // Ids that are not in this tab give -1 and are skipped; an id inside a pile repaints the whole
    // pile row.
    const int row = rowOfMessage(id);
    if (row >= 0) emit dataChanged(index(row), index(row));
  }
}

void NotificationListModel::refreshAll() {
  // An empty list has no first or last index to report, hence the check.
  if (!rows_.isEmpty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
}

int NotificationListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int NotificationListModel::rowOfMessage(const QString& messageId) const { return rowOfId_.value(messageId, -1); }

// The row must be in range. A pile row exists only for groups of more than one message, so last()
// always has something to return; a header gives null.
NotificationListModel::Message NotificationListModel::messageAt(int row) const {
  const Row& r = rows_.at(row);
  const NotificationGroup& group = groups_.at(r.group);
  if (r.kind == RowKind::message) return group.messages.at(r.index);
  if (r.kind == RowKind::pile) return group.messages.last();
  return nullptr;
}

QList<NotificationListModel::Message> NotificationListModel::groupMessagesAt(int row) const {
  return groups_.at(rows_.at(row).group).messages;
}

// Cleans the texts on first use and keeps them, because painting asks for them again and again.
// The reference points into the hash and may go stale with the next insert or clear, so copy what
// you need at once.
const NotificationListModel::Texts& NotificationListModel::textsOf(const AppRemoteMessageModel& message) const {
  auto found = texts_.find(message.messageId);
  if (found == texts_.end())
    found = texts_.insert(message.messageId,
                          {replaceString(removeHtmlTags(message.title)), replaceString(removeHtmlTags(message.body))});
  return *found;
}

QVariant NotificationListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& r = rows_.at(index.row());
  const NotificationGroup& group = groups_.at(r.group);
  if (role == KindRole) return int(r.kind);
  if (role == GroupRole) return group.name;
  if (role == CollapsedRole) return r.collapsed;
  // Headers stop here because they have no message for the remaining roles to read.
  if (r.kind == RowKind::header) return role == Qt::DisplayRole ? QVariant(group.name) : QVariant();
  if (role == PileCountRole) return r.kind == RowKind::pile ? int(group.messages.size()) : 1;
  return cardData(index.row(), -1, role);
}

QVariant NotificationListModel::cardData(int row, int position, int role) const {
  if (row < 0 || row >= rows_.size() || rows_.at(row).kind == RowKind::header) return {};
  const Row& r = rows_.at(row);
  const auto& messages = groups_.at(r.group).messages;
  // A position outside the pile, such as -1, falls back to the row's own message, which for a pile
  // is the top card.
  const Message message =
      r.kind == RowKind::pile && position >= 0 && position < messages.size() ? messages.at(position) : messageAt(row);
  switch (role) {
    case Qt::DisplayRole: return textsOf(*message).title;
    case BodyRole: return textsOf(*message).body;
    case TimeRole:
      // Worked out anew on each request, unlike the cached texts, because the age of a message
      // grows while the list stays the same.
      return DatetoTimeAgo::calculateTime(AppRemoteMessageModelBox::dataTextOf(*message, QLatin1String("created_time")),
                                          int(gUserTimezone));
    case MessageIdRole: return message->messageId;
    case NotificationIdRole: return AppRemoteMessageModelBox::notificationIdOf(*message);
    case ViewedRole: return message->isViewed;
    // The set belongs to the caller and is only read here. Changing it sends no signal, so
    // messagesChanged or refreshAll must follow for the rows to repaint.
    case SelectedRole: return selection_ && selection_->contains(message->messageId);
    // An arrow id of 0 means that no message is chosen, so it never matches a row.
    case ArrowRole: return wide_ && arrowId_ != 0 && AppRemoteMessageModelBox::notificationIdOf(*message) == arrowId_;
    default: return {};
  }
}
