/*
 * Follows inbox messages on their way to the screen. The first tests sort messages into named
 * groups against a fixed clock, the next ones hand such groups to the list model and read its
 * rows, and the delegate test paints a pile row and measures the pixels. The map of collapsed
 * groups is shared by grouping and model: it decides both the order inside a group and whether it
 * becomes one pile row or several. The closing tests step an animation and repaint tabs many times
 * to see that icons and heap stay bounded.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <QDateTime>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QVariantAnimation>
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "app/data/model/fcm/app_remote_message_model.h"
#include "helpers/functions.h"
#include "app/ui/view/notification/notification_grouping.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_row_delegate.h"
#include "app/ui/view/notification/notification_sync_button.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "app/ui/widget/badged_tab_icon.h"
#include "grab_path.h"

namespace {

using Message = std::shared_ptr<AppRemoteMessageModel>;

// The message id is the notification id with an m before it, so 100 becomes m100 and the expected
// lists can be read against the input. Source and creation time are passed as texts, which lets a
// test hand in a time that can't be parsed.
Message groupingMessage(const QString& notificationId, const QString& source, const QString& created,
                        const QString& deviceType = QStringLiteral("Meter")) {
  auto m = std::make_shared<AppRemoteMessageModel>();
  m->messageId = QStringLiteral("m") + notificationId;
  m->data = {{QStringLiteral("notification_id"), notificationId},
             {QStringLiteral("alert_source_id"), source},
             {QStringLiteral("created_time"), created},
             {QStringLiteral("device_type_name"), deviceType},
             {QStringLiteral("notification_type"), QStringLiteral("1")}};
  return m;
}

// Now is 2024-05-02 10:00 on a device 60 minutes east of UTC; the user's zone is 240 east.
GroupingClock fixedClock(const QString& now = QStringLiteral("2024-05-02T10:00:00")) {
  // The text is parsed without a zone, and just its date and time go into a value with a fixed
  // offset of 3600 seconds, so the zone of the machine running the test has no effect.
  const QDateTime wall = QDateTime::fromString(now, Qt::ISODate);
  return {QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, 3600), 60, 240};
}

QStringList namesOf(const QList<NotificationGroup>& groups) {
  QStringList names;
  for (const auto& g : groups) names.append(g.name);
  return names;
}

QStringList idsOf(const NotificationGroup& group) {
  QStringList ids;
  for (const auto& m : group.messages) ids.append(m->messageId);
  return ids;
}

// A creation time moves back by 240 - 60 = 180 minutes before the dates are compared. 02:00 on May
// 2 becomes 23:00 on May 1, hence Yesterday when read on May 2; without the shift it would be
// Today. A T between date and time is accepted like a space, and a text that is no time falls into
// Older instead of failing.
TEST(NotificationGrouping, DayGroupsShiftTheServerTimeFromTheUsersZoneToTheDevices) {
  struct Case {
    const char* created;
    const char* now;
    const char* group;
  };
  // 23:30 in a zone 240 east, read on a device 60 east, is 20:30 of the same date.
  const Case cases[] = {
      {"2024-05-01 23:30:00", "2024-05-01T21:00:00", "Today"},
      {"2024-05-01 23:30:00", "2024-05-02T10:00:00", "Yesterday"},
      {"2024-05-02 02:00:00", "2024-05-01T23:30:00", "Today"},  // 23:00 the day before
      {"2024-05-02T02:00:00", "2024-05-02T10:00:00", "Yesterday"},
      {"2024-04-29 12:00:00", "2024-05-02T10:00:00", "Older"},
      {"not a time", "2024-05-02T10:00:00", "Older"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dayGroupOf(QString::fromLatin1(c.created), fixedClock(QString::fromLatin1(c.now))), c.group)
        << c.created << " at " << c.now;
}

TEST(NotificationGrouping, SourcesGroupsAndPileOrder) {
  // Newest first, as the expanded order shows later. The ids 9, 100 and 10 sort differently as
  // texts and as numbers, sources 8 and 3 test the filter, and the last two have an empty device
  // type.
  const QList<Message> inbox{
      groupingMessage("9", "2", "2024-05-02 12:00:00"),     groupingMessage("100", "2", "2024-05-02 11:00:00"),
      groupingMessage("10", "2", "2024-05-02 10:30:00"),    groupingMessage("7", "8", "2024-05-02 10:00:00"),
      groupingMessage("5", "3", "2024-05-02 09:00:00"),     groupingMessage("4", "2", "2024-04-20 09:00:00", ""),
      groupingMessage("3", "2", "2024-04-19 09:00:00", ""),
  };
  // Starts empty: the call adds the groups it meets as collapsed, which the check on Today below
  // confirms.
  QHash<QString, bool> collapsed;
  auto groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                            fixedClock());
  EXPECT_EQ(namesOf(groups), (QStringList{"Today", "Older"})) << "in the order of their newest message";
  // Compared as texts, 10 comes before 100 and 100 before 9. A numeric sort would give 9, 10, 100
  // and fail here.
  EXPECT_EQ(idsOf(groups[0]), (QStringList{"m10", "m100", "m9"})) << "collapsed: ids compared as texts";
  EXPECT_TRUE(collapsed.value("Today"));

  // An entry already in the map is respected, so setting it to false is how a group is expanded
  // for the following calls.
  collapsed["Today"] = false;
  groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                       fixedClock());
  EXPECT_EQ(idsOf(groups[0]), (QStringList{"m9", "m100", "m10"})) << "expanded: inbox order";

  groups = categorizeTimeNotifications(inbox, NotificationUserType::admin, NotificationGroupBy::time, collapsed,
                                       fixedClock());
  ASSERT_EQ(groups.size(), 1);
  EXPECT_EQ(idsOf(groups[0]), QStringList{"m7"}) << "admin shows source 8 only; source 3 shows under neither";

  groups = categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::deviceType, collapsed,
                                       fixedClock());
  EXPECT_EQ(namesOf(groups), (QStringList{"Meter", "Unknown"}));
  // Messages with an empty device type gather under Unknown. That name is new to the map, so the
  // group counts as collapsed and m3 comes before m4, although the inbox has them the other way
  // round.
  EXPECT_EQ(idsOf(groups[1]), (QStringList{"m3", "m4"}));
}

TEST(NotificationGrouping, PileOffsetsAndTheDataSourceLine) {
  // From position 1 on it is three per position up to 15, reached at 5 and kept for 6 and 40.
  // Position 0 doesn't follow that rule: it gives 15, not 0.
  const std::pair<int, int> offsets[] = {{0, 15}, {1, 3}, {2, 6}, {5, 15}, {6, 15}, {40, 15}};
  for (const auto& [position, offset] : offsets)
    EXPECT_EQ(NotificationListModel::pileOffset(position), offset) << position;
  // 0 gives no line at all and 1 gives WG; the other values tried, 2 and the larger 9, both read
  // API.
  const std::pair<qint64, const char*> sources[] = {
      {0, ""}, {1, "Data Source : WG"}, {2, "Data Source : API"}, {9, "Data Source : API"}};
  for (const auto& [serverId, text] : sources) EXPECT_EQ(UserAlertCard::dataSourceText(serverId), text) << serverId;
}

TEST(NotificationGrouping, ACollapsedGroupOfSeveralIsOnePileRowAndOfOneAPlainRow) {
  const QList<Message> inbox{groupingMessage("1", "2", "2024-05-02 12:00:00"),
                             groupingMessage("2", "2", "2024-05-02 11:00:00"),
                             groupingMessage("3", "2", "2024-04-01 11:00:00")};
  QHash<QString, bool> collapsed;
  NotificationListModel model;
  model.setGroups(categorizeTimeNotifications(inbox, NotificationUserType::user, NotificationGroupBy::time, collapsed,
                                              fixedClock()),
                  collapsed);
  using Kind = NotificationListModel::RowKind;
  // The four rows are the Today header, one pile for its two messages, the Older header and the
  // single message. A pile of one would look like a plain row, so none is made.
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.kindAt(1), Kind::pile);
  EXPECT_EQ(model.index(1).data(NotificationListModel::PileCountRole).toInt(), 2);
  EXPECT_EQ(model.kindAt(3), Kind::message);
  EXPECT_EQ(model.index(0).data().toString(), "Today");
}

// Messages built into fixed slots, so a message of a later list can sit at the address that a
// message of an earlier list had: what a delete and a Sync give when the allocator reuses memory.
class SlotMessages {
 public:
  // slot is an index into the three slots, so it must be 0, 1 or 2.
  struct Spec {
    int slot;
    const char* id;
    const char* title;
    const char* body;
  };
  // A slot still holding this id and title keeps its message; any other slot must be free.
  QList<Message> place(const std::vector<Spec>& specs) {
    QList<Message> list;
    for (const Spec& spec : specs) {
      Message held = live_[spec.slot].lock();
      // The body takes no part in this test: a spec with the same id and title but another body
      // would get the old message back, so a step that changes the text has to change the title
      // too.
      if (held && held->messageId == QLatin1String(spec.id) && held->title == QString::fromUtf8(spec.title)) {
        list.append(held);
        continue;
      }
      // The previous list is still held by the model while the new one is being built. A slot used
      // in one step must therefore be left out of the next before it can take another message.
      EXPECT_FALSE(held) << "slot " << spec.slot << " is still in use";
      // Placement new builds the message inside the slot, which is what lets a test choose its
      // address instead of leaving that to the allocator.
      auto* m = new (&slots_[spec.slot]) AppRemoteMessageModel;
      m->messageId = QString::fromLatin1(spec.id);
      m->title = QString::fromUtf8(spec.title);
      m->body = QString::fromUtf8(spec.body);
      m->data = {{QStringLiteral("notification_id"), m->messageId},
                 {QStringLiteral("alert_source_id"), QStringLiteral("2")}};
      // The memory belongs to slots_, so the deleter runs the destructor and frees nothing; the
      // default deleter would pass an address to delete that new never returned.
      Message placed(m, [](AppRemoteMessageModel* gone) { gone->~AppRemoteMessageModel(); });
      // Kept as a weak pointer: a shared one here would hold the message alive and the slot would
      // never come free.
      live_[spec.slot] = placed;
      list.append(placed);
    }
    return list;
  }

 private:
  // Raw bytes alone would be aligned for a byte; alignas makes the address valid for a message.
  struct alignas(AppRemoteMessageModel) Slot {
    std::byte bytes[sizeof(AppRemoteMessageModel)];
  };
  std::array<Slot, 3> slots_{};
  std::array<std::weak_ptr<AppRemoteMessageModel>, 3> live_;
};

// Two different messages at one address are what a cache keyed by pointer would confuse. Slot 0
// holds 1004, stays empty for a step, then holds 1001, so text remembered by address would still
// show the compressor's title.
TEST(NotificationListModel, ARowShowsItsOwnMessagesTextWhenANewListReusesAddresses) {
  struct Step {
    const char* what;
    std::vector<SlotMessages::Spec> messages;
  };
  // Each step replaces the list; a slot left out of a step is freed and may take a new message.
  const Step steps[] = {
      {"first load",
       {{0, "1004", "Compressor cycling too often", "42 starts in the last hour"},
        {1, "1001", "Door open", "Since 10:02"}}},
      {"1004 deleted", {{1, "1001", "Door open", "Since 10:02"}}},
      {"Sync: 1001 again, at 1004's old address",
       {{0, "1001", "Door open", "Since 10:02"}, {2, "1003", "Leak", "Room 4"}}},
      {"Sync: same id, new text, at 1001's first address",
       {{1, "1001", "Door closed", "At 10:40"}, {2, "1003", "Leak", "Room 4"}}},
      {"Sync: another alert at a freed address",
       {{0, "1002", "Filter <b>dirty</b>", "Pressure | 12 Pa"}, {1, "1001", "Door closed", "At 10:40"}}},
  };
  // Declared before the model so that it is destroyed after it: the model's messages live in these
  // slots and are destructed in place.
  SlotMessages placed;
  NotificationListModel model;
  // false means not collapsed, so each message gets a row of its own whose text can be read.
  QHash<QString, bool> expanded{{QStringLiteral("all"), false}};
  for (const Step& step : steps) {
    model.setGroups({NotificationGroup{QStringLiteral("all"), placed.place(step.messages)}}, expanded);
    // One more than the messages, for the group's header in row 0; that is why the loop starts at
    // 1 and takes the spec at row - 1.
    ASSERT_EQ(model.rowCount(), int(step.messages.size()) + 1) << step.what;
    for (int row = 1; row < model.rowCount(); ++row) {
      const SlotMessages::Spec& spec = step.messages[std::size_t(row - 1)];
      // The expected text runs through the same two helpers as the rows are held to, so markup and
      // special characters in a title don't need a second spelling here.
      EXPECT_EQ(model.index(row).data().toString(), replaceString(removeHtmlTags(QString::fromUtf8(spec.title))))
          << step.what << ", row " << row;
      EXPECT_EQ(model.index(row).data(NotificationListModel::BodyRole).toString(),
                replaceString(removeHtmlTags(QString::fromUtf8(spec.body))))
          << step.what << ", row " << row;
    }
  }
}

}  // namespace

// A pile's count badge holds every digit of four- and five-digit counts: its text is drawn whole,
// on the badge's own colour on both sides.
TEST(NotificationRowDelegate, APilesCountBadgeHoldsEveryDigit) {
  // The two counts lie on either side of the step from four digits to five, where a badge of fixed
  // width would begin to cut.
  for (const int count : {9998, 10000}) {
    QList<Message> messages;
    messages.reserve(count);
    for (int i = 0; i < count; ++i)
      messages.append(groupingMessage(QString::number(i), QStringLiteral("2"), QStringLiteral("2024-05-01 10:00:00")));
    NotificationListModel model;
    // Marked as collapsed, the whole group becomes one pile row beneath its header, however many
    // messages it has.
    model.setGroups({NotificationGroup{QStringLiteral("Older"), messages}}, {{QStringLiteral("Older"), true}});
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(model.isPile(1));
    NotificationListView list;
    list.setItemDelegate(new NotificationRowDelegate(&list));
    list.setModel(&model);
    list.resize(400, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QImage image(list.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The viewport is drawn at the image's origin, so rectangles from visualRect can be used as
    // pixel positions without shifting them.
    list.viewport()->render(&image);
    image.save(grabPath(QStringLiteral("pile_badge_%1").arg(count)));

    const ThemeData theme = NotificationRowDelegate::currentTheme(list);
    // Adds up the differences of the three channels and allows 60 in all, so that slightly blended
    // edge pixels still count as the colour.
    const auto near = [](QRgb p, const QColor& c) {
      return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) <= 60;
    };
    const QRect row = list.visualRect(model.index(1));
    // The bounds start crossed over. If no pixel of the text's colour is found, textRight stays at
    // -1 and the assertion below stops the test before a width is worked out.
    int textLeft = row.right(), textRight = -1;
    // Searches a strip 16 pixels high at the row's top right, up to 120 pixels in from its right
    // edge, to keep the row's other text out of the measurement.
    for (int y = row.top() + 3; y < row.top() + 19; ++y)
      for (int x = row.right() - 120; x <= row.right(); ++x)
        if (near(image.pixel(x, y), theme.inverseSurface))
          textLeft = std::min(textLeft, x), textRight = std::max(textRight, x);
    QFont font;
    font.setPixelSize(10);
    font.setWeight(QFont::Bold);
    const int advance = QFontMetrics(font).horizontalAdvance(QString::number(count));
    ASSERT_GE(textRight, 0) << count;
    // The advance includes the blank space beside the digits, so four fifths of it is enough: for
    // an advance of 30 pixels the drawn text must span at least 24.
    EXPECT_GE(textRight - textLeft + 1, advance * 4 / 5) << count << ": the digits are cut";
    const int middle = row.top() + 11;
    // Three pixels outside the outermost digits the badge's own colour must still show. Text
    // running up to or past the badge's edge fails here even if it is wide enough.
    EXPECT_TRUE(near(image.pixel(textLeft - 3, middle), theme.onInverseSurface)) << count;
    EXPECT_TRUE(near(image.pixel(textRight + 3, middle), theme.onInverseSurface)) << count;
  }
}

// The Sync button turns through a fixed set of icons: a new icon for each frame left an entry in
// the shared pixmap cache for each, and the heap grew with every Sync. The animation is stepped by
// hand, so no timer decides what is seen.
TEST(NotificationSyncButton, TurnsThroughTheSameFewIconsEverySync) {
  NotificationSyncButton button;
  auto* turning = button.findChild<QVariantAnimation*>();
  ASSERT_NE(turning, nullptr);
  // Steps one Sync in 5 ms strides over three durations and returns the distinct icons seen; the
  // set drops the repeats.
  const auto turnOnce = [&] {
    QSet<qint64> shown;
    button.setTurning(true);
    EXPECT_TRUE(button.isTurning());
    for (int ms = 0; ms < 3 * turning->duration(); ms += 5) {
      turning->setCurrentTime(ms);
      // Copies of a QIcon share a cache key while a newly built one gets its own, so counting keys
      // counts icons made, not just pictures that look different.
      shown.insert(button.icon().cacheKey());
    }
    button.setTurning(false);
    EXPECT_FALSE(button.isTurning());
    return shown;
  };
  const QSet<qint64> first = turnOnce();
  const QSet<qint64> second = turnOnce();
  // The lower bound rules out a button that doesn't turn, the upper one an icon for each step.
  // Equality with the second set then shows that the icons are kept from one Sync to the next.
  EXPECT_GT(first.size(), 8) << "the icon turns";
  EXPECT_LE(first.size(), 36);
  EXPECT_EQ(second, first) << "a second Sync shows the icons of the first";
}

// A tab's badge changes with every Sync. Each new badge left its picture in the shared pixmap cache
// once the tab bar painted it, and the heap grew with every Sync until that cache was full (10 MB).
// Painting the tabs through hundreds of counts leaves the heap where the first few left it.
TEST(BadgedTabIcon, ManyBadgeChangesLeaveTheHeapLevel) {
  QTabBar bar;
  bar.setIconSize(kBadgedTabIconSize);
  bar.addTab(QStringLiteral("Alerts"));
  bar.addTab(QStringLiteral("Reports"));
  bar.resize(bar.sizeHint());
  // Twice the bar's size with a pixel ratio of 2, so the tabs are painted as on a high-density
  // screen and still fill the canvas.
  QImage canvas(bar.size() * 2, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(2);
  // Setting an icon is not enough: the bar has to be rendered each time, since painting is what
  // could leave a picture in the cache.
  const auto showCounts = [&](int count) {
    bar.setTabIcon(0, badgedTabIcon(0xEBD1, count, Qt::black));
    bar.setTabIcon(1, badgedTabIcon(0xEBD1, count * 3, Qt::black));
    canvas.fill(Qt::transparent);
    bar.render(&canvas);
  };
  // A warm-up of 40 counts lets fonts, styles and other one-time allocations happen before the
  // heap is measured.
  for (int count = 1; count <= 40; ++count) showCounts(count);
  // uordblks is glibc's figure for the bytes now handed out by malloc, so memory that was freed
  // again doesn't count as growth.
  const auto before = qint64(mallinfo2().uordblks);
  for (int count = 41; count <= 440; ++count) showCounts(count);
  const auto grown = qint64(mallinfo2().uordblks) - before;
  // The 400 further counts set two icons each, 800 in all, so the limit of 524288 bytes leaves
  // about 655 for each: too little for a kept picture, with room for small variations.
  EXPECT_LT(grown, 512 * 1024) << "bytes the heap grew";
  // The painted tab shows the last badge: its counter's red is there.
  bool red = false;
  // The search ends at the first match, in both loops. It guards the heap check, which would also
  // pass if nothing were painted at all.
  for (int y = 0; y < canvas.height() && !red; ++y)
    for (int x = 0; x < canvas.width() && !red; ++x) {
      const QColor pixel = canvas.pixelColor(x, y);
      red = pixel.alpha() > 200 && pixel.red() > 150 && pixel.green() < 100;
    }
  EXPECT_TRUE(red);
}
