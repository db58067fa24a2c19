#pragma once

#include <QList>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

#include "app/core/repository/base_repository.h"
#include "app/data/model/alert/alert_attachments_model.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/alert/user_alert_notification_response_model.h"
#include "app/data/model/alert/user_alert_notification_sync_model.h"

class AlertAttachmentModelBox;
class AppRemoteMessageModel;
class AlertService;
class AlertSyncProgress;

// The signed-in user's alerts: synchronised from the server into the alert box and copied into
// the inbox, single alerts, and the read and delete requests.
class AlertRepository : public BaseRepository {
  Q_OBJECT
 public:
  using Alert = std::shared_ptr<UserAlertNotificationListModel>;

  // `syncProgress`: shared with the other repositories over the same boxes.
  AlertRepository(std::shared_ptr<AlertService> alertService, std::shared_ptr<AlertSyncProgress> syncProgress);

  // With a chosen server and a signed-in user once its turn at the gate comes: synchronises the
  // alerts and copies the new ones into the inbox. Otherwise does nothing.
  QCoro::Task<> getNotificationFromServer();
  // The stored alerts when fromCache and the user has some; else the synchronisation.
  QCoro::Task<QList<Alert>> getUserAlertNotificationList(bool fromCache);
  // At its turn at the gate: asks for the alerts above the user's highest stored id and stores
  // what comes: into the inbox first, then into the alert box, so the alert box never holds an
  // alert the inbox lacks. Boxes found out of step are rewritten from a full download instead.
  QCoro::Task<QList<Alert>> getUserAlertNotificationListFromServer();
  // Sync: every alert of the user downloaded, then both boxes emptied and refilled with them
  // (replaceAllAlerts), under way from the start. Refused, false and nothing done, while another
  // flow writes the boxes.
  QCoro::Task<bool> syncAllAlerts();
  // Every alert of the user from id 0, read whole; stores nothing, so a failure leaves the boxes.
  QCoro::Task<QList<Alert>> downloadAllAlerts();
  // At its turn at the gate: empties the inbox and the alert box (every user's) and fills both
  // with `alerts`, the alert box emptied first and filled last; when a record cannot be written
  // both are left empty. A Sync under way while it runs.
  QCoro::Task<> replaceAllAlerts(QList<Alert> alerts);
  // Takes the gate within the call when it is free (else waits its turn); then, with a chosen
  // server and a signed-in user, runs again the synchronisation that a kill or a
  // failure kept from finishing (the one that left its mark beside the inbox), the download and
  // replace of Sync or the synchronisation above. Otherwise does nothing. A failure is logged,
  // and told with the end of the Sync under way; the mark then stays for the next start. A Sync
  // under way from the moment the mark is found. Then, signed in or not, applies the inbox writes
  // that a quit kept from their turn (PendingInboxWrites).
  QCoro::Task<> finishUnfinishedSync();
  // The alert of that id: from the box when stored, else from the server, given as soon as it
  // comes; it is stored when its turn at the gate comes, later, if the inbox holds it then (the
  // alert box never holds an alert the inbox lacks).
  QCoro::Task<QList<Alert>> getUserAlertNotification(qint64 id);
  // Whether the server holds alerts above `id`.
  QCoro::Task<UserAlertNotificationSyncModel> getUserAlertNotificationSync(qint64 id);
  // Read (isDeleted false) or delete; a successful answer drops the alert from the box at its turn
  // at the gate, kept on the disk until then (PendingInboxWrites).
  QCoro::Task<UserAlertNotificationResponseModel> updateUserAlertNotification(qint64 id, bool isDeleted,
                                                                              bool isMultipleDelete, QList<qint64> ids);
  // Kept on the disk from the call (PendingInboxWrites), then at its turn at the gate: stores the
  // message's flags (viewed, focused) as they are at the call when the inbox still holds it. A
  // Sync meanwhile put its own copy in its place, which the old one would double.
  QCoro::Task<> storeInboxMessage(std::shared_ptr<AppRemoteMessageModel> message);
  // Kept on the disk from the call, then at its turn at the gate: removes the messages from the
  // inbox.
  QCoro::Task<> deleteInboxMessages(QStringList messageIds);
  // The attachment from the shared attachment box when stored, else from the server.
  QCoro::Task<AlertAttachmentsModel> getAlertAttachments(qint64 attachmentId);
  // Asks the server; an attachment with content is stored for every user of the server.
  QCoro::Task<AlertAttachmentsModel> getAlertAttachmentsFromServer(qint64 attachmentId);

  std::shared_ptr<AlertService> alertService;
  std::shared_ptr<AlertAttachmentModelBox> alertAttachmentModelBox;
  // The gate every flow that writes the inbox or the alert box goes through, one at a time; and
  // whether a Sync's rewrite of the boxes, or the finishing of an unfinished synchronisation, is
  // under way: the inbox may not hold every alert yet.
  std::shared_ptr<AlertSyncProgress> syncProgress;

 private:
  bool isSignedIn() const;
  // The alerts above `lastId` as the server gives them (none for "sync" false); stores nothing.
  QCoro::Task<QList<Alert>> fetchAlertsAbove(qint64 lastId);
  // The synchronisation above the user's highest id, or the full one of boxes found out of step;
  // the caller holds the gate.
  QCoro::Task<QList<Alert>> synchroniseAbove();
  // The synchronisation the mark beside the inbox names, run again, told as under way; the caller
  // holds the gate.
  QCoro::Task<> finishMarkedSync();
  // rewriteBoxes told as under way; the caller holds the gate.
  QCoro::Task<> rewriteUnderWay(QList<Alert> alerts, qint64 userId);
  QCoro::Task<> rewriteBoxes(QList<Alert> alerts, qint64 userId);
};
