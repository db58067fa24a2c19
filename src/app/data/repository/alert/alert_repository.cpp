#include "app/data/repository/alert/alert_repository.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <algorithm>
#include <utility>
#include <exception>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/data/boxes/alert_attachment_model_box.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "boxstore/box.h"
#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/provider/alert/alert_service.h"
#include "app/data/repository/alert/alert_sync_progress.h"
#include "app/data/repository/alert/pending_inbox_writes.h"
#include "app/data/shared/my_preferences.h"
#include "app/core/controller/detached_task.h"
#include "boxstore/box_error.h"
#include "boxstore/box_store.h"
#include "reactive/container.h"

namespace {
Q_LOGGING_CATEGORY(lcAlerts, "veltrane.alerts")

using Alert = AlertRepository::Alert;
using Json = nlohmann::ordered_json;

http::QueryParameters query(std::initializer_list<std::pair<const char*, qint64>> entries) {
  http::QueryParameters out;
  for (const auto& [key, value] : entries) out.append({QLatin1String(key), QString::number(value)});
  return out;
}

// The inbox copy of a synchronised alert.
std::shared_ptr<AppRemoteMessageModel> inboxMessageOf(const UserAlertNotificationListModel& alert) {
  auto message = std::make_shared<AppRemoteMessageModel>();
  message->title = alert.alertText;
  message->body = alert.alertContent;
  message->messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  message->isViewed = !alert.isUnread;
  message->isFocused = false;
  message->data = {
      {"user_id", QString::number(alert.userId)},
      {"notification_type", QString::number(alert.notificationType)},
      {"alert_source_id", alert.alertSourceId},
      {"created_time", alert.alertTimeStamp},
      {"notification_id", QString::number(alert.notificationAlertId)},
      {"device_name", alert.deviceName},
      {"device_type_name", alert.datapointType},
      {"notification_type_name", alert.measurementNotificationTypeName},
      {"notification_type_id", alert.measurementNotificationTypeId},
      {"interface_name", alert.interfaceName},
  };
  return message;
}

using Message = std::shared_ptr<AppRemoteMessageModel>;

// The inbox copies of the alerts, made on a worker: thousands take longer than the event loop may
// wait. The list is made here and the worker fills its places: a large block that a worker
// allocated and this thread frees makes the allocator tidy the worker's many small freed blocks
// on this thread. The worker shares the alerts and the list with this frame only while it runs;
// the frame resumes on the calling thread and owns the list again.
QCoro::Task<QList<Message>> inboxMessagesOf(QList<Alert> alerts) {
  auto messages = std::make_shared<QList<Message>>(alerts.size());
  const QFuture<void> building = QtConcurrent::run([alerts, places = messages->data(), messages] {
    for (qsizetype i = 0; i < alerts.size(); ++i) places[i] = inboxMessageOf(*alerts.at(i));
  });
  co_await building;
  co_return std::move(*messages);
}

// The alert list of a synchronisation reply, or none for "sync" false; throws for a reply of
// another shape.
const Json* alertListOf(const Json& body) {
  constexpr const char* kReply = "user-alert-notification";
  json_fields::requireObject(body, kReply);
  const auto sync = body.find("sync");
  if (sync == body.end() || !sync->is_boolean())
    throw FormatError(QStringLiteral("%1: \"sync\" must be true or false").arg(QLatin1String(kReply)));
  if (!sync->get<bool>()) return nullptr;
  const auto data = body.find("data");
  if (data == body.end() || !data->is_array())
    throw FormatError(QStringLiteral("%1: \"data\" must be a list").arg(QLatin1String(kReply)));
  return &*data;
}

// Reads the list's elements [begin, end) into their places; why one could not be read, or none.
std::exception_ptr readAlerts(const Json& list, std::size_t begin, std::size_t end, Alert* places) {
  try {
    for (std::size_t i = begin; i < end; ++i)
      places[i] = std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(list[i]));
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// Gives the allocator's free memory back to the system, on a worker. The records of a
// synchronisation are built by workers, in the workers' own heaps, which the allocator keeps when
// they are freed: Sync after Sync the program kept the most it had held in each worker's heap.
QCoro::Task<> releaseFreeHeapAfterAlerts() {
#if defined(__GLIBC__)
  // The worker shares nothing with the caller. A named local, as g++ 12 needs for an awaited
  // future.
  const QFuture<void> trimming = QtConcurrent::run([] { malloc_trim(0); });
  co_await trimming;
#else
  co_return;
#endif
}

// The mark of a synchronisation under way, a file beside the inbox's box: written before its
// first box write and removed after its last, so that the next start sees what a kill or a
// refused write kept from finishing. It names the flow to run again.
constexpr const char* kSignInFlow = "signin";
constexpr const char* kSyncFlow = "sync";

QString syncMarkPath(const AppRemoteMessageModelBox& inbox) {
  return QDir(boxStore().folder()).filePath(inbox.boxName().toLower() + QLatin1String(".sync-pending"));
}

// Writes the mark through to the disk on a worker, which owns its copies of the path and the
// flow: on the disk before the first box write, so a power cut keeps the order too. Throws the
// store's error when the disk refuses it, before any box is touched.
QCoro::Task<> writeSyncMark(QString path, QByteArray flow) {
  const QFuture<QString> writing = QtConcurrent::run([path, flow] {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(flow) != flow.size() || !file.commit())
      return file.errorString();
    return QString();
  });
  const QString failure = co_await writing;
  if (!failure.isEmpty())
    throw boxstore::BoxError(QStringLiteral("Could not write the mark %1: %2.").arg(path, failure));
}

// Removes the mark on a worker, which owns its copy of the path. A mark that stays only costs
// the next start a synchronisation, so a failure is logged.
QCoro::Task<> clearSyncMark(QString path) {
  const QFuture<bool> removing = QtConcurrent::run([path] { return !QFile::exists(path) || QFile::remove(path); });
  if (!co_await removing) qCWarning(lcAlerts) << "The mark" << path << "could not be removed";
}

// The flow the mark names, read on a worker that owns its copy of the path; empty without one.
QCoro::Task<QByteArray> readSyncMark(QString path) {
  const QFuture<QByteArray> reading = QtConcurrent::run([path] {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(16) : QByteArray();
  });
  co_return co_await reading;
}

// Whether the boxes are out of step for the user: an alert the alert box holds that the inbox
// lacks, or an id the inbox holds twice. The inbox may hold more (read alerts leave the alert box,
// push messages come without one). Read on a worker that owns its snapshots of both boxes'
// values: it runs at every synchronisation, over thousands of records.
QCoro::Task<bool> boxesOutOfStep(const std::shared_ptr<AppRemoteMessageModelBox>& inbox,
                                 const std::shared_ptr<UserAlertNotificationModelBox>& box, qint64 userId) {
  if (!inbox->isOpen() || !box->isOpen()) co_return false;
  const QFuture<bool> checking =
      QtConcurrent::run([messages = inbox->box()->values(), alerts = box->box()->values(), userId] {
        const std::optional<QSet<qint64>> held = AppRemoteMessageModelBox::distinctIdsOf(messages, userId);
        if (!held) return true;
        return std::any_of(alerts.begin(), alerts.end(), [&held, userId](const boxstore::Value& value) {
          const Alert alert = value.as<UserAlertNotificationListModel>();
          return alert && alert->userId == userId && !held->contains(alert->notificationAlertId);
        });
      });
  co_return co_await checking;
}

// Whether the inbox holds a message of that notification id for the user.
bool inboxHolds(const AppRemoteMessageModelBox& inbox, qint64 userId, qint64 notificationId) {
  const QList<Message> messages = AppRemoteMessageModelBox::messagesOf(*inbox.box(), userId);
  return std::any_of(messages.begin(), messages.end(), [notificationId](const Message& message) {
    return AppRemoteMessageModelBox::notificationIdOf(*message) == notificationId;
  });
}

// The text of a failure, or empty for none. The user's message when it is one: its text is
// what() too.
QString textOf(const std::exception_ptr& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QStringLiteral("The alerts could not be synchronised.");
  }
}

QString pendingWritesFolder(const AppRemoteMessageModelBox& inbox) {
  return PendingInboxWrites::folderFor(boxStore().folder(), inbox.boxName());
}

// Keeps `write` from this call on, then at its turn at the gate applies it after the writes kept
// before it (what a quit left), and lets its file go; one that could not be kept is still applied
// at its turn. The frame holds the gate, the boxes and the write.
QCoro::Task<> writeAtTurn(std::shared_ptr<AlertSyncProgress> gate, std::shared_ptr<AppRemoteMessageModelBox> inbox,
                          std::shared_ptr<UserAlertNotificationModelBox> alerts, PendingInboxWrites::Write write) {
  const QString folder = pendingWritesFolder(*inbox);
  const QString kept = PendingInboxWrites::keep(folder, gate->arrive(), write);
  const AlertSyncProgress::Turn turn = co_await gate->enterToWrite();
  if (kept.isEmpty()) co_await PendingInboxWrites::apply(std::move(write), inbox, alerts);
  else co_await PendingInboxWrites::applyKept(folder, kept, inbox, alerts);
}

// Stores an alert fetched by id at its turn at the gate, only beside its inbox copy: one put in
// mid-Sync, or for a message a Sync has since dropped, left the alert box out of step. Nobody waits
// for it; the frame holds the boxes, the gate and the alert.
QCoro::Task<> storeFetchedAlert(std::shared_ptr<AlertSyncProgress> gate,
                                std::shared_ptr<AppRemoteMessageModelBox> inbox,
                                std::shared_ptr<UserAlertNotificationModelBox> box, Alert alert) {
  const AlertSyncProgress::Turn turn = co_await gate->enterToWrite();
  if (box->isOpen() && inbox->isOpen() && !box->box()->containsKey(idKey(alert->notificationAlertId)) &&
      inboxHolds(*inbox, alert->userId, alert->notificationAlertId))
    box->putData(alert);
}

}  // namespace

AlertRepository::AlertRepository(std::shared_ptr<AlertService> alertService,
                                 std::shared_ptr<AlertSyncProgress> syncProgress)
    : alertService(std::move(alertService)),
      alertAttachmentModelBox(reactive::Container::instance().find<AlertAttachmentModelBox>()),
      syncProgress(std::move(syncProgress)) {}

bool AlertRepository::isSignedIn() const {
  return myPreferences->getBool(QStringLiteral("host")) && myPreferences->getBool(QStringLiteral("login"));
}

QCoro::Task<> AlertRepository::getNotificationFromServer() {
  QPointer<AlertRepository> self(this);
  // This frame holds the gate and the inbox wrapper; the synchronisation holds what it touches.
  const auto gate = syncProgress;
  const auto inbox = appRemoteMessageModelBox;
  const AlertSyncProgress::Turn turn = co_await gate->enter();
  // The session may have ended while an earlier flow ran.
  if (!self || !isSignedIn()) co_return;
  // The synchronisation copies the alerts into the inbox as it stores them.
  const QList<Alert> alerts = co_await synchroniseAbove();
  if (alerts.isEmpty()) co_await inbox->updateCount();
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotificationList(bool fromCache) {
  if (fromCache && userAlertNotificationModelBox->isNotEmpty()) co_return userAlertNotificationModelBox->getList();
  co_return co_await getUserAlertNotificationListFromServer();
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotificationListFromServer() {
  QPointer<AlertRepository> self(this);
  // This frame holds the gate; the synchronisation holds what it touches.
  const auto gate = syncProgress;
  const AlertSyncProgress::Turn turn = co_await gate->enter();
  if (!self) co_return {};
  co_return co_await synchroniseAbove();
}

QCoro::Task<QList<Alert>> AlertRepository::synchroniseAbove() {
  QPointer<AlertRepository> self(this);
  const auto inbox = appRemoteMessageModelBox;
  const auto box = userAlertNotificationModelBox;
  // The user the flow began for, whatever the session becomes while it runs.
  const qint64 userId = myPreferences->getInt(QStringLiteral("user_id"));
  const qint64 lastId = box->getLastNotificationAlertId();
  // Boxes out of step (left so by two flows at once in an older version, or by a write that
  // reached one box only) are never mended by asking above the highest id: the alerts below it
  // that the inbox lacks would stay missing. A full download rewrites both.
  if (co_await boxesOutOfStep(inbox, box, userId)) {
    if (!self) co_return {};
    qCWarning(lcAlerts) << "The inbox and the alert box are out of step; every alert is downloaded again";
    QList<Alert> all = co_await fetchAlertsAbove(0);
    if (!self) co_return {};
    co_await rewriteUnderWay(all, userId);
    co_return all;
  }
  if (!self) co_return {};
  QList<Alert> alerts = co_await fetchAlertsAbove(lastId);
  // From here on this frame touches only the two wrappers it holds. The inbox is written first:
  // the next synchronisation asks above the alert box's highest id, so an alert the alert box
  // holds must already be in the inbox, whenever the process ends. The inbox skips the ids it
  // holds, so alerts asked for again are not copied twice.
  const QString mark = syncMarkPath(*inbox);
  if (!alerts.isEmpty()) {
    QList<Message> messages = co_await inboxMessagesOf(alerts);
    co_await writeSyncMark(mark, kSignInFlow);
    co_await inbox->addAllData(std::move(messages), userId);
    // On the disk before the alert box is written, so a power cut keeps the order too.
    co_await syncBoxToDisk(inbox->box());
  }
  co_await box->putAllData(alerts);
  // Every alert the server holds is in both boxes now, also when nothing was new: the mark of
  // one that did not finish before goes too.
  co_await clearSyncMark(mark);
  if (!alerts.isEmpty()) co_await releaseFreeHeapAfterAlerts();
  co_return alerts;
}

QCoro::Task<QList<Alert>> AlertRepository::downloadAllAlerts() { co_return co_await fetchAlertsAbove(0); }

QCoro::Task<> AlertRepository::replaceAllAlerts(QList<Alert> alerts) {
  QPointer<AlertRepository> self(this);
  // This frame holds the gate; the rewrite holds what it touches.
  const auto gate = syncProgress;
  const AlertSyncProgress::Turn turn = co_await gate->enter();
  if (!self) co_return;
  co_await rewriteUnderWay(std::move(alerts), myPreferences->getInt(QStringLiteral("user_id")));
}

QCoro::Task<bool> AlertRepository::syncAllAlerts() {
  QPointer<AlertRepository> self(this);
  // This frame holds the gate and the progress; the steps hold what they touch.
  const auto gate = syncProgress;
  AlertSyncProgress::Turn turn = gate->tryEnter();
  if (!turn) {
    // Refused only beside another flow, which screens show; a single write of a moment is waited for.
    if (gate->isBusy()) co_return false;
    turn = co_await gate->enter();
    if (!self) co_return false;
  }
  const qint64 userId = myPreferences->getInt(QStringLiteral("user_id"));
  // Under way from the press: every counter keeps its last whole figure until the refill.
  gate->begin();
  std::exception_ptr failure;
  try {
    QList<Alert> downloaded = co_await downloadAllAlerts();
    if (self) co_await rewriteBoxes(std::move(downloaded), userId);
  } catch (...) {
    failure = std::current_exception();
  }
  gate->end(textOf(failure));
  if (failure) std::rethrow_exception(failure);
  co_return true;
}

QCoro::Task<> AlertRepository::rewriteUnderWay(QList<Alert> alerts, qint64 userId) {
  // The rewrite holds what it touches, and this frame the progress it tells.
  const auto progress = syncProgress;
  progress->begin();
  std::exception_ptr failure;
  try {
    co_await rewriteBoxes(std::move(alerts), userId);
  } catch (...) {
    failure = std::current_exception();
  }
  progress->end(textOf(failure));
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> AlertRepository::rewriteBoxes(QList<Alert> alerts, qint64 userId) {
  const auto inbox = appRemoteMessageModelBox;
  const auto box = userAlertNotificationModelBox;
  QList<Message> messages = co_await inboxMessagesOf(alerts);
  // Only the two wrappers this frame holds are touched after each wait. The mark stays until the
  // alert box is filled: a Sync that ends early, by a kill or a refused write, is run again at
  // the next start.
  const QString mark = syncMarkPath(*inbox);
  co_await writeSyncMark(mark, kSyncFlow);
  // The alert box is emptied before the inbox and filled after it, so at no point does it hold an
  // id the inbox lacks: a process that ends in between leaves the next synchronisation to ask
  // from a lower id, and the inbox skips what it holds.
  std::exception_ptr failure;
  try {
    box->clearData();
    // Each step on the disk before the next box is written, so a power cut keeps the order too.
    co_await syncBoxToDisk(box->box());
    co_await inbox->clearData();
    co_await inbox->addAllData(std::move(messages), userId);
    co_await syncBoxToDisk(inbox->box());
    co_await box->putAllData(alerts);
  } catch (...) {
    failure = std::current_exception();
  }
  // The old records and the reply are freed by now; their workers' heaps would keep the room.
  if (!failure) {
    co_await clearSyncMark(mark);
    co_await releaseFreeHeapAfterAlerts();
    co_return;
  }
  // Both empty, as a failed synchronisation leaves them: never one box filled without the other.
  // On a full disk emptying may be refused too; then the inbox stays whole beside what the alert
  // box kept, and the failure told is the first one.
  try {
    box->clearData();
    co_await inbox->clearData();
  } catch (const std::exception& error) {
    qCWarning(lcAlerts) << "The alert boxes could not be emptied after a failed Sync:" << error.what();
  }
  std::rethrow_exception(failure);
}

QCoro::Task<> AlertRepository::finishUnfinishedSync() {
  QPointer<AlertRepository> self(this);
  // Taken within this call when nobody holds it, so a Sync pressed in the first moments after
  // start is refused rather than run beside the finishing. This frame holds the gate and the
  // boxes; the finishing checks itself before each step.
  const auto gate = syncProgress;
  const auto inbox = appRemoteMessageModelBox;
  const auto box = userAlertNotificationModelBox;
  const AlertSyncProgress::Turn turn = co_await gate->enter();
  if (self && isSignedIn()) co_await finishMarkedSync();
  // The writes a quit kept from their turn waited behind the flows that held the gate, the one
  // just finished among them.
  co_await PendingInboxWrites::applyKept(pendingWritesFolder(*inbox), std::nullopt, inbox, box);
}

QCoro::Task<> AlertRepository::finishMarkedSync() {
  QPointer<AlertRepository> self(this);
  // The caller holds the gate; this frame holds the progress, and the steps what they touch.
  const auto gate = syncProgress;
  const QByteArray flow = co_await readSyncMark(syncMarkPath(*appRemoteMessageModelBox));
  if (!self || flow.isEmpty()) co_return;
  qCInfo(lcAlerts) << "Finishing the alert synchronisation" << flow << "that did not finish";
  const qint64 userId = myPreferences->getInt(QStringLiteral("user_id"));
  const auto inbox = appRemoteMessageModelBox;
  gate->begin();
  QString failure;
  try {
    if (flow == kSyncFlow) {
      QList<Alert> downloaded = co_await downloadAllAlerts();
      if (self) co_await rewriteBoxes(std::move(downloaded), userId);
    } else {
      const QList<Alert> alerts = co_await synchroniseAbove();
      if (alerts.isEmpty()) co_await inbox->updateCount();
    }
  } catch (...) {
    failure = textOf(std::current_exception());
  }
  if (!failure.isEmpty()) qCWarning(lcAlerts) << "The unfinished alert synchronisation failed again:" << failure;
  gate->end(failure);
}

QCoro::Task<QList<Alert>> AlertRepository::fetchAlertsAbove(qint64 lastId) {
  const auto service = alertService;
  // Built apart from the co_await: g++ 12 cannot keep a braced list inside one.
  http::QueryParameters parameters =
      query({{"notification_alert_id", 0}, {"sync_notification_alert_id", lastId}, {"per_page", 10000}});
  http::Response response = co_await handled(service->getUserAlertNotificationListProvider(std::move(parameters)));
  auto answer = std::make_shared<const Json>(std::move(*response.data));
  const Json* list = alertListOf(*answer);
  if (!list) co_return {};
  // Thousands of alerts take longer to read than the event loop may wait: two workers read a half
  // each into their places of a list made here (see inboxMessagesOf), sharing the answer only to
  // read it. The frame resumes on the calling thread and shares nothing with the workers
  // afterwards. Every alert is read before any is given, so a reply that fails to read gives
  // nothing to store. The futures are named locals, as g++ 12 needs for an awaited future. Only
  // the workers hold the answer, so a worker frees it, not the event loop.
  const std::size_t count = list->size();
  const std::size_t half = count / 2;
  auto alerts = std::make_shared<QList<Alert>>(qsizetype(count));
  Alert* places = alerts->data();
  const QFuture<std::exception_ptr> reading =
      QtConcurrent::run([answer, list, places, alerts, half] { return readAlerts(*list, 0, half, places); });
  const QFuture<std::exception_ptr> readingRest =
      QtConcurrent::run([answer = std::move(answer), list, places, alerts, half, count] {
        return readAlerts(*list, half, count, places);
      });
  const std::exception_ptr failure = co_await reading;
  const std::exception_ptr failureOfRest = co_await readingRest;
  if (failure) std::rethrow_exception(failure);
  if (failureOfRest) std::rethrow_exception(failureOfRest);
  co_return std::move(*alerts);
}

QCoro::Task<QList<Alert>> AlertRepository::getUserAlertNotification(qint64 id) {
  QPointer<AlertRepository> self(this);
  const auto box = userAlertNotificationModelBox;
  QList<Alert> cached;
  for (const Alert& alert : box->getList())
    if (alert->notificationAlertId == id) cached.append(alert);
  if (!cached.isEmpty()) co_return cached;
  const auto service = alertService;
  const auto inbox = appRemoteMessageModelBox;
  const auto gate = syncProgress;
  http::QueryParameters parameters = query({{"notification_alert_id", id}});
  const http::Response response =
      co_await handled(service->getUserAlertNotificationSyncProvider(std::move(parameters)));
  if (!self) co_return {};
  constexpr const char* kReply = "user-alert-notification";
  const auto data = json_fields::requireObject(response.data, kReply).find("data");
  if (data == response.data->end() || !data->is_object())
    throw FormatError(QStringLiteral("%1: \"data\" must be an alert object").arg(QLatin1String(kReply)));
  auto alert = std::make_shared<UserAlertNotificationListModel>(UserAlertNotificationListModel::fromJson(*data));
  QList<Alert> one;
  one.append(alert);
  // Shown at once; the store waits its turn on its own, behind a Sync that may hold the gate long.
  startDetached(storeFetchedAlert(gate, inbox, box, alert));
  co_return one;
}

QCoro::Task<UserAlertNotificationSyncModel> AlertRepository::getUserAlertNotificationSync(qint64 id) {
  const auto service = alertService;
  http::QueryParameters parameters =
      query({{"notification_alert_id", 0}, {"sync_notification_alert_id", id}, {"per_page", 1000}});
  const http::Response response =
      co_await handled(service->getUserAlertNotificationSyncProvider(std::move(parameters)));
  co_return UserAlertNotificationSyncModel::fromJson(response.data);
}

QCoro::Task<UserAlertNotificationResponseModel> AlertRepository::updateUserAlertNotification(qint64 id, bool isDeleted,
                                                                                             bool isMultipleDelete,
                                                                                             QList<qint64> ids) {
  const auto service = alertService;
  const auto inbox = appRemoteMessageModelBox;
  const auto box = userAlertNotificationModelBox;
  const auto gate = syncProgress;
  const http::Response response =
      co_await handled(service->updateUserAlertNotificationProvider(id, isDeleted, isMultipleDelete, std::move(ids)));
  UserAlertNotificationResponseModel answer = UserAlertNotificationResponseModel::fromJson(response.data);
  if (!answer.status || id == 0) co_return answer;
  // A read alert goes too, so its next opening asks the server again; after any flow that
  // rewrites the boxes, which may have stored it again. Kept from now until it is done.
  co_await writeAtTurn(gate, inbox, box, PendingInboxWrites::Write::alertGone(id));
  co_return answer;
}

QCoro::Task<> AlertRepository::storeInboxMessage(std::shared_ptr<AppRemoteMessageModel> message) {
  return writeAtTurn(syncProgress, appRemoteMessageModelBox, userAlertNotificationModelBox,
                     PendingInboxWrites::Write::flags(message->messageId, message->isViewed, message->isFocused));
}

QCoro::Task<> AlertRepository::deleteInboxMessages(QStringList messageIds) {
  return writeAtTurn(syncProgress, appRemoteMessageModelBox, userAlertNotificationModelBox,
                     PendingInboxWrites::Write::deletion(std::move(messageIds)));
}

QCoro::Task<AlertAttachmentsModel> AlertRepository::getAlertAttachments(qint64 attachmentId) {
  // A copy: a task given the stored record itself would move it out of the box.
  if (const auto stored = alertAttachmentModelBox->getData(idKey(attachmentId))) co_return std::as_const(*stored);
  co_return co_await getAlertAttachmentsFromServer(attachmentId);
}

QCoro::Task<AlertAttachmentsModel> AlertRepository::getAlertAttachmentsFromServer(qint64 attachmentId) {
  QPointer<AlertRepository> self(this);
  const auto service = alertService;
  const auto box = alertAttachmentModelBox;
  const http::Response response = co_await handled(service->getAlertAttachmentProvider(attachmentId));
  AlertAttachmentsModel attachment = AlertAttachmentsModel::fromJson(response.data);
  // One without content stays unstored, so a later opening asks again.
  if (self && !attachment.attachment.isEmpty()) box->putData(std::make_shared<AlertAttachmentsModel>(attachment));
  co_return attachment;
}
