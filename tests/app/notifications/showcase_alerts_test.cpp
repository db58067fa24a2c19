#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "../push/push_fixture.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/ui/view/notification/user_alert_card.h"
#include "reactive/container.h"

namespace push {
namespace {

class ShowcaseAlerts : public PushTest {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    signIn();
  }
  // Scans the box, since the lookup is by the alert's own id field. Returns null when no alert has
  // that id, which the tests use to show absence.
  std::shared_ptr<const UserAlertNotificationListModel> stored(qint64 id) const {
    for (const auto& alert : alerts()->getIterable())
      if (alert->notificationAlertId == id) return alert;
    return nullptr;
  }
  static QStringList buttonTexts(QWidget* widget) {
    QStringList texts;
    // Trimmed, so that spaces around a caption do not break the comparison.
    for (auto* button : widget->findChildren<QAbstractButton*>()) texts << button->text().trimmed();
    return texts;
  }
};

// The demo program's report and ticket alerts arrive whole and show their actions; the plain
// stand-in keeps its four demo alerts.
TEST_F(ShowcaseAlerts, TheDemoProgramsReportAndTicketAlertsArriveWithTheirPayloads) {
  const auto repository = reactive::Container::instance().find<AlertRepository>();
  ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
  EXPECT_EQ(alerts()->getIterable().size(), 4);
  EXPECT_FALSE(stored(1005));

  // Both the alerts and the inbox are emptied, so the 6 below counts what the second fetch brings:
  // the four plain alerts and the two added ones.
  alerts()->clearData();
  run(inbox()->clearData());
  server().addShowcaseAlerts();
  ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
  EXPECT_EQ(alerts()->getIterable().size(), 6);

  const auto report = stored(1005);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->notificationType, 2);
  EXPECT_EQ(report->measurementNotificationTypeId, 7);
  // The size is asserted before element 0 is read, and the gauge pointer before it is followed;
  // either would otherwise end the whole run.
  ASSERT_EQ(report->chartData.size(), 1);
  EXPECT_EQ(report->chartData[0]->basicWidgetId, BasicWidgetId::chart16);
  ASSERT_TRUE(report->chartData[0]->gauge);
  EXPECT_EQ(report->chartData[0]->gauge->gaugeValue.toNumber(), 72.5);
  UserAlertCard reportCard(report, true);
  EXPECT_TRUE(buttonTexts(&reportCard).contains("View Report"));
  EXPECT_FALSE(buttonTexts(&reportCard).contains("Create Ticket"));

  const auto ticket = stored(1006);
  ASSERT_TRUE(ticket);
  EXPECT_TRUE(ticket->isTicket);
  ASSERT_EQ(ticket->chartData.size(), 1);
  EXPECT_EQ(ticket->chartData[0]->basicWidgetId, BasicWidgetId::chart9);
  EXPECT_EQ(ticket->chartData[0]->basicWidgetGroupId, BasicWidgetGroupId::group1);
  EXPECT_TRUE(ticket->chartData[0]->htmlGroup1.contains("Lockout"));
  UserAlertCard ticketCard(ticket, true);
  // The same kind of card offered no ticket button for the report alert, so the button depends on
  // the alert.
  EXPECT_TRUE(buttonTexts(&ticketCard).contains("Create Ticket"));
}

// The ticket alert's Create Ticket stands at the end of the action row: beside Close in the narrow
// sheet, alone at the end in the wide pane; mirrored on a right-to-left page.
TEST_F(ShowcaseAlerts, CreateTicketStandsAtTheEndOfTheActionRow) {
  const auto repository = reactive::Container::instance().find<AlertRepository>();
  server().addShowcaseAlerts();
  ASSERT_FALSE(run(repository->getNotificationFromServer()).otherError);
  const auto ticket = stored(1006);
  ASSERT_TRUE(ticket);
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    for (const bool wide : {false, true}) {
      const bool rtl = direction == Qt::RightToLeft;
      SCOPED_TRACE(std::string(wide ? "pane" : "sheet") + (rtl ? ", right to left" : ""));
      UserAlertCard card(ticket, wide);
      card.setLayoutDirection(direction);
      card.resize(760, 560);
      card.show();
      // Geometry is only meaningful once the card has been shown and laid out, hence the wait
      // before any position is read.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
      auto* create = card.findChild<QToolButton*>(QStringLiteral("alertCreateTicket"));
      auto* close = card.findChild<QToolButton*>(QStringLiteral("alertClose"));
      ASSERT_TRUE(create && create->isVisible());
      // Close exists only in the narrow sheet. In the wide pane it is not created at all, so close
      // is null there and must not be used.
      ASSERT_EQ(close != nullptr, !wide);
      // The row is taken to be inset by 12 pixels on each side. With no contents margins, a card
      // 760 wide has a row from x 12 to 747.
      const QRect row = card.contentsRect().adjusted(12, 0, -12, 0);
      // The distance of a button's outer side from the row's end edge.
      const auto fromEnd = [&](const QWidget* w) {
        // Positions are mapped to the card, because a button's own geometry is relative to its
        // parent. Left to right, a right edge at 747 gives 0; right to left, the left edge is
        // measured from 12 instead.
        const QRect r(w->mapTo(&card, QPoint(0, 0)), w->size());
        return rtl ? r.left() - row.left() : row.right() - r.right();
      };
      if (wide) {
        EXPECT_LE(fromEnd(create), 2);
      } else {
        EXPECT_LE(fromEnd(close), 2);
        // The allowance is the width of Close plus 12 pixels for the gap, so no third item would
        // fit between the two buttons unless it were very narrow.
        EXPECT_LE(fromEnd(create), close->width() + 12) << "beside Close, not in the middle";
      }
    }
  }
}

}  // namespace
}  // namespace push
