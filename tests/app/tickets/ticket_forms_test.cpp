#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/constants/app_global.h"
#include "app/controller/tickets/ticket_action_controller.h"
#include "app/controller/tickets/ticket_add_controller.h"
#include "app/controller/tickets/ticket_close_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/controller/tickets/ticket_update_controller.h"
#include "app/data/repository/tickets/ticket_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/pages/tickets/ticket_action_page.h"
#include "app/ui/pages/tickets/ticket_add_page.h"
#include "app/ui/pages/tickets/ticket_cancel_page.h"
#include "app/ui/pages/tickets/ticket_close_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/pages/tickets/ticket_update_page.h"
#include "app/ui/view/tickets/card_view.h"
#include "app/ui/view/tickets/image_display.h"
#include "app/ui/view/tickets/ticket_list_view.h"
#include "app/ui/view/tickets/ticket_action_view.h"
#include "app/ui/view/tickets/ticket_add_view.h"
#include "app/ui/view/tickets/ticket_cancel_view.h"
#include "app/ui/view/tickets/ticket_close_view.h"
#include "app/ui/view/tickets/ticket_comment_form_view.h"
#include "app/ui/view/tickets/ticket_form_view.h"
#include "app/ui/view/tickets/ticket_update_view.h"
#include "app/ui/widget/app_bar.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"
#include "ui/lazy_item_grid.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the title and message of the last snackbar shown: a snackbar hides after its time, and
// a busy machine may take longer than that to reach the check.
class ShownTicketSnackbars : public QObject {
 public:
  // Empty until the first snackbar shows, which lets a test wait for that one; later ones
  // overwrite it.
  QString last;

 protected:
  // Installed on the application, so it sees the events of every widget, and the cast picks out
  // the snackbars.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (const auto* bar = dynamic_cast<reactive::Snackbar*>(watched))
        last = bar->title() + QStringLiteral(" | ") + bar->message();
    // False passes the event on; true would keep widgets from handling their own Show.
    return false;
  }
};

// A plain 60 by 40 picture: small enough to compare byte for byte in an upload, with a size the
// form's preview can be checked against.
QByteArray pngFixture() {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(QColor(30, 120, 200));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class TicketForms : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    navigator_ = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack_));
    // A global that outlives the test, so TearDown sets it back.
    gUserAddTicketImage = true;
    stack_.resize(900, 900);
    stack_.show();
    // Drops the requests made while signing in, so that the tests count just their own.
    server().clearRequests();
    qApp->installEventFilter(&snackbars_);
  }
  void TearDown() override {
    qApp->removeEventFilter(&snackbars_);
    stack_.hide();
    // The navigator points to stack_, a member of this fixture, so it must leave the container
    // before the fixture is destroyed.
    reactive::Container::instance().remove<reactive::Navigator>(true);
    gUserAddTicketImage = false;
    server().clearFaults();
    IntegrationTest::TearDown();
  }

  // The ticket list under the form, loaded, so the form's success can be seen replacing it.
  void openList() {
    // The wait ends on failure or an empty list as well as on success; a test that needs tickets
    // checks for them itself.
    navigator_->push(makeTicketListPage());
    const auto list = reactive::Container::instance().find<TicketListController>();
    ASSERT_TRUE(waitUntil([&] { return list->state().status != TicketPageState::Status::loading; }));
  }
  template <class PageT>
  PageT* push(reactive::Page* page) {
    navigator_->push(page);
    // Lets the events queued by the push run, so that the view is shown and has its focus before a
    // test looks at it.
    QCoreApplication::processEvents();
    // Unchecked: PageT has to be the class that the factory really makes.
    return static_cast<PageT*>(page);
  }
  // A non-empty `hold` keeps the answer until the test releases it.
  static void script(const std::string& method, const std::string& path, int status, const std::string& body,
                     const std::string& hold = "", int times = 1) {
    standin::Fault fault;
    fault.status = status;
    fault.body = body;
    fault.hold = hold;
    // With the default of 1, a test can script a refusal, click, and click again to get the
    // route's own answer.
    fault.times = times;
    server().setFault(method, path, fault);
  }
  static Json lastBody(const std::string& path) {
    const auto sent = server().requestsTo(path);
    // Null when nothing was sent, so that comparing it with an expected body fails instead of
    // parsing an empty list's last entry.
    return sent.empty() ? Json() : Json::parse(sent.back().body);
  }
  static size_t posts(const std::string& path) {
    size_t count = 0;
    // The comparison adds 1 for a POST and 0 for another method, so a GET of the same path does
    // not count.
    for (const auto& request : server().requestsTo(path)) count += request.method == "POST";
    return count;
  }
  // The last snackbar shown, as "title | message", even once its time has run out.
  QString snackbar() const { return snackbars_.last; }
  // Goes by the route name and not by the page object, so a list page opened in place of the form
  // counts too.
  bool onList() const { return navigator_->current()->objectName() == QLatin1String(TicketListPage::kRouteName); }
  static std::shared_ptr<TicketListController> list() {
    return reactive::Container::instance().find<TicketListController>();
  }
  // Waits until the add or update form shows its drop-downs with a datapoint chosen.
  template <class View>
  static bool ready(View* view) {
    // A combo box without a selection has index -1, so being visible is not enough: a datapoint
    // must have been chosen as well.
    return waitUntil(
        [view] { return view->datapointField()->isVisibleTo(view) && view->datapointField()->currentIndex() >= 0; });
  }

  ShownTicketSnackbars snackbars_;
  QStackedWidget stack_;
  // Declared after stack_, so that it is released before the widget it points to.
  std::shared_ptr<reactive::Navigator> navigator_;
};

TEST_F(TicketForms, FromTheListTheFirstItemsAreChosenAndTheTicketIsFiled) {
  openList();
  auto* view = push<TicketAddPage>(makeTicketAddPage())->view();
  ASSERT_TRUE(ready(view));
  EXPECT_EQ(view->form()->appBar()->title(), "New Ticket");
  EXPECT_EQ(navigator_->current()->focusWidget(), view->subjectField());
  EXPECT_EQ(view->priorityField()->currentText(), "Low");
  EXPECT_EQ(view->purposeField()->currentText(), "Preventive maintenance");
  EXPECT_EQ(view->datapointTypeField()->currentText(), "Fire Detector");
  EXPECT_EQ(view->datapointField()->currentText(), "Fire Detector 1");
  EXPECT_EQ(view->imageDisplay(), nullptr);

  // Checked on Submit only, and nothing is sent.
  EXPECT_FALSE(view->form()->checkLabel("subject")->isVisibleTo(view));
  view->form()->submitButton()->click();
  EXPECT_EQ(view->form()->checkLabel("subject")->text(), "Please this field must be filled");
  EXPECT_TRUE(view->form()->checkLabel("subject")->isVisibleTo(view));
  EXPECT_EQ(posts("/add-edit-ticket"), 0u);

  // The spaces around the subject are there on purpose: they must be gone from the body sent, yet
  // still be in the field after a refusal.
  QTest::keyClicks(view->subjectField(), "  Pump leaks  ");
  // A description of blanks passes the check on Submit and is sent as an empty string.
  view->descriptionField()->setPlainText("   ");
  view->priorityField()->setCurrentIndex(2);
  // Setting the index in code does not emit activated, which Qt keeps for a choice by the user, so
  // the test emits it.
  emit view->priorityField()->activated(2);
  // Refuses the first post; the second click below reaches the server's real route with the same
  // input.
  script("POST", "/add-edit-ticket", 200, R"({"status":false,"message":"Subject taken"})");
  view->form()->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !snackbar().isEmpty(); }));
  EXPECT_EQ(snackbar(), "Failed! | Subject taken");
  EXPECT_FALSE(onList());
  EXPECT_EQ(view->subjectField()->text(), "  Pump leaks  ");
  EXPECT_EQ(view->priorityField()->currentText(), "High");

  view->form()->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return onList(); }));
  EXPECT_EQ(snackbar(), "Successed | Ticket created successfully.");
  // The third priority, index 2, goes out as id "3", and a new ticket has id 0. Purpose and
  // priority are strings, the datapoint ids numbers. An ordered_json compares its keys in order,
  // so the order of the fields is checked too.
  EXPECT_EQ(lastBody("/add-edit-ticket"), Json::parse(R"({"id":0,"subject":"Pump leaks","description":"",
      "ticket_purpose_id":"1","ticket_priority_id":"3","t_datapoint_type":1,"datapoint_id":1001,"sensor_number":0})"));
  // The list from openList() and the page that took the form's place make 2; a page pushed on top
  // of the form would make 3.
  EXPECT_EQ(navigator_->depth(), 2) << "the form was replaced";
  // The refreshed list can arrive after the page has changed, so it is waited for.
  ASSERT_TRUE(waitUntil(
      [&] { return !list()->ticketList().isEmpty() && list()->ticketList().first()->subject == "Pump leaks"; }));
}

TEST_F(TicketForms, FromAnAlertThePictureFollowsTheTicket) {
  // The form is given these bytes, and the upload is compared with them at the end.
  const QByteArray png = pngFixture();
  struct Case {
    const char* name;
    bool withImage;
    bool right;
    int uploadStatus;  // 0: the route's own answer
    std::string uploadBody;
    bool uploads;
    QString lastSnackbar;
  };
  // An upload needs both a picture and the right to add one. A refusal with status 200 shows its
  // message last, while a 500 leaves the ticket's own success message as the last one. In every
  // case the ticket itself is created and the form closes.
  const Case cases[] = {
      {"uploaded", true, true, 0, "", true, "Successed - Image uploaded successfully. | Ticket created successfully."},
      {"no image", false, true, 0, "", false, "Successed | Ticket created successfully."},
      {"no right", true, false, 0, "", false, "Successed | Ticket created successfully."},
      {"status false", true, true, 200, R"({"status":false,"message":"Too large"})", true, "Failed! | Too large"},
      {"server error", true, true, 500, "", true, "Successed | Ticket created successfully."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a single list page, without the pages of the round before.
    navigator_->offAll(makeTicketListPage());
    // The list is in before the ticket is made: a list read earlier and answered later would
    // hide the new ticket.
    ASSERT_TRUE(waitUntil([&] { return list()->state().status != TicketPageState::Status::loading; }));
    server().clearRequests();
    gUserAddTicketImage = c.right;
    // A zero sets no fault, so the upload is answered by the route itself.
    if (c.uploadStatus) script("POST", "/add-edit-asset-gallery", c.uploadStatus, c.uploadBody);
    TicketAddArguments arguments{"Chiller 2 uses more", "Line one Line two", 4, 4001, std::nullopt};
    if (c.withImage) arguments.image = png;
    auto* view = push<TicketAddPage>(makeTicketAddPage(arguments))->view();
    ASSERT_TRUE(ready(view));
    EXPECT_EQ(view->subjectField()->text(), "Chiller 2 uses more");
    EXPECT_EQ(view->descriptionField()->toPlainText(), "Line one Line two");
    // With the subject already given, the focus is not put there as it is on an empty form.
    EXPECT_NE(navigator_->current()->focusWidget(), view->subjectField());
    EXPECT_EQ(view->datapointTypeField()->currentData().toInt(), 4);
    EXPECT_EQ(view->datapointField()->currentData().toInt(), 4001);
    ASSERT_EQ(view->imageDisplay() != nullptr, c.withImage);
    if (c.withImage) {
      EXPECT_EQ(view->imageDisplay()->image().size(), QSize(60, 40));
    }

    view->form()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return onList(); }));
    const auto created = lastBody("/add-edit-ticket");
    EXPECT_EQ(created["datapoint_id"], 4001);
    // Asserted before the body is read, since without an upload there is none to look into.
    ASSERT_EQ(posts("/add-edit-asset-gallery"), c.uploads ? 1u : 0u);
    if (c.uploads) {
      const auto upload = lastBody("/add-edit-asset-gallery");
      // After the ticket, with the id the server gave it.
      QStringList order;
      // Keeps the last part of each path, so the comparison does not depend on what stands before
      // it.
      for (const auto& request : server().requests())
        if (request.method == "POST") order.append(QString::fromStdString(request.path).section('/', -1));
      EXPECT_EQ(order, QStringList({"add-edit-ticket", "add-edit-asset-gallery"}));
      const qint64 uploadedTo = upload["ticket_id"].get<qint64>();
      // The ticket's id is not known beforehand: the first ticket of the refreshed list must be
      // the one the picture was sent to.
      EXPECT_TRUE(waitUntil([&] {
        return !list()->ticketList().isEmpty() && list()->ticketList().first()->recordId == uploadedTo;
      })) << "the new ticket is "
          << list()->ticketList().first()->recordId << ", the picture went to " << uploadedTo;
      // The picture's bytes go up unchanged, as base64 behind the data prefix.
      EXPECT_EQ(upload["image"], "data:image/jpeg;base64," + png.toBase64().toStdString());
    }
    EXPECT_EQ(snackbar(), c.lastSnackbar);
  }
}

// On an Arabic page an alert's English subject and description both keep to the page's leading
// edge, the right, and both to the left on an English page.
TEST_F(TicketForms, SubjectAndDescriptionKeepToTheSameEdgeInEitherDirection) {
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    const bool rtl = direction == Qt::RightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    stack_.setLayoutDirection(direction);
    TicketAddArguments arguments{"Boiler 1 lockout", "The burner failed to ignite three times", 4, 4001, std::nullopt};
    auto* view = push<TicketAddPage>(makeTicketAddPage(arguments))->view();
    ASSERT_TRUE(ready(view));
    QCoreApplication::processEvents();
    // Taken from the screen, so that both fields are seen exactly as they lie in the window, in
    // the stack's coordinates.
    const QImage shown = stack_.screen()->grabWindow(stack_.winId()).toImage();
    // The text edit's text is painted on its viewport, so that is the area measured, not the frame
    // around it.
    QWidget* const fields[] = {view->subjectField(), view->descriptionField()->viewport()};
    for (QWidget* field : fields) {
      const QRect box(field->mapTo(&stack_, QPoint(0, 0)), field->size());
      // The field's background, taken at the bottom middle, away from the line of text.
      const QColor base = shown.pixelColor(box.center().x(), box.bottom() - 2);
      const int mid = box.center().x();
      // Ink in the half where the text should start, and ink in the other half. Each text is short
      // enough to fit in one half, so a correctly placed one leaves far at 0.
      int near = 0, far = 0;
      for (int y = box.top() + 2; y < box.bottom() - 2; ++y)
        for (int x = box.left() + 4; x < box.right() - 4; ++x) {
          // Pixels within 60 of the background's lightness are skipped, which leaves out faint
          // edges. The rest count by side: a pixel right of the middle is near when rtl is true
          // and far when it is false. The margins in the loops keep the field's border out.
          if (std::abs(shown.pixelColor(x, y).lightness() - base.lightness()) <= 60) continue;
          ((x >= mid) == rtl ? near : far)++;
        }
      EXPECT_GT(near, 20) << field->metaObject()->className();
      EXPECT_EQ(far, 0) << field->metaObject()->className() << ": text away from the leading edge";
    }
    // The page is closed before the direction changes, so each direction is tested on a form built
    // under it.
    navigator_->back();
    QCoreApplication::processEvents();
  }
  stack_.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(TicketForms, NothingOfAnAlertOpeningCarriesOver) {
  openList();
  // Type 4 with a picture differs from the defaults in every field checked below, so a leftover
  // would show.
  auto* first = push<TicketAddPage>(makeTicketAddPage(TicketAddArguments{"S", "D", 4, 4001, pngFixture()}))->view();
  ASSERT_TRUE(ready(first));
  ASSERT_NE(first->imageDisplay(), nullptr);
  navigator_->back();
  auto* second = push<TicketAddPage>(makeTicketAddPage())->view();
  ASSERT_TRUE(ready(second));
  EXPECT_EQ(second->imageDisplay(), nullptr);
  EXPECT_EQ(second->subjectField()->text(), "");
  // Back to the first type, 1, and not the alert's 4.
  EXPECT_EQ(second->datapointTypeField()->currentData().toInt(), 1);
}

TEST_F(TicketForms, ALateDatapointListOfAnotherTypeIsDropped) {
  auto* page = push<TicketAddPage>(makeTicketAddPage());
  auto* view = page->view();
  ASSERT_TRUE(ready(view));
  const auto controller = reactive::Container::instance().find<TicketAddNewController>();
  // Dereferences what itemOf finds, so the id must be in the list that ready() has waited for.
  const auto typeOf = [&](qint64 id) { return *TicketFormController::itemOf(controller->datapointTypeList(), id); };

  // Type 2's list comes late; type 3 is chosen meanwhile.
  script("GET", "/datapoint-list", 0, "", "late");
  // Assigning the type is what starts the load of its datapoints, as a choice in the form would.
  controller->selectedDatapointType = typeOf(2);
  EXPECT_EQ(controller->selectedDatapointName(), std::nullopt) << "the old datapoint goes at once";
  EXPECT_FALSE(view->datapointField()->isVisibleTo(view));
  // Type 2's request must have reached the server before type 3 is chosen, or the hold could catch
  // the wrong one.
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));
  ASSERT_EQ(server().requestsTo("/datapoint-list").back().param("t_datapoint_type"), "2");
  controller->selectedDatapointType = typeOf(3);
  ASSERT_TRUE(waitForCallsBut("late"));
  // The held request no longer counts as loading, because its type is not the chosen one.
  EXPECT_FALSE(controller->isLoading());
  EXPECT_EQ(controller->selectedDatapointName()->id, 3001);
  server().release("late");
  // All answers are in now, so the checks below would see the selection or the list change if type
  // 2's answer were still used.
  ASSERT_TRUE(waitForCalls()) << "type 2's list has come too";
  EXPECT_EQ(controller->selectedDatapointType()->id, 3);
  EXPECT_EQ(controller->selectedDatapointName()->id, 3001);
  EXPECT_EQ(controller->datapointNameList().first()->id, 3001);
  EXPECT_FALSE(controller->isLoading());
}

TEST_F(TicketForms, ADoubleClickPostsOnce) {
  // What differs between the forms: the path they post to, how the page is made, the least input
  // that passes its check, and where its form is found.
  struct Case {
    const char* path;
    std::function<reactive::Page*()> open;
    std::function<void(reactive::Page*)> fill;
    std::function<TicketFormView*(reactive::Page*)> form;
  };
  // Finds the field by its object name; the page must have one with that name.
  const auto text = [](reactive::Page* page, const char* name, const char* value) {
    page->findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(value));
  };
  const Case cases[] = {
      {"/add-edit-ticket", [] { return makeTicketAddPage(); }, [&](reactive::Page* p) { text(p, "subject", "Twice"); },
       [](reactive::Page* p) { return static_cast<TicketAddPage*>(p)->view()->form(); }},
      {"/add-edit-ticket", [] { return makeTicketUpdatePage(105); }, [](reactive::Page*) {},
       [](reactive::Page* p) { return static_cast<TicketUpdatePage*>(p)->view()->form(); }},
      {"/update-ticket-status", [] { return makeTicketActionPage(105); },
       [&](reactive::Page* p) { text(p, "time", "5"); },
       [](reactive::Page* p) { return static_cast<TicketActionPage*>(p)->view()->form(); }},
      {"/cancel-ticket", [] { return makeTicketCancelPage(107); }, [&](reactive::Page* p) { text(p, "comment", "x"); },
       [](reactive::Page* p) { return static_cast<TicketCancelPage*>(p)->view()->form(); }},
      {"/close-ticket", [] { return makeTicketClosePage(108); }, [&](reactive::Page* p) { text(p, "comment", "x"); },
       [](reactive::Page* p) { return static_cast<TicketClosePage*>(p)->view()->form(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    navigator_->offAll(makeTicketListPage());
    // Two cases post to the same path, so the count has to start from zero in each round.
    server().clearRequests();
    reactive::Page* page = c.open();
    navigator_->push(page);
    // Loaded: the master data (where the form has any) and the ticket are in.
    ASSERT_TRUE(waitUntil([&] {
      // Waits for the last drop-down to have a selection; a page without drop-downs, such as the
      // comment forms, passes at once.
      return !page->findChildren<QComboBox*>().isEmpty() ? page->findChildren<QComboBox*>().last()->currentIndex() >= 0
                                                         : true;
    }));
    c.fill(page);
    // Holds the first post. A second one would not be held, but it would still be counted.
    script("POST", c.path, 200, R"({"status":true,"message":"Done","record_id":105})", "post");
    QPushButton* submit = c.form(page)->submitButton();
    submit->click();
    // The first post has to be at the server before the next clicks, so that they really fall
    // while it is under way.
    ASSERT_TRUE(waitUntil([] { return server().heldAt("post") == 1; }));
    submit->click();  // while the first is in flight
    QTest::mouseDClick(submit, Qt::LeftButton);
    server().release("post");
    ASSERT_TRUE(waitUntil([&] { return onList(); }));
    // Gives a stray second post time to arrive before the posts are counted.
    ASSERT_TRUE(waitForCalls());
    EXPECT_EQ(posts(c.path), 1u);
  }
}

TEST_F(TicketForms, UpdateShowsTheTicketAndSendsItBackUnchanged) {
  // Read straight from the repository, as the measure for both the fields shown and the body sent.
  const auto ticket = run(list()->ticketRepository->getTicket(104)).value.value();
  // This user's list of the ticket's type lacks the ticket's datapoint.
  script("GET", "/datapoint-list", 200, R"([{"id":9,"name":"Other"},{"id":10,"name":"Another"}])");
  auto* view = push<TicketUpdatePage>(makeTicketUpdatePage(104))->view();
  ASSERT_TRUE(ready(view));
  EXPECT_EQ(view->subjectField()->text(), ticket->subject);
  EXPECT_EQ(view->descriptionField()->text(), ticket->description);
  EXPECT_EQ(view->priorityField()->currentData().toLongLong(), ticket->ticketPriorityId);
  EXPECT_EQ(view->purposeField()->currentData().toLongLong(), ticket->ticketPurposeId);
  EXPECT_EQ(view->datapointTypeField()->currentData().toLongLong(), ticket->deviceTypeId);
  EXPECT_EQ(view->datapointField()->currentData().toLongLong(), ticket->datapointId);
  EXPECT_EQ(view->datapointField()->currentText(), ticket->deviceName);
  // The device is fixed once a ticket exists, yet its type and datapoint are still sent, as
  // checked below.
  EXPECT_FALSE(view->datapointTypeField()->isEnabled());
  EXPECT_FALSE(view->datapointField()->isEnabled());

  view->form()->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return onList(); }));
  const Json sent = lastBody("/add-edit-ticket");
  EXPECT_EQ(sent["id"], 104);
  // The subject is trimmed on sending, so the expected text is trimmed too.
  EXPECT_EQ(sent["subject"], ticket->subject.trimmed().toStdString());
  EXPECT_EQ(sent["ticket_purpose_id"], std::to_string(ticket->ticketPurposeId));
  EXPECT_EQ(sent["ticket_priority_id"], std::to_string(ticket->ticketPriorityId));
  EXPECT_EQ(sent["t_datapoint_type"], ticket->deviceTypeId);
  EXPECT_EQ(sent["datapoint_id"], ticket->datapointId);
  EXPECT_EQ(sent["sensor_number"], 0);
}

TEST_F(TicketForms, EditingOnlyTheSubjectKeepsTheTicketsDevice) {
  // The air handling unit's ticket: its device is not one of the type's first datapoints.
  const auto tickets = run(list()->ticketRepository->getTicketList()).value.value();
  // Looked up by its device name, so the test does not depend on the ticket's id.
  const auto ahu = std::find_if(tickets.begin(), tickets.end(), [](const auto& t) { return t->deviceName == "AHU-2"; });
  ASSERT_NE(ahu, tickets.end());
  const auto ticket = *ahu;
  auto* view = push<TicketUpdatePage>(makeTicketUpdatePage(ticket->recordId))->view();
  ASSERT_TRUE(ready(view));
  EXPECT_EQ(view->datapointField()->currentText(), "AHU-2");

  view->subjectField()->setText("Replace both filters in AHU-2");
  view->form()->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return onList(); }));
  const Json sent = lastBody("/add-edit-ticket");
  EXPECT_EQ(sent["subject"], "Replace both filters in AHU-2");
  EXPECT_EQ(sent["datapoint_id"], ticket->datapointId);
  EXPECT_EQ(sent["t_datapoint_type"], ticket->deviceTypeId);
  // The server still names the same device.
  const auto after = run(list()->ticketRepository->getTicket(ticket->recordId)).value.value();
  EXPECT_EQ(after->deviceName, "AHU-2");
  EXPECT_EQ(after->datapointId, ticket->datapointId);
}

TEST_F(TicketForms, WithoutItsTicketTheUpdatePostsNothing) {
  script("GET", "/ticket/list", 500, "", "", -1);
  auto* view = push<TicketUpdatePage>(makeTicketUpdatePage(104))->view();
  const auto controller = reactive::Container::instance().find<TicketUpdateController>();
  // Not loading can also be true before the load begins, so the request must have been made as
  // well.
  ASSERT_TRUE(waitUntil([&] { return !controller->isLoading() && !server().requestsTo("/ticket/list").empty(); }));
  ASSERT_TRUE(waitForCalls());
  // With a subject typed in, the check for an empty field cannot be what stops the post.
  view->subjectField()->setText("Typed anyway");
  // Counted once everything has settled, so an equal number later shows that Submit started no
  // call of any kind, not just no post.
  const int started = calls().started();
  view->form()->submitButton()->click();
  ASSERT_TRUE(waitForCalls());
  EXPECT_EQ(calls().started(), started);
  EXPECT_EQ(posts("/add-edit-ticket"), 0u);
  EXPECT_EQ(snackbar(), "Failed! | Internal server error");
}

TEST_F(TicketForms, StatusChangeTakesDigitsOnlyAndRefreshesTheCard) {
  openList();
  auto* view = push<TicketActionPage>(makeTicketActionPage(103))->view();
  ASSERT_TRUE(waitUntil([&] { return view->timeTypeField()->isVisibleTo(view); }));
  EXPECT_EQ(view->statusField()->currentText(), "Open");
  EXPECT_EQ(view->actionField()->currentText(), "Inspection");
  EXPECT_EQ(view->timeTypeField()->currentText(), "Minutes");
  EXPECT_EQ(navigator_->current()->focusWidget(), view->statusField());

  // Each input is tried twice, since typing brings one character at a time and a paste the whole
  // text. In both ways "1a2" becomes "12": the letter is dropped and the digits around it stay.
  for (const auto& [input, kept] : {std::pair{"a", ""}, std::pair{" 12 ", "12"}, std::pair{"1a2", "12"}}) {
    view->timeField()->clear();
    QTest::keyClicks(view->timeField(), input);
    EXPECT_EQ(view->timeField()->text(), kept) << "typed " << input;
    view->timeField()->clear();
    view->timeField()->insert(QLatin1String(input));  // as a paste inserts it
    EXPECT_EQ(view->timeField()->text(), kept) << "pasted " << input;
  }
  // Emptied again so that Submit meets the check for a missing time.
  view->timeField()->clear();
  view->form()->submitButton()->click();
  EXPECT_EQ(view->form()->checkLabel("time")->text(), "Please this field must be filled");
  EXPECT_EQ(posts("/update-ticket-status"), 0u);

  view->timeField()->insert("45");
  view->commentField()->setText("  Valve swapped ");
  view->statusField()->setCurrentIndex(3);
  // As in the add form, the user's choice has to be signalled by hand; index 3 is sent as status
  // 4.
  emit view->statusField()->activated(3);
  view->form()->submitButton()->click();
  ASSERT_TRUE(waitUntil([&] { return onList(); }));
  // The comment is trimmed, and the time goes out as a string while its type is a number.
  EXPECT_EQ(lastBody("/update-ticket-status"), Json::parse(R"({"id":103,"ticket_status":4,"ticket_action":1,
      "comment":"Valve swapped","ticket_time":"45","ticket_time_type":1})"));
  // The card's ticket is refreshed after the list is back on top. Until ticket 103 is found with
  // its new status, the condition is false and is tried again.
  ASSERT_TRUE(waitUntil([&] {
    for (const auto& ticket : list()->ticketList())
      if (ticket->recordId == 103) return ticket->ticketStatusId == 4;
    return false;
  }));
}

TEST_F(TicketForms, CancelAndCloseNeedAComment) {
  struct Case {
    const char* path;
    std::function<reactive::Page*(qint64)> open;
    qint64 ticketId;
    const char* title;
    qint64 endStatus;
  };
  // Each form ends its ticket in a status of its own, 7 for a cancelled one and 6 for a closed
  // one. The tickets differ, so the second round does not meet one that the first has ended.
  const Case cases[] = {{"/cancel-ticket", makeTicketCancelPage, 109, "Ticket Cancel", 7},
                        {"/close-ticket", makeTicketClosePage, 110, "Ticket Close", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    navigator_->offAll(makeTicketListPage());
    // Waits for success itself, as the ticket must be listed for its status to be seen changing
    // later.
    ASSERT_TRUE(waitUntil([&] { return list()->state().status == TicketPageState::Status::success; }));
    reactive::Page* page = c.open(c.ticketId);
    navigator_->push(page);
    auto* view = page->findChild<TicketCommentFormView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->form()->appBar()->title(), c.title);
    EXPECT_EQ(page->focusWidget(), view->commentField());

    view->form()->submitButton()->click();
    EXPECT_EQ(view->form()->checkLabel("comment")->text(), "Please this field must be filled");
    EXPECT_EQ(posts(c.path), 0u);

    view->commentField()->setText("  Not needed ");
    // The first post is refused, which must leave the form open with its text untouched; the same
    // text is then sent again and accepted.
    script("POST", c.path, 200, R"({"status":false,"message":"Not allowed"})");
    view->form()->submitButton()->click();
    // Compares the whole text, because in the second round the last snackbar is still the one of
    // the first round until the refusal shows.
    ASSERT_TRUE(waitUntil([&] { return snackbar() == "Failed! | Not allowed"; }));
    EXPECT_EQ(view->commentField()->text(), "  Not needed ");
    EXPECT_FALSE(onList());

    view->form()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return onList(); }));
    EXPECT_EQ(lastBody(c.path), (Json{{"ticket_id", c.ticketId}, {"workflow_id", 0}, {"comment", "Not needed"}}));
    ASSERT_TRUE(waitUntil([&] {
      for (const auto& ticket : list()->ticketList())
        if (ticket->recordId == c.ticketId) return ticket->ticketStatusId == c.endStatus;
      return false;
    }));
    // Its card, rebuilt, offers no more actions.
    QCoreApplication::processEvents();
    auto* listPage = static_cast<TicketListPage*>(navigator_->current());
    const auto& shown = list()->filteredTicketList();
    // The grid knows its cards by position, so the ticket's place in the shown list is needed
    // first.
    int index = 0;
    while (index < shown.size() && shown[index]->recordId != c.ticketId) ++index;
    ASSERT_LT(index, shown.size());
    // Brings the card into view before asking the grid for it.
    listPage->view()->grid()->scrollToItem(index);
    auto* card = static_cast<MyCard*>(listPage->view()->grid()->itemAt(index));
    ASSERT_NE(card, nullptr);
    auto* subject = card->findChild<QLabel*>(QStringLiteral("subject"));
    ASSERT_NE(subject, nullptr);
    // Makes sure that this is the right ticket's card before its missing menu is taken as proof.
    EXPECT_TRUE(subject->text().endsWith(QStringLiteral(" #%1").arg(c.ticketId))) << subject->text().toStdString();
    EXPECT_EQ(card->menuButton(), nullptr);
  }
}

TEST_F(TicketForms, AnUnauthorizedRefreshSignsOutWithoutACrash) {
  openList();
  auto* page = push<TicketClosePage>(makeTicketClosePage(111));
  page->view()->commentField()->setText("Done");
  standin::Fault refused;
  refused.unauthorized = true;
  refused.times = 1;
  // Set after openList(), so the refusal meets the list request that follows closing the ticket
  // and not the first load.
  server().setFault("GET", "/ticket/list", refused);
  page->view()->form()->submitButton()->click();
  // Asked with isBuilt, because finding the controller would create it again. The page is not
  // touched after the click, as signing out may already have deleted it.
  ASSERT_TRUE(waitUntil([&] { return !reactive::Container::instance().isBuilt<TicketListController>(); }));
  ASSERT_TRUE(waitUntil([&] { return navigator_->current()->objectName() == QLatin1String("LoginPage"); }));
  EXPECT_FALSE(prefs()->getBool(QStringLiteral("login")));
  // The form's own controller has to go as well, not just the list's.
  EXPECT_FALSE(reactive::Container::instance().isBuilt<TicketCloseController>());
}

}  // namespace
}  // namespace integration
