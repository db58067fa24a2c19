#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "app/ui/view/notification/notification_grouping.h"

class AppRemoteMessageModel;

// The rows of one notification tab: each group's header, then its messages one per row when
// expanded, or one pile row when collapsed with more than one message. The delegate paints
// them; the display role is the header's name or the message's cleaned title.
class NotificationListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using Message = std::shared_ptr<AppRemoteMessageModel>;
  enum class RowKind { header, message, pile };
  enum Role {
    KindRole = Qt::UserRole + 1,
    GroupRole,
    CollapsedRole,
    MessageIdRole,
    BodyRole,
    TimeRole,
    ViewedRole,
    SelectedRole,
    PileCountRole,
    ArrowRole,
    NotificationIdRole,
  };

  // The card offset of position p of a pile: 3 × p for p from 1 to 5, else 15.
  static int pileOffset(int position);

  explicit NotificationListModel(QObject* parent = nullptr);

  // `collapsedGroups` tells which groups show as piles.
  void setGroups(QList<NotificationGroup> groups, const QHash<QString, bool>& collapsedGroups);
  const QList<NotificationGroup>& groups() const { return groups_; }
  // Flags the delegate paints: the selection, the tab's selected notification id (its row gets
  // the arrow on wide screens).
  void setSelection(const QSet<QString>* selection) { selection_ = selection; }
  void setArrowId(qint64 notificationId, bool wide);
  // Repaints the rows of these messages (read, selected).
  void messagesChanged(const QSet<QString>& messageIds);
  void refreshAll();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  RowKind kindAt(int row) const { return rows_.at(row).kind; }
  const NotificationGroup& groupAt(int row) const { return groups_.at(rows_.at(row).group); }
  // The message of a message row; the top (last) message of a pile row.
  Message messageAt(int row) const;
  // Every message of the row's group.
  QList<Message> groupMessagesAt(int row) const;
  // A message role of a row's message or, in a pile, of the card at `position` (from 0 at the
  // bottom to the top card); -1 means the row's own message (the top card of a pile).
  QVariant cardData(int row, int position, int role) const;
  bool isPile(int row) const { return rows_.at(row).kind == RowKind::pile; }
  int rowOfMessage(const QString& messageId) const;

  // Cleaned texts, made once per message id while the list stays the same.
  struct Texts {
    QString title;
    QString body;
  };
  const Texts& textsOf(const AppRemoteMessageModel& message) const;

 private:
  struct Row {
    RowKind kind;
    int group;
    int index;  // message index in its group; -1 for header and pile rows
    bool collapsed;
  };

  QList<NotificationGroup> groups_;
  QList<Row> rows_;
  QHash<QString, int> rowOfId_;
  const QSet<QString>* selection_ = nullptr;
  qint64 arrowId_ = 0;
  bool wide_ = false;
  // By message id, not by object: a message of a new list may take a freed message's address.
  mutable QHash<QString, Texts> texts_;
};
