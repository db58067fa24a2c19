#include <nlohmann/json.hpp>

#include "../push/push_fixture.h"
#include "app/data/boxes/alert_attachment_model_box.h"
#include "app/data/boxes/load_full_notification_image_model_box.h"
#include "app/data/boxes/on_demand_user_notification_list_model_box.h"
#include "app/data/boxes/user_notification_model_box.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "boxstore/box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/repository/dashboard/dashboard_repository.h"
#include "app/data/shared/my_preferences.h"
#include "reactive/container.h"

namespace push {
namespace {

using Header = DashboardRepository::Header;

// Gives the tests short names for the repository and the four boxes, all looked up in the
// container on each call, so that every use reaches the registered instance.
class ReportData : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    // The container outlives a single test, so records left by an earlier one would answer from
    // the cache and upset the request counts.
    headers()->clearData();
    reports()->clearData();
    images()->clearData();
    attachments()->clearData();
    signIn();
  }
  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }
  std::shared_ptr<DashboardRepository> repository() const { return find<DashboardRepository>(); }
  std::shared_ptr<OnDemandUserNotificationListModelBox> headers() const {
    return find<OnDemandUserNotificationListModelBox>();
  }
  std::shared_ptr<UserNotificationModelBox> reports() const { return find<UserNotificationModelBox>(); }
  std::shared_ptr<LoadFullNotificationImageModelBox> images() const {
    return find<LoadFullNotificationImageModelBox>();
  }
  std::shared_ptr<AlertAttachmentModelBox> attachments() const { return find<AlertAttachmentModelBox>(); }
  size_t requests(const char* path) const { return server().requestsTo(path).size(); }
  void answerOnce(const char* method, const char* path, int status, const std::string& body) {
    // The fault applies to one request; the next call to the same path gets the server's normal
    // answer again, which several tests rely on.
    server().setFault(method, path, {.status = status, .body = body, .times = 1});
  }
  // A type 1 header of user 55, not of the signed-in kUser. It lies in the same box and under the
  // same type as the headers the tests reload, so it shows whether a query or a clear also filters
  // by user.
  static Header foreignHeader() {
    auto h = std::make_shared<OnDemandUserNotificationListModel>();
    h->notificationId = 900;
    h->typeId = QStringLiteral("1");
    h->userId = 55;
    return h;
  }
  static QList<qint64> ids(const QList<Header>& list) {
    QList<qint64> out;
    for (const auto& h : list) out.append(h->notificationId);
    return out;
  }
};

TEST_F(ReportData, HeadersComeFromTheBoxWhenCachedAndAReloadReplacesOnlyTheUsersTypeOnceRead) {
  headers()->putData(foreignHeader());
  // Type 1 arrives as {"data": [...]}, type 2 as a bare list.
  auto loaded = run(repository()->getOnDemandUserNotificationList(true, 1)).value.value();
  // The box holds only the foreign header at this point, so passing true still leads to the
  // server: cached headers of another user do not count as a cache hit.
  EXPECT_EQ(ids(loaded), (QList<qint64>{502, 501}));
  EXPECT_EQ(server().requestsTo("/on-demand-user-notification")[0].query, "type_id=1&per_page=1000");
  EXPECT_EQ(ids(run(repository()->getOnDemandUserNotificationList(true, 2)).value.value()), (QList<qint64>{511}));
  EXPECT_EQ(requests("/on-demand-user-notification"), 2u);
  EXPECT_EQ(ids(run(repository()->getOnDemandUserNotificationList(true, 1)).value.value()), (QList<qint64>{502, 501}));
  EXPECT_EQ(requests("/on-demand-user-notification"), 2u) << "the cache answers";
  // The box now holds three headers of type 1, but the foreign one is left out, which gives 2.
  // Likewise the highest id is 502 and not 900, and a type without headers gives 0.
  EXPECT_EQ(headers()->getCounts(1), 2);
  EXPECT_EQ(headers()->getLastNotificationId(1), 502);
  EXPECT_EQ(headers()->getLastNotificationId(3), 0);

  // A failed reload, and one that cannot be read, keep the cache of the type.
  answerOnce("GET", "/on-demand-user-notification", 500, R"({"message": "Server Error"})");
  EXPECT_TRUE(run(repository()->getOnDemandUserNotificationList(false, 1)).message);
  // This reply is valid JSON with status 200, but its type_id is a number where the header reader
  // demands text. Reading fails before the box is touched, so it surfaces as otherError and the
  // old headers remain.
  answerOnce("GET", "/on-demand-user-notification", 200, R"({"data": [{"notification_id": 1, "type_id": 1}]})");
  EXPECT_TRUE(run(repository()->getOnDemandUserNotificationList(false, 1)).otherError);
  EXPECT_EQ(ids(headers()->getList(1)), (QList<qint64>{502, 501}));

  // Another user's header is neither listed, counted nor cleared.
  run(repository()->getOnDemandUserNotificationList(false, 1));
  EXPECT_TRUE(headers()->box()->containsKey(idKey(900)));
  EXPECT_EQ(headers()->getCounts(1), 2);

  // The sync question carries the highest cached id.
  EXPECT_FALSE(run(repository()->getOnDemandUserNotificationSync(1, 502)).value.value().sync);
  EXPECT_TRUE(run(repository()->getOnDemandUserNotificationSync(1, 501)).value.value().sync);
  EXPECT_EQ(server().requestsTo("/on-demand-user-notification").back().query, "type_id=1&sync_notification_id=501");
}

TEST_F(ReportData, AReloadThatCannotBeWrittenKeepsTheTypesHeaders) {
  headers()->putData(foreignHeader());
  ASSERT_EQ(ids(run(repository()->getOnDemandUserNotificationList(false, 1)).value.value()), (QList<qint64>{502, 501}));
  const auto header = [](qint64 id) {
    auto h = std::make_shared<OnDemandUserNotificationListModel>();
    h->notificationId = id;
    h->typeId = QStringLiteral("1");
    h->userId = kUser;
    return h;
  };
  // The second header holds a chart nested past what the store writes.
  Header deep = header(504);
  boxstore::Value nested = qint64(1);
  for (int i = 0; i < boxstore::kMaxDepth; ++i) nested = boxstore::List{nested};
  deep->chartData.append(std::make_shared<DemoUsageModel>());
  deep->chartData.last()->valueField = nested;
  // The writable header 503 comes first on purpose of order: the replacement must be all or
  // nothing, so neither 503 may appear nor 502 and 501 vanish when the second header fails.
  EXPECT_ANY_THROW(headers()->replaceBoxData(1, {header(503), deep}));
  EXPECT_EQ(ids(headers()->getList(1)), (QList<qint64>{502, 501}));

  // With only writable headers the same call goes through: 502 and 501 are gone and 503 is the
  // whole list.
  headers()->replaceBoxData(1, {header(503)});
  EXPECT_EQ(ids(headers()->getList(1)), (QList<qint64>{503}));
  EXPECT_TRUE(headers()->box()->containsKey(idKey(900))) << "another user's header stays";
}

TEST_F(ReportData, TheHistoryCacheIsValidExactlyWhenTheCountsAgree) {
  // The headers must be loaded first, because the history cache is judged against the report count
  // stored in the header, here 2 for header 501.
  run(repository()->getOnDemandUserNotificationList(true, 1));
  server().clearRequests();
  const auto first = run(repository()->getUserNotificationList(true, 501)).value.value();
  ASSERT_EQ(first.size(), 2);
  EXPECT_EQ(server().requestsTo("/user-notification")[0].query, "user_notification_id=0&notification_id=501");
  // The server's list comes lowest id first, so the newest report is at index 1; the same list
  // read from the box has it at index 0.
  const qint64 newest = first[1]->userNotificationId;
  EXPECT_EQ(reports()->getLastUserNotificationId(501), newest);

  const auto cached = run(repository()->getUserNotificationList(true, 501)).value.value();
  EXPECT_EQ(requests("/user-notification"), 1u);
  EXPECT_EQ(cached[0]->userNotificationId, newest) << "highest first";

  // A delete drops the report, its image and one count: the cache stays valid.
  const auto answer = run(repository()->deleteUserNotification(newest, 501)).value.value();
  EXPECT_TRUE(answer.status);
  EXPECT_EQ(server().requestsTo("/user-notification").back().body,
            R"({"user_notification_id":)" + std::to_string(newest) + R"(,"is_deleted":1})");
  EXPECT_EQ(headers()->getCountUserNotifications(501), 1);
  // One report is left in the box and the header's count is 1 as well, so the list is served
  // without a request.
  EXPECT_EQ(run(repository()->getUserNotificationList(true, 501)).value.value().size(), 1);
  EXPECT_EQ(requests("/user-notification"), 2u);

  // A refused delete changes nothing; counts that disagree ask the server.
  const auto refused = run(repository()->deleteUserNotification(newest, 501)).value.value();
  EXPECT_FALSE(refused.status);
  EXPECT_EQ(refused.message, "Report not found.");
  EXPECT_EQ(headers()->getCountUserNotifications(501), 1);
  // The header says 1 but the box will hold 2 reports of header 501. With the refused delete as
  // the third request, the list read that follows is the fourth.
  auto extra = std::make_shared<UserNotificationModel>();
  extra->userNotificationId = 1;
  extra->notificationId = 501;
  extra->userId = kUser;
  reports()->putData(extra);
  run(repository()->getUserNotificationList(true, 501));
  EXPECT_EQ(requests("/user-notification"), 4u);
  // Header id 0 has no header: all the user's reports come from the server.
  EXPECT_EQ(run(repository()->getUserNotificationList(true, 0)).value.value().size(), 5);
}

TEST_F(ReportData, ReadingAStoredRecordLeavesItInTheBox) {
  // Every reading after the first comes from the box and must find the record whole.
  for (int reading = 1; reading <= 3; ++reading) {
    // The first round fetches and stores the records; the other two read them back. Comparing the
    // box with the answer in every round would expose a reader that empties the stored object
    // while handing out its contents.
    SCOPED_TRACE(reading);
    const auto image = run(repository()->getLoadFullNotificationImage(9001)).value.value();
    EXPECT_FALSE(image.image.isEmpty());
    EXPECT_FALSE(image.notificationName.isEmpty());
    ASSERT_TRUE(images()->getData(idKey(9001)));
    EXPECT_EQ(images()->getData(idKey(9001))->image, image.image);

    const auto attachment = run(find<AlertRepository>()->getAlertAttachments(7001)).value.value();
    EXPECT_FALSE(attachment.attachment.isEmpty());
    ASSERT_TRUE(attachments()->getData(idKey(7001)));
    EXPECT_EQ(attachments()->getData(idKey(7001))->attachment, attachment.attachment);
  }
  EXPECT_EQ(requests("/load-full-notification-image"), 1u);
}

TEST_F(ReportData, RefusalsAreNeverCached) {
  // A full image with status false, then one that is stored and read from the box.
  EXPECT_FALSE(run(repository()->getLoadFullNotificationImage(1)).value.value().status);
  EXPECT_FALSE(images()->isExist(idKey(1)));
  const auto image = run(repository()->getLoadFullNotificationImage(9001)).value.value();
  EXPECT_TRUE(image.status);
  EXPECT_FALSE(image.image.isEmpty());
  run(repository()->getLoadFullNotificationImage(9001));
  // One request for the refused id 1 and one for 9001; the second reading of 9001 adds none.
  EXPECT_EQ(requests("/load-full-notification-image"), 2u);

  // A refused fresh report stores nothing; a produced one is stored as a full image.
  answerOnce("GET", "/user-dashboard", 200, R"({"status": false, "user_notification_id": 0})");
  EXPECT_FALSE(run(repository()->getUserDashboard(8501)).value.value().status);
  // The refused reply carries id 0, so a careless store would have left a record under that key.
  EXPECT_FALSE(images()->isExist(idKey(0)));
  const auto fresh = run(repository()->getUserDashboard(8501)).value.value();
  EXPECT_TRUE(fresh.status);
  EXPECT_EQ(fresh.notificationId, 501);
  EXPECT_TRUE(images()->isExist(idKey(fresh.userNotificationId)));
  EXPECT_EQ(server().requestsTo("/user-dashboard").back().query, "notification_user_id=8501");

  // A report reply for another id (a refusal reads as 0) is not stored.
  const auto wrong = run(repository()->getUserNotification(4242));
  EXPECT_TRUE(wrong.otherError);
  EXPECT_EQ(reports()->box()->length(), 0);
  EXPECT_EQ(run(repository()->getUserNotification(9001)).value.value()->userNotificationId, 9001);
  run(repository()->getUserNotification(9001));
  // One request for 4242 and one for 9001. The repeated call for 9001 is answered from the box.
  EXPECT_EQ(requests("/user-notification"), 2u);

  // An attachment without content is not kept; one with content is, for every user.
  auto alerts = find<AlertRepository>();
  // The reply has an id and a type but no content. As nothing is stored, the next call must ask
  // again, and that time the normal answer arrives.
  answerOnce("GET", "/alert-attachments", 200, R"({"attachment_id": 7001, "attachment_type": 1})");
  EXPECT_TRUE(run(alerts->getAlertAttachments(7001)).value.value().attachment.isEmpty());
  EXPECT_FALSE(attachments()->isExist(idKey(7001)));
  const auto file = run(alerts->getAlertAttachments(7001)).value.value();
  // The content is base64 text, so it is decoded before its first four bytes are compared with the
  // start of the PNG signature. The hex escape ends at P, which is not a hex digit.
  EXPECT_EQ(QByteArray::fromBase64(file.attachment.toLatin1()).left(4), QByteArray("\x89PNG"));
  EXPECT_EQ(file.attachmentType, AlertAttachmentType::image);
  // Switching the user id shows that attachments are cached by attachment id alone: the count
  // stays at 2, the empty reply and the filled one.
  prefs()->preferences->setInt(QStringLiteral("user_id"), 55);
  run(alerts->getAlertAttachments(7001));
  EXPECT_EQ(server().requestsTo("/alert-attachments").size(), 2u);
  EXPECT_EQ(server().requestsTo("/alert-attachments")[0].query, "attachment_id=7001");
  EXPECT_EQ(run(alerts->getAlertAttachments(7002)).value.value().attachmentType, AlertAttachmentType::pdf);
}

TEST_F(ReportData, ARefreshedHeaderTakesTheNewReportAndItsCount) {
  run(repository()->getOnDemandUserNotificationList(true, 1));
  const auto fresh = run(repository()->getUserDashboard(8502)).value.value();
  // The report is copied into the header already in the box, so the header list must have been
  // loaded before. Nothing is fetched again for the header.
  headers()->updateLastData(fresh);
  const auto header = headers()->getData(idKey(502));
  EXPECT_EQ(header->countUserNotifications, 3);
  EXPECT_EQ(header->lastUserNotificationId, fresh.userNotificationId);
  EXPECT_EQ(header->lastNotificationTime, fresh.createdTime);
  // chart6: the header showed area values, the report brings people-capacity values.
  ASSERT_EQ(header->chartSampleData.size(), 1);
  // The points are replaced by the report's, not appended: one list remains, with the
  // people-capacity value as y.
  EXPECT_EQ(header->chartSampleData[0][0]->y, 48.0);
}

TEST_F(ReportData, UnauthorizedSignsTheUserOutAndKeepsTheCache) {
  run(repository()->getOnDemandUserNotificationList(true, 2));
  server().setFault("", "/on-demand-user-notification", {.unauthorized = true});
  EXPECT_EQ(run(repository()->getOnDemandUserNotificationList(false, 2)).message, QStringLiteral("Unauthorized"));
  EXPECT_FALSE(prefs()->preferences->containsKey(QStringLiteral("login")));
  // The box counts only the signed-in user's headers, so the user id has to be back in the
  // preferences before the surviving header of type 2 can be seen.
  prefs()->preferences->setInt(QStringLiteral("user_id"), kUser);
  EXPECT_EQ(headers()->getCounts(2), 1);
}

}  // namespace
}  // namespace push
