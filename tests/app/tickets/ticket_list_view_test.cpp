#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/data/provider/tickets/ticket_service.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "app/ui/icons/device_type_icons.h"
#include "app/ui/icons/icon_font.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/view/tickets/ticket_list_view.h"
#include "grab_path.h"
#include "log_capture.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "task_outcome.h"
#include "ui/bottom_sheet.h"
#include "ui/lazy_item_grid.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;

// A ticket as the server writes it, with `change` applied.
Json ticketJson(qint64 id, const std::function<void(Json&)>& change = {}) {
  // The creation date can't be parsed, so the card shows it unchanged and its line can be compared
  // exactly, whatever the clock or locale.
  Json t{{"record_id", id},
         {"ticket_status_id", 1},
         {"ticket_status", "Open"},
         {"action_count", "1"},
         {"last_action_name", "Inspection"},
         {"subject", "Pump leaks"},
         {"ticket_purpose", "Repair"},
         {"ticket_priority", "High"},
         {"description", "Water on the floor"},
         {"device_type_id", 10},
         {"device_type", "Camera"},
         {"device_name", "Camera P-2"},
         {"workflow_name", "Standard"},
         {"assigned_user", "Dana"},
         {"contract_name", "C"},
         {"creation_from", "App"},
         {"creation_date", "not a date"},
         {"time_since_creation", "x"}};
  // Runs last, so it can replace or erase any default field. The check is needed because calling
  // an empty std::function throws.
  if (change) change(t);
  return t;
}

// Fixture that signs in, puts a navigator over stack_ into the container and turns the rights on,
// so a test only has to switch off what it wants to see missing.
class TicketListScreen : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    navigator_ = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack_));
    setRights(true);
  }
  void TearDown() override {
    stack_.hide();
    reactive::Container::instance().remove<reactive::Navigator>(true);
    // Locale and rights outlive the test, so they are put back here, which also happens when an
    // ASSERT ends a test early.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setRights(false);
    IntegrationTest::TearDown();
  }
  // Sets the seven global rights flags together. Tests that change them do so before they build a
  // page, so that its cards and buttons are made under the new rights.
  static void setRights(bool on) {
    gUserAddNew = gUserEdit = gUserAction = gUserTicketGallery = gUserCloseTicket = gUserCancelTicket =
        gUserHistoryView = on;
  }
  static void answerList(const Json& tickets) {
    standin::Fault fault;
    fault.status = 200;
    fault.body = tickets.dump();
    fault.times = 1;
    server().setFault("GET", "/ticket/list", fault);
  }
  // Pushes a new list page, sizes and shows the window and returns once both controllers have left
  // loading. A failed load ends the wait too, so tests check the number of cards themselves.
  TicketListPage* showPage(int width = 1000, int height = 800) {
    auto* page = new TicketListPage;
    navigator_->push(page);
    stack_.resize(width, height);
    stack_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&stack_));
    const auto list = reactive::Container::instance().find<TicketListController>();
    const auto statuses = reactive::Container::instance().find<TicketStatusController>();
    // Either request may finish first, so both states are checked together.
    EXPECT_TRUE(waitUntil([&] {
      return list->state().status != TicketPageState::Status::loading &&
             statuses->state().status != TicketPageState::Status::loading;
    }));
    QCoreApplication::processEvents();
    return page;
  }
  // Returns only the cards that exist now, those in or near view. After scrolling, a position in
  // this list is no longer the ticket's place; card->index() tells that.
  static QList<MyCard*> cards(TicketListPage* page) {
    QList<MyCard*> result;
    for (QWidget* item : page->view()->grid()->items()) result.append(static_cast<MyCard*>(item));
    return result;
  }
  static QString line(MyCard* card, const char* name) {
    auto* label = card->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
  }
  // Lists each menu entry as "shown text=value". The text is translated while the value stays
  // fixed, as in "Ticket schließen=Close Ticket". A card without a menu button gives an empty
  // list.
  static QStringList menuValues(MyCard* card) {
    QStringList values;
    if (!card->menuButton()) return values;
    for (QAction* action : card->findChild<QMenu*>(QStringLiteral("ticketMenu"))->actions())
      values.append(action->text() + QLatin1Char('=') + action->data().toString());
    return values;
  }

  QStackedWidget stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
};

TEST_F(TicketListScreen, ColumnsFollowTheWindowWidth) {
  // Widths are compared as real numbers and a band includes its upper edge: 800 gives 1 column,
  // and 800.5 already gives 2.
  const std::pair<double, int> cases[] = {{800, 1},  {800.5, 2}, {801, 2},  {1200, 2}, {1201, 3},
                                          {1601, 4}, {2000, 4},  {2001, 5}, {3000, 5}};
  for (const auto& [width, columns] : cases) EXPECT_EQ(TicketListView::columnsFor(width), columns) << width;

  auto* page = showPage(801);
  EXPECT_EQ(page->view()->grid()->columns(), 2);
  // Neighbouring steps differ in their column count, from 2 to 1, 3, 4 and 5, so a resize the grid
  // missed can't pass by chance.
  for (const auto& [width, columns] : {std::pair{800, 1}, std::pair{1201, 3}, std::pair{1601, 4}, std::pair{2001, 5}}) {
    stack_.resize(width, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->view()->grid()->columns(), columns) << width;
  }
  // Cards of a row share the width equally and start at the same height.
  const auto shown = cards(page);
  // The window is now 2001 wide, which means 5 columns, so cards 0 to 4 make up the first row.
  ASSERT_GE(shown.size(), 5);
  for (MyCard* card : shown.mid(0, 5)) EXPECT_EQ(card->height(), card->sizeHint().height()) << "never squeezed";
  EXPECT_EQ(shown[0]->y(), shown[4]->y());
  EXPECT_NEAR(shown[0]->width(), shown[4]->width(), 1);
  EXPECT_GT(shown[1]->x(), shown[0]->x());
  stack_.grab().save(grabPath(QStringLiteral("ticket_list_2001")));

  // A theme change redraws the cards in the new colours.
  const QPointer<MyCard> before(shown[0]);
  // The QPointer above turns null when its card is destroyed, which tells a new card from a
  // repainted one.
  QPalette dark = stack_.palette();
  dark.setColor(QPalette::WindowText, Qt::yellow);
  stack_.setPalette(dark);
  QCoreApplication::processEvents();
  // processEvents may leave objects released with deleteLater alive, so their deletion is sent by
  // hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(before.isNull());
  EXPECT_EQ(cards(page).size(), shown.size());
}

TEST_F(TicketListScreen, OnlyRowsInViewHaveCardsAsTheListScrolls) {
  Json tickets = Json::array();
  // Ids start at 1 and places at 0, so the ticket at place i has id i + 1: place 299 holds ticket
  // 300.
  for (qint64 id = 1; id <= 300; ++id) tickets.push_back(ticketJson(id));
  answerList(tickets);
  auto* page = showPage(1000, 800);
  ui::LazyItemGrid* grid = page->view()->grid();
  const auto list = reactive::Container::instance().find<TicketListController>();
  ASSERT_EQ(grid->count(), 300);
  // Every made card shows the ticket of its place; the view's rows are all made.
  const auto check = [&](const char* where) {
    const auto made = cards(page);
    // A loose bound, as the number of cards made depends on their height; it only has to stay far
    // below the 300 tickets.
    EXPECT_LT(made.size(), 40) << where;
    for (MyCard* card : made)
      EXPECT_EQ(card->recordId(), list->filteredTicketList().at(card->index())->recordId) << where;
    // At the end the list leaves room for the floating button under its last row.
    const bool atEnd = grid->verticalScrollBar()->value() == grid->verticalScrollBar()->maximum();
    const QRect view = grid->viewport()->rect().adjusted(0, 0, 0, atEnd ? -grid->bottomRoom() : 0);
    // A point may fall in the 2 pixels between rows: the one 3 below is then in the next row.
    for (QPoint corner : {view.topLeft(), view.topRight(), view.bottomLeft(), view.bottomRight(),
                          QPoint(view.width() / 4, view.height() / 2)})
      EXPECT_TRUE(grid->viewport()->childAt(corner) || grid->viewport()->childAt(corner + QPoint(0, 3)))
          << where << " " << corner.x() << "," << corner.y();
  };
  check("top");
  EXPECT_NE(grid->itemAt(0), nullptr);

  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  check("end");
  // itemAt gives null for a place whose card isn't made, even though the ticket is still in the
  // list.
  EXPECT_EQ(grid->itemAt(0), nullptr) << "left the view";
  auto* last = static_cast<MyCard*>(grid->itemAt(299));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->recordId(), 300);
  EXPECT_LE(last->geometry().bottom(), grid->viewport()->height());
  stack_.grab().save(grabPath(QStringLiteral("ticket_list_end")));

  // A refreshed ticket makes only its own card again.
  const QPointer<MyCard> neighbour(static_cast<MyCard*>(grid->itemAt(299)));
  const QPointer<MyCard> old(static_cast<MyCard*>(grid->itemAt(298)));
  // The change goes into a copy. The lists share their ticket objects by pointer, so an edit in
  // place would alter the old list as well and leave no difference between the two.
  auto changed = std::make_shared<TicketListModel>(*list->ticketList().at(298));
  changed->subject = QStringLiteral("Changed");
  auto fresh = list->ticketList();
  fresh[298] = changed;
  // The whole list is assigned although one entry differs. With 2 columns, places 298 and 299
  // share the last row, so both cards are in view when it happens.
  list->ticketList.assign(fresh);
  QCoreApplication::processEvents();
  EXPECT_TRUE(old.isNull());
  // The neighbour must be the very same widget, not an equal one made anew.
  EXPECT_EQ(grid->itemAt(299), neighbour.data());
  ASSERT_NE(grid->itemAt(298), nullptr);
  EXPECT_EQ(line(static_cast<MyCard*>(grid->itemAt(298)), "subject"), "Changed #299");

  grid->scrollToItem(150);
  QCoreApplication::processEvents();
  check("middle");
  EXPECT_EQ(static_cast<MyCard*>(grid->itemAt(150))->recordId(), 151);
}

// The floating "+" stands over the grid's bottom corner: scrolled to its end, the list's last card
// (its "… ago" line included) lies wholly above the button, in either direction.
TEST_F(TicketListScreen, TheLastCardScrollsClearOfTheAddButton) {
  Json tickets = Json::array();
  for (qint64 id = 1; id <= 12; ++id) tickets.push_back(ticketJson(id));
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    QLocale::setDefault(arabic ? QLocale(QLocale::Arabic) : QLocale(QLocale::English, QLocale::UnitedStates));
    // Set before the page is built, since the direction decides on which side the button and the
    // texts stand.
    QApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Scripted inside the loop, because each round opens a new page and an answer serves one
    // request.
    answerList(tickets);
    // At 800 the grid has a single column, so the last card spans the width and reaches under the
    // button's corner on either side.
    auto* page = showPage(800, 600);
    ui::LazyItemGrid* grid = page->view()->grid();
    ASSERT_EQ(grid->count(), 12);
    auto* add = page->view()->findChild<QToolButton*>(QStringLiteral("floatingActionButton"));
    ASSERT_NE(add, nullptr);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    auto* last = static_cast<MyCard*>(grid->itemAt(11));
    ASSERT_NE(last, nullptr);
    auto* when = last->findChild<QLabel*>(QStringLiteral("creationLine"));
    ASSERT_NE(when, nullptr);
    // geometry() is relative to the button's parent, while the card and its line are mapped to the
    // view. The rectangles compare only because the button sits directly in the view.
    const QRect button = add->geometry();
    const QRect card(last->mapTo(page->view(), QPoint()), last->size());
    const QRect line(when->mapTo(page->view(), QPoint()), when->size());
    EXPECT_FALSE(button.intersects(line)) << "the button covers the last card's time";
    // Stricter than the check before it: the whole card ends above the button, not just its time
    // line.
    EXPECT_LT(card.bottom(), button.top());
    stack_.grab().save(
        grabPath(arabic ? QStringLiteral("ticket_list_end_800_ar") : QStringLiteral("ticket_list_end_800")));
    navigator_->back();
    QCoreApplication::processEvents();
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(TicketListScreen, CardTextsAndIcons) {
  // The four tickets vary the action count, which arrives as text, and the device type: a camera,
  // an id without an icon of its own, no id at all, and the last id of the range checked below.
  answerList(Json::array({ticketJson(1),
                          ticketJson(2,
                                     [](Json& t) {
                                       t["action_count"] = "0";
                                       t["device_type_id"] = 9;
                                     }),
                          ticketJson(3,
                                     [](Json& t) {
                                       t["action_count"] = "12";
                                       t.erase("device_type_id");
                                     }),
                          ticketJson(4, [](Json& t) {
                            t["action_count"] = "";
                            t["device_type_id"] = 19;
                          })}));
  auto* page = showPage();
  const auto shown = cards(page);
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(line(shown[0], "subject"), "Pump leaks #1");
  EXPECT_EQ(line(shown[0], "purpose"), "Repair");
  EXPECT_EQ(line(shown[0], "deviceLine"), "Camera P-2 , Camera");
  EXPECT_EQ(line(shown[0], "actionLine"), "1 action and last was Inspection");
  EXPECT_EQ(line(shown[1], "actionLine"), "0 actions and last was Inspection");
  EXPECT_EQ(line(shown[2], "actionLine"), "12 actions and last was Inspection");
  // Only "1" takes the singular. An empty count is kept as it is, which leaves the line starting
  // with a space.
  EXPECT_EQ(line(shown[3], "actionLine"), " actions and last was Inspection");
  EXPECT_EQ(line(shown[0], "priorityLine"), "Priority High | Open");
  EXPECT_EQ(line(shown[0], "creationLine"), "not a date");
  const auto icon = [](MyCard* card) {
    return card->findChild<QLabel*>(QStringLiteral("deviceIcon"))->property("codePoint").toUInt();
  };
  EXPECT_EQ(icon(shown[0]), 0xE3B0u) << "camera";
  // Type 9, a missing type and type 19 all fall back to the same icon.
  for (int i : {1, 2, 3}) EXPECT_EQ(icon(shown[i]), 0xE88Eu) << "info";
  // Checks only that the icon font has a glyph for each id from 0 to 19, not which glyph it is.
  for (qint64 id = 0; id <= 19; ++id) EXPECT_TRUE(IconFont::hasIcon(deviceTypeIcon(id))) << id;
}

// Beside a subject of either script the number reads "#133": '#' just left of the digits.
TEST_F(TicketListScreen, TheTicketNumberKeepsItsMarkBeforeItsDigits) {
  const QString arabic = QString::fromUtf8("\u062a\u0633\u0631\u0628 \u0645\u064a\u0627\u0647");
  answerList(Json::array({ticketJson(133, [&](Json& t) { t["subject"] = arabic.toStdString(); }),
                          ticketJson(134, [](Json& t) { t["subject"] = "Pump leaks"; })}));
  auto* page = showPage();
  const auto shown = cards(page);
  ASSERT_EQ(shown.size(), 2);
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    for (MyCard* card : shown) {
      auto* subject = card->findChild<QLabel*>(QStringLiteral("subject"));
      // The property holds the text as the label lays it out, which may differ from text(), the
      // plain subject and number.
      const QString text = subject->property("shownText").toString();
      SCOPED_TRACE(text.toStdString());
      // section() drops the last word, so "Pump leaks #134" leaves "Pump leaks", which the shown
      // text has to begin with.
      ASSERT_TRUE(text.startsWith(subject->text().section(QLatin1Char(' '), 0, -2)));
      // Character order in the string says nothing about the order on screen once scripts mix. The
      // text is laid out again here to get real x positions.
      QTextLayout layout(text, subject->font());
      QTextOption option;
      // A right-to-left text keeps its own direction, so the Arabic subject is laid out the same
      // in both rounds, while the English one is tried in each direction.
      option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : direction);
      layout.setTextOption(option);
      layout.beginLayout();
      QTextLine row = layout.createLine();
      // Wide enough to keep the text on one line, as the positions below are compared within that
      // line.
      row.setLineWidth(10000);
      layout.endLayout();
      // Both ids have three digits, so with '#' at index m the first digit is at m + 1 and the
      // last at m + 3. An id of another length would need another offset.
      const int mark = int(text.indexOf(QLatin1Char('#')));
      ASSERT_GE(mark, 0);
      // Visually: '#' is left of the first digit, which is left of the last one.
      const qreal hashX = row.cursorToX(mark), firstDigitX = row.cursorToX(mark + 1),
                  lastDigitX = row.cursorToX(mark + 3);
      EXPECT_LT(hashX, firstDigitX);
      EXPECT_LT(firstDigitX, lastDigitX);
    }
}

TEST_F(TicketListScreen, MenusFollowRightsAndStatus) {
  answerList(Json::array({ticketJson(1), ticketJson(6, [](Json& t) { t["ticket_status_id"] = 6; }),
                          ticketJson(7, [](Json& t) { t["ticket_status_id"] = 7; })}));
  // Switched off before the page is built. The action and close rights stay on, and they account
  // for the two entries expected below.
  gUserEdit = gUserCancelTicket = false;
  gUserHistoryView = false;
  auto* page = showPage();
  auto shown = cards(page);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(menuValues(shown[0]), (QStringList{"Update Status=Update Status", "Close Ticket=Close Ticket"}));
  auto* menu = shown[0]->findChild<QMenu*>(QStringLiteral("ticketMenu"));
  // The menu is never opened here, so it is polished and sized by hand to get valid row geometry.
  menu->ensurePolished();
  menu->adjustSize();
  for (QAction* action : menu->actions()) EXPECT_EQ(menu->actionGeometry(action).height(), 48) << "a row's height";
  // Statuses 6 and 7 take the menu away whatever the rights: the first card has one under the same
  // flags.
  EXPECT_EQ(shown[1]->menuButton(), nullptr);
  EXPECT_EQ(shown[2]->menuButton(), nullptr);
  EXPECT_EQ(shown[0]->findChild<QToolButton*>(QStringLiteral("historyButton")), nullptr);
  EXPECT_NE(shown[0]->findChild<QToolButton*>(QStringLiteral("imagesButton")), nullptr);
  EXPECT_NE(page->findChild<QToolButton*>(QStringLiteral("floatingActionButton")), nullptr);

  setRights(false);
  gUserAction = true;
  // offAll replaces the pages on the stack, so `page` and `shown` must not be used after this. The
  // new page is read after one pass of the event loop, without waiting for a load.
  navigator_->offAll(new TicketListPage);
  QCoreApplication::processEvents();
  auto* again = static_cast<TicketListPage*>(navigator_->current());
  EXPECT_EQ(menuValues(cards(again)[0]), QStringList{"Update Status=Update Status"});
  // The add button has a right of its own and does not come with the action right.
  EXPECT_EQ(again->findChild<QToolButton*>(QStringLiteral("floatingActionButton")), nullptr);
  setRights(false);
  navigator_->offAll(new TicketListPage);
  QCoreApplication::processEvents();
  EXPECT_EQ(cards(static_cast<TicketListPage*>(navigator_->current()))[0]->menuButton(), nullptr);
}

TEST_F(TicketListScreen, GermanCloseOpensTheCloseFormWithTheTicketId) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  answerList(Json::array({ticketJson(41), ticketJson(42)}));
  auto* page = showPage();
  // The second card is used, so a form opened for the first ticket would show up as 41 in place of
  // 42.
  auto* card = cards(page)[1];
  EXPECT_TRUE(menuValues(card).contains("Ticket schließen=Close Ticket")) << menuValues(card).join(", ").toStdString();
  // Only the caption is translated; the priority and status stay as the server sent them.
  EXPECT_EQ(line(card, "priorityLine"), "Priorität High | Open");
  auto* menu = card->findChild<QMenu*>(QStringLiteral("ticketMenu"));
  for (QAction* action : menu->actions())
    if (action->data() == "Close Ticket") action->trigger();
  auto* opened = navigator_->current();
  EXPECT_EQ(opened->objectName(), "TicketClosePage");
  EXPECT_EQ(opened->property("ticket_id").toLongLong(), 42);
}

// On an Arabic page the sheet's English captions and values keep to the right, its start.
TEST_F(TicketListScreen, TheDetailsSheetStartsAtTheRightInArabic) {
  answerList(Json::array({ticketJson(5)}));
  QApplication::setLayoutDirection(Qt::RightToLeft);
  auto* page = showPage(700, 800);
  cards(page)[0]->openDetails();
  QCoreApplication::processEvents();
  // The sheet is searched for under the window's stack and not under the page or card that opened
  // it.
  auto* sheet = stack_.findChild<ui::BottomSheet*>();
  ASSERT_NE(sheet, nullptr);
  const auto cells = sheet->findChild<QWidget*>(QStringLiteral("ticketDetails"))->findChildren<QLabel*>();
  // Ten rows of a caption and a value, in turn: even positions are captions and odd ones values.
  ASSERT_EQ(cells.size(), 20);
  for (const QLabel* cell : cells) {
    SCOPED_TRACE(cell->text().toStdString());
    // On a right-to-left widget Qt swaps left and right alignment unless AlignAbsolute is set.
    // AlignRight alone would therefore put the text on the left.
    EXPECT_EQ(cell->alignment() & (Qt::AlignAbsolute | Qt::AlignHorizontal_Mask), Qt::AlignAbsolute | Qt::AlignRight);
  }
  // The captions' column is the right one.
  EXPECT_GT(cells[0]->mapTo(sheet, QPoint(0, 0)).x(), cells[1]->mapTo(sheet, QPoint(0, 0)).x());
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(TicketListScreen, TheDetailsSheetShowsTenRowsAndClosesOnEscapeOrOutside) {
  answerList(Json::array({ticketJson(5, [](Json& t) { t["subject"] = std::string(300, 'S'); })}));
  auto* page = showPage(700, 800);
  auto* card = cards(page)[0];
  card->openDetails();
  QCoreApplication::processEvents();
  auto* sheet = stack_.findChild<ui::BottomSheet*>();
  ASSERT_NE(sheet, nullptr);
  QStringList labels;
  QString subject;
  const auto cells = sheet->findChild<QWidget*>(QStringLiteral("ticketDetails"))->findChildren<QLabel*>();
  // Walks the labels in pairs; the bound on i + 1 keeps the value's index inside the list should
  // the count be odd.
  for (int i = 0; i + 1 < cells.size(); i += 2) {
    labels.append(cells[i]->text());
    if (cells[i]->text() == "Subject:") subject = cells[i + 1]->text();
  }
  EXPECT_EQ(labels, (QStringList{"Subject:", "Description:", "Device Type:", "Device Name:", "Purpose:", "Priority:",
                                 "Action Count:", "Last Action:", "Status:", "Creation Date:"}));
  EXPECT_EQ(subject, QString(300, 'S')) << "whole in the sheet";
  stack_.grab().save(grabPath(QStringLiteral("ticket_sheet")));

  // A refresh while the sheet is open keeps the card; it follows once the sheet is closed.
  const auto list = reactive::Container::instance().find<TicketListController>();
  list->ticketList.clear();
  // value(0) gives null on an empty list, so a card dropped too early fails the comparison and
  // does not read past the end.
  EXPECT_EQ(cards(page).value(0), card);
  QPointer<ui::BottomSheet> first(sheet);
  QTest::keyClick(sheet, Qt::Key_Escape);
  QCoreApplication::processEvents();
  // The sheet is released by the deferred delete. The pass of the event loop after it lets the
  // grid catch up with the list that was cleared meanwhile.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(cards(page).isEmpty());
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("ticketListMessage"))->text(), "No Tickets");

  // A click outside closes it too.
  list->ticketList.assign({std::make_shared<TicketListModel>(TicketListModel::fromJson(ticketJson(8)))});
  // The card is there as soon as the list is assigned, with no pass of the event loop between.
  cards(page)[0]->openDetails();
  QCoreApplication::processEvents();
  QPointer<ui::BottomSheet> second(stack_.findChild<ui::BottomSheet*>());
  ASSERT_FALSE(second.isNull());
  // The click goes to the sheet widget itself, near its top left corner, so that widget reaches
  // beyond the panel holding the rows.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
}

TEST_F(TicketListScreen, AMenuChoiceAfterARefreshActsOnTheTicketTheCardShowed) {
  answerList(Json::array({ticketJson(51), ticketJson(52)}));
  auto* page = showPage();
  auto* card = cards(page)[1];
  // Confirms the starting point: position 1 holds ticket 52, and the refresh below puts ticket 53
  // there.
  ASSERT_EQ(card->recordId(), 52);
  const auto list = reactive::Container::instance().find<TicketListController>();
  // Ticket 52 leaves the shown list, another takes its position.
  QTest::mouseClick(card->menuButton(), Qt::LeftButton);
  list->ticketList.assign(
      {list->ticketList.at(0), std::make_shared<TicketListModel>(TicketListModel::fromJson(ticketJson(53)))});
  EXPECT_EQ(cards(page).value(1), card) << "kept while its menu is open";
  // The choice is looked up by the card's record id, 52. Going by position would open the close
  // form for ticket 53, which the user never chose.
  card->choose(QStringLiteral("Close Ticket"));
  EXPECT_EQ(navigator_->current(), page) << "the shown ticket is gone: nothing opens";
  // Hiding the menu frees the card to be replaced. Work posted during the first pass of the event
  // loop may need the second one to run.
  card->findChild<QMenu*>(QStringLiteral("ticketMenu"))->hide();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(cards(page).size(), 2);
  EXPECT_EQ(cards(page)[1]->recordId(), 53);
}

// The network log of the demo's ticket list, and of a ticket's history and pictures, names nobody:
// every ticket, history entry and picture the stand-in sends names a person of the demo.
TEST_F(TicketListScreen, TheNetworkLogNamesNobody) {
  // Has to exist before the page is shown, or the first requests would be missing from the log.
  LogCapture capture;
  auto* page = showPage();
  ASSERT_EQ(page->view()->grid()->count(), 30);
  TicketRepository repository(std::make_shared<TicketService>(binding.apiClient(), prefs()));
  const auto history = run(repository.getTicketHistoryList(104));
  // Both answers must hold entries: an empty one names nobody and would prove nothing about the
  // log.
  ASSERT_TRUE(history.value && !history.value->isEmpty());
  const auto gallery = run(repository.getTicketGallery(104));
  ASSERT_TRUE(gallery.value && !gallery.value->isEmpty());

  const QString log = capture.all();
  // Shows that the fields did reach the log with their values masked. Without this, the search for
  // names below would also pass on a log that holds no answers.
  for (const char* field : {"\"assigned_user\": \"***\"", "\"action_by\": \"***\"", "\"created_by\": \"***\""})
    EXPECT_TRUE(log.contains(QLatin1String(field))) << field << " was logged, hidden";
  for (const char* person : {"Dana", "Noah", "Newcomer", "demo@example.com", "newcomer@example.com"})
    EXPECT_FALSE(log.contains(QLatin1String(person))) << person;
}

}  // namespace
}  // namespace integration
