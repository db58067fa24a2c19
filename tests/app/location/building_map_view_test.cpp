/*
 * Tests the building map screen from loading to search, mostly with a fake map that records its
 * camera, markers and type. The screen first shows a globe or an error and creates its map through
 * a factory after the buildings have loaded, so a non-null map pointer tells the tests that
 * loading is over. Tests then call reportCreated() on the fake before they look at markers. Server
 * faults have to be set before the screen is built, because building it starts the load. Two tests
 * measure real pixels and widget positions instead.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "../../integration/integration_fixture.h"
#include "app/controller/location/building_map_controller.h"
#include "app/ui/view/location/building_map_view.h"
#include "platform/desktop_map_view.h"
#include "platform/fake_map_view.h"
#include "reactive/container.h"
#include "reactive/page.h"

namespace integration {
namespace building_map_view_test {

// The screen over the stand-in, with a fake map.
class BuildingMapScreen : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
  }
  // The factory passed to the view stores the map it makes, so the map member stays null until the
  // view asks for one. The view becomes a child of the page and is destroyed with it.
  void build() {
    page = std::make_unique<reactive::Page>();
    view = new BuildingMapView(page.get(), page->useController<BuildingMapController>(), [this] {
      map = new platform::FakeMapView;
      return map;
    });
    view->setParent(page.get());
    page->resize(1200, 800);
    view->resize(1200, 800);
    page->show();
  }
  // A level button's count is its second label in child order, so adding a label before it would
  // change what is read here.
  QString count(const char* button) const {
    return view->findChild<QPushButton*>(QLatin1String(button))->findChildren<QLabel*>()[1]->text();
  }
  QWidget* shownBody() const { return view->findChild<QStackedWidget*>()->currentWidget(); }

  std::unique_ptr<reactive::Page> page;
  BuildingMapView* view = nullptr;
  platform::FakeMapView* map = nullptr;
};

TEST_F(BuildingMapScreen, TurnsTheGlobeWithZeroCountsUntilLoadedThenShowsTheMapAtTheFirstCountry) {
  // Holding the reply keeps the screen in its loading state for as long as the checks need,
  // without relying on timing.
  server().setFault("GET", "/list-buildings-map", {.hold = "buildings", .times = 1});
  build();
  // Waits for the other calls, since the held one cannot finish before its release.
  ASSERT_TRUE(waitForCallsBut("buildings"));
  EXPECT_EQ(shownBody()->objectName(), QStringLiteral("mapLoadingGlobe"));
  for (const char* button : {"mapBuildingsButton", "mapCitiesButton", "mapCountriesButton"})
    EXPECT_EQ(count(button), "0");
  server().release("buildings");
  ASSERT_TRUE(waitUntil([&] { return map != nullptr; }));
  EXPECT_EQ(count("mapBuildingsButton"), "6");
  EXPECT_EQ(count("mapCountriesButton"), "3");
  EXPECT_EQ(map->initialCamera.target, (platform::LatLng{23.424076, 53.847818}));
  EXPECT_EQ(map->initialCamera.zoom, 5);
  EXPECT_EQ(map->mapType, platform::MapType::satellite);
  map->reportCreated();
  // Three markers match the count of three countries: the map starts at country level rather than
  // with its six buildings.
  EXPECT_EQ(map->markers.size(), 3);
  view->findChild<QPushButton*>(QStringLiteral("mapLayersButton"))->click();
  EXPECT_EQ(map->mapType, platform::MapType::hybrid);
  EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("mapTypeName"))->text(), QStringLiteral("Hybrid"));
}

// The level and layers buttons' white captions read over the lightest map and the darkest:
// they keep a dark edge around their light strokes.
TEST_F(BuildingMapScreen, ButtonCaptionsReadOverLightAndDarkMaps) {
  build();
  ASSERT_TRUE(waitUntil([&] { return map != nullptr; }));
  for (const QColor ground : {QColor(0xF0F0F0), QColor(Qt::white), QColor(0x0B2545)}) {
    SCOPED_TRACE(ground.name().toStdString());
    // The fake map paints its palette colour only with this flag on, and that colour takes the
    // place of map imagery under the buttons.
    map->setAutoFillBackground(true);
    QPalette palette = map->palette();
    palette.setColor(QPalette::Window, ground);
    map->setPalette(palette);
    const QImage shot = page->grab().toImage();
    for (const char* name : {"mapBuildingsButton", "mapCitiesButton", "mapCountriesButton", "mapLayersButton"}) {
      SCOPED_TRACE(name);
      auto* button = view->findChild<QPushButton*>(QLatin1String(name));
      int light = 0, dark = 0;
      for (QLabel* label : button->findChildren<QLabel*>()) {
        // A label with neither text nor picture has no strokes to measure.
        if (label->text().isEmpty() && label->pixmap().isNull()) continue;
        // The grabbed image is in device pixels while widget geometry is in logical ones, so
        // position and size are both scaled. At a ratio of 2, a label at x 50 starts at pixel 100.
        const QRect area(label->mapTo(page.get(), QPoint(0, 0)) * shot.devicePixelRatio(),
                         label->size() * shot.devicePixelRatio());
        // The bounds are inclusive because QRect's bottom() and right() name the last row and
        // column inside the rectangle.
        for (int y = area.top(); y <= area.bottom(); ++y)
          for (int x = area.left(); x <= area.right(); ++x) {
            // Ground that shows between the strokes is counted as well: 0xF0F0F0 has a gray of 240
            // and adds to the light pixels, while 0x0B2545 comes to 33 and adds to the dark ones.
            const int gray = qGray(shot.pixel(x, y));
            light += gray > 235;
            dark += gray < 90;
          }
      }
      EXPECT_GT(light, 10) << "white text";
      // An edge all around the strokes, not a faint glow: about as many dark pixels as light.
      EXPECT_GE(dark * 2, light) << "a dark edge around it (light " << light << ", dark " << dark << ")";
    }
  }
}

// On our own map, in a window of 800 × 600, the zoom buttons keep clear of the search bar and
// of the level buttons in the same corner.
TEST_F(BuildingMapScreen, ZoomButtonsKeepClearOfTheBarAndTheLevelButtonsInASmallWindow) {
  // Set up by hand instead of through build(), because the zoom buttons belong to the desktop map
  // and the fake has none.
  page = std::make_unique<reactive::Page>();
  view = new BuildingMapView(page.get(), page->useController<BuildingMapController>(),
                             [] { return new platform::DesktopMapView; });
  view->setParent(page.get());
  page->resize(800, 544);
  view->resize(800, 544);
  page->show();
  // Waits for the loaded counts as well as the zoom button, so the boxes are measured with the
  // final captions in place.
  ASSERT_TRUE(waitUntil([&] {
    auto* zoomOut = view->findChild<QToolButton*>(QStringLiteral("zoomOut"));
    return zoomOut && zoomOut->isVisible() && count("mapBuildingsButton") != QStringLiteral("0");
  }));
  // The widgets have different parents, so their rectangles are brought into page coordinates
  // before they are compared.
  const auto box = [&](QWidget* w) { return QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size()); };
  for (const char* zoom : {"zoomIn", "zoomOut"}) {
    SCOPED_TRACE(zoom);
    const QRect button = box(view->findChild<QToolButton*>(QLatin1String(zoom)));
    for (const char* other : {"mapBuildingsButton", "mapCitiesButton", "mapCountriesButton"})
      EXPECT_FALSE(button.intersects(box(view->findChild<QPushButton*>(QLatin1String(other))))) << other;
    EXPECT_FALSE(button.intersects(box(view->findChild<QWidget*>(QStringLiteral("mapSearchBar"))))) << "search bar";
  }
  // Info windows keep below the search bar, which would take their clicks.
  const QRect bar = box(view->findChild<QWidget*>(QStringLiteral("mapSearchBar")));
  // The bottom of a QRect is its last row inside, so 1 is added to reach the first free row. A bar
  // from row 10 with a height of 40 ends at row 49, and the covered part is then 50 rows high.
  EXPECT_EQ(view->mapView()->coveredTop(), view->mapView()->mapFrom(page.get(), bar.bottomLeft()).y() + 1);
}

TEST_F(BuildingMapScreen, AFailedLoadShowsItsMessageInsteadOfTheGlobe) {
  standin::Fault fault;
  fault.status = 404;
  fault.times = 1;
  server().setFault("GET", "/list-buildings-map", fault);
  build();
  ASSERT_TRUE(waitUntil([&] { return shownBody()->objectName() == QStringLiteral("mapLoadError"); }));
  EXPECT_EQ(static_cast<QLabel*>(shownBody())->text(), QStringLiteral("Not found"));
  // The factory was never called, so a failed load creates no map. The message stands alone here,
  // without the "Error: " that the dialogs put before it.
  EXPECT_EQ(map, nullptr);
}

TEST_F(BuildingMapScreen, SuggestionsAndTheClearButton) {
  build();
  ASSERT_TRUE(waitUntil([&] { return map != nullptr; }));
  map->reportCreated();
  // Taken by reference, so the names added below land in the list that the view itself searches.
  auto& buildings = page->useController<BuildingMapController>()->buildings;
  for (const char* name : {"Alpha Court", "Zeta Hall", "beta hall", "Gamma HALL", "Delta Hall", "Epsilon Hall"}) {
    Building b;
    b.buildingName = QString::fromLatin1(name);
    buildings.append(b);
  }
  // Six names contain "hall" in some case, but five are returned. Sorting comes before the cut and
  // follows character codes, which puts "beta hall" after "Zeta Hall" and drops it. Cutting first
  // would have lost "Epsilon Hall", the last one added.
  EXPECT_EQ(view->suggestionsFor(QStringLiteral("hall")),
            (QStringList{QStringLiteral("Delta Hall"), QStringLiteral("Epsilon Hall"), QStringLiteral("Gamma HALL"),
                         QStringLiteral("Old Souk Hall"), QStringLiteral("Zeta Hall")}));
  EXPECT_EQ(view->suggestionsFor(QStringLiteral("MARINA")), QStringList{QStringLiteral("Marina Point")});

  QTest::keyClicks(view->searchField(), QStringLiteral("creek"));
  auto* model = static_cast<QStringListModel*>(view->completer()->model());
  EXPECT_EQ(model->stringList(), QStringList{QStringLiteral("Creek Tower")});
  // Emitting the signal takes the place of picking a row in the list. The choice fills the field
  // and leaves one marker, for the chosen building.
  emit view->completer()->activated(QStringLiteral("Creek Tower"));
  EXPECT_EQ(view->searchField()->text(), QStringLiteral("Creek Tower"));
  EXPECT_EQ(map->markers.size(), 1);
  EXPECT_EQ(map->markers.front().infoWindow.title, QStringLiteral("CREEK TOWER, DUBAI"));
  auto* opacity = static_cast<QGraphicsOpacityEffect*>(view->clearButton()->graphicsEffect());
  // The button counts as visible from the start of its fade, so its opacity is waited for
  // separately. After the click, its disappearance is waited for too.
  EXPECT_TRUE(view->clearButton()->isVisible());
  EXPECT_TRUE(waitUntil([&] { return opacity->opacity() == 1.0; })) << "fades in";
  view->clearButton()->click();
  EXPECT_TRUE(view->searchField()->text().isEmpty());
  EXPECT_TRUE(waitUntil([&] { return !view->clearButton()->isVisible(); }));
}

TEST_F(BuildingMapScreen, OneClickOnTheMagnifierWithTheSuggestionsOpenSearches) {
  build();
  ASSERT_TRUE(waitUntil([&] { return map != nullptr; }));
  map->reportCreated();
  page->activateWindow();
  // The field needs the focus for its completer to open the list as the keys arrive.
  view->searchField()->setFocus();
  QTest::keyClicks(view->searchField(), QStringLiteral("creek"));
  QWidget* popup = view->completer()->popup();
  ASSERT_TRUE(popup->isVisible());
  // Through the window, as the pointer presses: an open list takes every press first.
  auto* magnifier = view->findChild<QToolButton*>(QStringLiteral("mapSearchButton"));
  QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, magnifier->mapTo(page.get(), magnifier->rect().center()));
  EXPECT_FALSE(popup->isVisible());
  QListWidget* found = nullptr;
  // The assignment inside the condition keeps the list once it appears, so the checks below can
  // use it without a second search.
  ASSERT_TRUE(waitUntil([&] { return (found = view->findChild<QListWidget*>(QStringLiteral("buildingSuggestions"))); }))
      << "the one click searched";
  ASSERT_EQ(found->count(), 1);
  EXPECT_EQ(found->item(0)->text(), QStringLiteral("Creek Tower"));
}

TEST_F(BuildingMapScreen, TheBuildingListOpensOverTheMapsCentreWithItsTitleAtTheListsSide) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction);
    QGuiApplication::setLayoutDirection(direction);
    // Layout direction belongs to the whole application, so the guard puts it back even when an
    // ASSERT leaves the test early. Otherwise later tests would run mirrored.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    build();
    page->resize(800, 544);
    view->resize(800, 544);
    ASSERT_TRUE(waitUntil([&] { return map != nullptr; }));
    map->reportCreated();
    // The text goes straight to the controller, so no suggestion list opens over the screen before
    // the search starts.
    page->useController<BuildingMapController>()->searchText = QStringLiteral("hall");
    emit view->searchField()->returnPressed();
    QListWidget* found = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (found = view->findChild<QListWidget*>(QStringLiteral("buildingSuggestions"))); }));
    QWidget* dialog = found->window();
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }));
    // The dialog is a window of its own, so both centres are compared in global coordinates. The
    // allowed distance of 4 is the sum of both axes: 2 across and 2 down passes, 3 and 2 does not.
    const QPoint mapCentre = view->mapView()->mapToGlobal(view->mapView()->rect().center());
    const QPoint dialogCentre = dialog->frameGeometry().center();
    EXPECT_LE((mapCentre - dialogCentre).manhattanLength(), 4) << "not over the map's centre";
    QLabel* title = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>())
      if (label->text() == QStringLiteral("Select a Building")) title = label;
    ASSERT_TRUE(title);
    const Qt::Alignment side = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    // AlignAbsolute stops Qt from mirroring left and right in a right-to-left layout, so the flag
    // names the real side of the screen. The horizontal mask includes that bit, which is why it is
    // part of the expected value.
    EXPECT_EQ(title->alignment() & Qt::AlignHorizontal_Mask, side | Qt::AlignAbsolute);
    dialog->close();
    // Destroys this page before build() makes the next one, as plain assignment would let both
    // exist for a moment.
    page.reset();
  }
}

}  // namespace building_map_view_test
}  // namespace integration
