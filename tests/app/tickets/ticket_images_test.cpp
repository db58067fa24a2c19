#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_history_list_page.h"
#include "app/ui/view/tickets/ticket_gallery_full_image_view.h"
#include "app/ui/view/tickets/ticket_gallery_item.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "app/ui/view/tickets/ticket_history_list_view.h"
#include "app/ui/widget/app_bar.h"
#include "grab_path.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "ui/item_grid.h"
#include "ui/photo_view.h"

namespace integration {
namespace {

using Json = nlohmann::ordered_json;
using State = TicketGalleryItem::State;

// Encodes a plain picture in memory and returns it as Base64 text, the form in which the server's
// answers carry images. JPEG is lossy, so the tests compare colours against a threshold such as
// 200 and not for equality.
std::string jpegBase64(QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes.toBase64().toStdString();
}

// Only the id and the image vary; the rest is fixed filler, so cells differ just in what a test
// looks at.
Json galleryEntry(qint64 id, const std::string& image) {
  return {{"asset_gallery_id", id},
          {"ticket_id", 104},
          {"subject", "S"},
          {"description", "D"},
          {"image", image},
          {"created_by", "Dana"},
          {"created_date", "2024-05-04 09:30:00"}};
}

class TicketImages : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    navigator_ = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack_));
    // 1000 lies between 801 and 1200, where the gallery has 4 columns, so the first two cells
    // share a row.
    stack_.resize(1000, 800);
    stack_.show();
    // A page below the tested one gives back() something to return to.
    navigator_->push(makeUnderDevelopment(QStringLiteral("Under")));
  }
  void TearDown() override {
    stack_.hide();
    reactive::Container::instance().remove<reactive::Navigator>(true);
    // An answer that no request used up would otherwise still be waiting for a later test.
    server().clearFaults();
    IntegrationTest::TearDown();
  }
  // Replaces the answer to one GET on `path`. With `times` at 1 it serves a single request, so a
  // test that opens the same screen twice has to script it twice.
  static void script(const std::string& path, int status, const std::string& body) {
    standin::Fault fault;
    fault.status = status;
    fault.body = body;
    fault.times = 1;
    server().setFault("GET", path, fault);
  }
  TicketGalleryListView* openGallery(qint64 ticketId) {
    auto* page = static_cast<TicketGalleryListPage*>(makeTicketGalleryListPage(ticketId));
    navigator_->push(page);
    auto* view = page->view();
    // Both conditions are needed: the body can leave index 0 while images are still being decoded.
    // A timeout is reported but does not stop the helper, as fatal gtest assertions need a void
    // function.
    EXPECT_TRUE(waitUntil([view] { return view->body()->currentIndex() != 0 && !view->decoding(); }));
    QCoreApplication::processEvents();
    return view;
  }
  // Waits for any outcome, a picture or a message, since both take the body away from index 0.
  TicketGalleryFullImageView* openFull(const QString& id) {
    auto* page = static_cast<TicketGalleryFullImageView*>(makeTicketGalleryFullImagePage(id));
    navigator_->push(page);
    EXPECT_TRUE(waitUntil([page] { return page->body()->currentIndex() != 0; }));
    return page;
  }
  static QList<TicketGalleryItem*> items(TicketGalleryListView* view) {
    QList<TicketGalleryItem*> result;
    // The cast is unchecked and relies on the gallery's grid holding nothing but TicketGalleryItem
    // widgets.
    for (QWidget* item : view->grid()->items()) result.append(static_cast<TicketGalleryItem*>(item));
    return result;
  }

  // Declared before navigator_ and so destroyed after it, because the navigator was built with a
  // pointer to this stack.
  QStackedWidget stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
};

TEST_F(TicketImages, GalleryColumnsFollowTheWindowWidth) {
  // The pairs sit at the edges of the bands. An upper edge belongs to the lower band: 800 still
  // gives 3 columns, 801 gives 4.
  const std::pair<double, int> cases[] = {{800, 3}, {801, 4}, {1200, 4}, {1201, 6}, {1601, 8}, {2000, 8}, {2001, 10}};
  for (const auto& [width, columns] : cases) EXPECT_EQ(TicketGalleryListView::columnsFor(width), columns) << width;
  auto* view = openGallery(104);
  EXPECT_EQ(view->appBar()->title(), "Images");
  for (const auto& [width, columns] : {std::pair{800, 3}, std::pair{801, 4}, std::pair{2001, 10}}) {
    stack_.resize(width, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->grid()->columns(), columns) << width;
  }
}

TEST_F(TicketImages, EachCellShowsItsImageOrWhyNot) {
  // One answer mixes the outcomes: entries 1 and 5 are real pictures, 2 has none, 3 and 4 fail at
  // different steps. The last good entry stands behind the bad ones, so it shows whether they hold
  // up the rest.
  const Json gallery =
      Json::array({galleryEntry(1, jpegBase64({400, 200}, Qt::red)), galleryEntry(2, ""), galleryEntry(3, "not*base64"),
                   galleryEntry(4, "aGVsbG8="), galleryEntry(5, jpegBase64({100, 300}, Qt::blue))});
  script("/ticket-gallery", 200, gallery.dump());
  auto* view = openGallery(104);
  const auto cells = items(view);
  ASSERT_EQ(cells.size(), 5);
  EXPECT_EQ(cells[0]->state(), State::shown);
  EXPECT_EQ(cells[1]->state(), State::noImage);
  EXPECT_EQ(cells[2]->state(), State::failed) << "no strict Base64";
  EXPECT_EQ(cells[3]->state(), State::failed) << "not an image";
  EXPECT_EQ(cells[4]->state(), State::shown) << "a bad image fails alone";
  EXPECT_EQ(cells[1]->noImageBox().size(), QSize(50, 125));
  // A cell without an image takes the height of its placeholder box, 125, and is not square like a
  // cell with a picture.
  EXPECT_EQ(cells[1]->height(), 125);
  // Square but for the room kept for a scroll bar.
  EXPECT_NEAR(cells[0]->width(), cells[0]->height(), 20) << "square";
  EXPECT_NEAR(cells[0]->width(), cells[1]->width(), 1) << "equal columns";
  // Decoded at the cell's size, not at the picture's.
  EXPECT_LE(cells[0]->pixmap().height(), cells[0]->height() + 1);
  EXPECT_EQ(cells[0]->y(), cells[1]->y()) << "items align to the row's top";
  // The grab below must wait for the end of the fade: a half transparent picture would mix with
  // the background and spoil the colour check.
  ASSERT_TRUE(waitUntil([&] { return cells[0]->opacity() == 1.0; })) << "faded in";
  const QImage seen = cells[0]->grab().toImage();
  EXPECT_EQ(seen.pixelColor(seen.width() / 2, seen.height() / 2).red() > 200, true) << "covered by the image";
  stack_.grab().save(grabPath(QStringLiteral("ticket_gallery")));

  // A tap on any cell, with an image or not, opens the full image.
  QTest::mouseClick(cells[1], Qt::LeftButton);
  // The page is current straight after the click, without a wait, and carries the entry's id as a
  // string: cells[1] was built from entry 2.
  ASSERT_EQ(navigator_->current()->objectName(), QLatin1String(TicketGalleryFullImageView::kRouteName));
  EXPECT_EQ(navigator_->current()->property("asset_gallery_id"), QStringLiteral("2"));
}

TEST_F(TicketImages, EachScreenShowsItsStates) {
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string body;
    QString shown;
  };
  // For the full image an HTTP 200 is not enough: a false status gives "Status Failed", a true one
  // with an empty image "No Image", and data that is no picture "Failed".
  const Case cases[] = {
      {"gallery empty", "/ticket-gallery", 200, "[]", "No Image"},
      {"gallery error", "/ticket-gallery", 500, "", "Internal server error"},
      {"full image status false", "/load-full-ticket-image", 200, R"({"status":false,"subject":"","image":""})",
       "Status Failed"},
      {"full image empty", "/load-full-ticket-image", 200, R"({"status":true,"subject":"","image":""})", "No Image"},
      {"full image undecodable", "/load-full-ticket-image", 200, R"({"status":true,"subject":"","image":"aGVsbG8="})",
       "Failed"},
      {"history empty", "/ticket-history", 200, "[]", "No History"},
      {"history error", "/ticket-history", 404, "", "Not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script(c.path, c.status, c.body);
    QLabel* message = nullptr;
    if (c.path == "/ticket-gallery") {
      message = openGallery(104)->message();
    } else if (c.path == "/ticket-history") {
      auto* page = static_cast<TicketHistoryListPage*>(makeTicketHistoryListPage(104));
      navigator_->push(page);
      ASSERT_TRUE(waitUntil([page] { return page->view()->body()->currentIndex() != 0; }));
      message = page->view()->message();
    } else {
      message = openFull(QStringLiteral("8001"))->message();
    }
    // isVisibleTo asks whether the label would show if its page did, so the result does not depend
    // on the window's own state.
    EXPECT_TRUE(message->isVisibleTo(navigator_->current()));
    EXPECT_EQ(message->text(), c.shown);
    // Takes the case's page off again, so the cases don't pile up on the stack.
    navigator_->back();
  }
}

TEST_F(TicketImages, TheFullImageZoomsPansAndGoesBack) {
  const auto first = jpegBase64({800, 400}, Qt::red);
  const auto second = jpegBase64({300, 600}, Qt::green);
  script("/load-full-ticket-image", 200, Json{{"status", true}, {"subject", "A"}, {"image", first}}.dump());
  auto* page = openFull(QStringLiteral("8001"));
  EXPECT_EQ(server().requestsTo("/load-full-ticket-image").back().param("asset_gallery_id"), "8001");
  ui::PhotoView* photo = page->photoView();
  ASSERT_TRUE(photo->isVisibleTo(page));
  // The full view keeps the picture's own resolution, unlike the gallery cells.
  EXPECT_EQ(photo->pixmap().size(), QSize(800, 400));
  EXPECT_EQ(page->backButton()->toolTip(), "Back");
  EXPECT_NEAR(page->backButton()->geometry().center().x(), page->width() / 2, 1) << "at the bottom centre";

  const qreal fitted = photo->scale();
  const QPointF at = photo->rect().center();
  // An angle delta of 120 is one notch of a common wheel, turned away from the user. sendEvent
  // delivers it at once, so the new scale can be read on the next line.
  QWheelEvent wheel(at, photo->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(photo, &wheel);
  EXPECT_GT(photo->scale(), fitted);
  // Taken after the zoom, which moves the image's corner by itself.
  const QPointF before = photo->imageRect().topLeft();
  QTest::mousePress(photo, Qt::LeftButton, {}, at.toPoint());
  // A move event names no button as its cause but lists the left one as held, which tells a drag
  // from plain hovering.
  QMouseEvent move(QEvent::MouseMove, at + QPointF(30, 0), photo->mapToGlobal(at + QPointF(30, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(photo, &move);
  QTest::mouseRelease(photo, Qt::LeftButton, {}, (at + QPointF(30, 0)).toPoint());
  // The drag is one to one in widget pixels even while zoomed in: 30 to the right moves the corner
  // by 30 and leaves its height alone.
  EXPECT_EQ(photo->imageRect().topLeft(), before + QPointF(30, 0));

  const int depth = navigator_->depth();
  page->backButton()->click();
  EXPECT_EQ(navigator_->depth(), depth - 1);

  // Another image opened next shows that image.
  script("/load-full-ticket-image", 200, Json{{"status", true}, {"subject", "B"}, {"image", second}}.dump());
  auto* next = openFull(QStringLiteral("8002"));
  EXPECT_EQ(next->photoView()->pixmap().size(), QSize(300, 600));
  const QImage seen = next->photoView()->grab().toImage();
  // A red picture left over from the first page would have almost no green here.
  EXPECT_GT(seen.pixelColor(seen.width() / 2, seen.height() / 2).green(), 200);
}

TEST_F(TicketImages, HistoryRowsTellStatusActionAndWhen) {
  const Json history = Json::array({
      {{"id", 1},
       {"record_id", 104},
       {"status", "Open"},
       {"action", "Inspection"},
       {"comment", ""},
       {"time", "15"},
       {"time_type", "Minutes"},
       {"action_by", "Dana"},
       {"created_date", "not a date"}},
      {{"id", 2},
       {"record_id", 104},
       {"status", "Closed"},
       {"action", "Repair"},
       {"comment", ""},
       {"time", "15"},
       {"time_type", "Minutes"},
       {"action_by", "Dana"},
       {"created_date", "2024-05-04 09:30:00"}},
  });
  script("/ticket-history", 200, history.dump());
  auto* page = static_cast<TicketHistoryListPage*>(makeTicketHistoryListPage(104));
  navigator_->push(page);
  // Stricter than the `!= 0` used for the message states: only the page at index 2 ends this wait.
  ASSERT_TRUE(waitUntil([page] { return page->view()->body()->currentIndex() == 2; }));
  EXPECT_EQ(page->view()->appBar()->title(), "History");
  const auto rows = page->view()->rows();
  ASSERT_EQ(rows.size(), 2);
  const auto text = [](QWidget* row, const char* name) { return row->findChild<QLabel*>(QLatin1String(name))->text(); };
  EXPECT_EQ(text(rows[0], "ticketHistoryStatus"), "Open");
  EXPECT_EQ(text(rows[0], "ticketHistoryAction"), "Inspection");
  // A date that can't be parsed is shown as it came, behind the "# ".
  EXPECT_EQ(text(rows[0], "ticketHistoryTime"), "# not a date");
  EXPECT_EQ(text(rows[1], "ticketHistoryStatus"), "Closed");
  EXPECT_TRUE(text(rows[1], "ticketHistoryTime").startsWith("# ")) << text(rows[1], "ticketHistoryTime").toStdString();
  // The valid date must be turned into something else. Its exact wording is left open, so the test
  // doesn't depend on the format.
  EXPECT_NE(text(rows[1], "ticketHistoryTime"), "# 2024-05-04 09:30:00");
}

}  // namespace
}  // namespace integration
