/*
 * Drives the chain of dialogs that leads from a building through towers, floors and rooms to
 * devices, using clicks over a test server's demo data. The fixture signs in and waits for the
 * controller's buildings. A test then takes a building by id, opens a dialog over the shared
 * window, clicks tiles and checks which dialog is on top. Content comes with a server reply, so
 * labels can be read only after the loading placeholder has given way, and the opening helpers
 * wait for that. Closed dialogs are deleted later, so guarded pointers track them. The last test
 * checks the search and capitalising functions with no window at all.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "../../integration/integration_fixture.h"
#include "app/controller/location/building_map_controller.h"
#include "app/data/model/location/building_list_data.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/data/model/location/space_device.h"
#include "app/ui/icons/device_type_icons.h"
#include "app/ui/view/location/building_info_dialog.h"
#include "app/ui/view/location/building_information_dialog.h"
#include "app/ui/view/location/device_info_dialog.h"
#include "app/ui/view/location/device_list_info_dialog.h"
#include "app/ui/view/location/device_type_info_dialog.h"
#include "app/ui/view/location/drill_down_card.h"
#include "app/ui/view/location/my_leading_widget.h"
#include "app/ui/view/location/room_info_dialog.h"
#include "app/ui/view/location/tower_info_dialog.h"
#include "reactive/container.h"

namespace integration {
namespace building_map_dialogs_test {

// The drill-down dialogs over the stand-in's demo buildings, in a window of their own.
class BuildingMapDialogs : public IntegrationTest {
 protected:
  // The wait for isLoaded() matters because building() searches the controller's list without
  // waiting for it. Sign-in comes first, and the window is shown last so that the dialogs have a
  // visible parent to open over.
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(qs(server().issueToken(101)));
    controller = reactive::Container::instance().find<BuildingMapController>();
    ASSERT_TRUE(waitUntil([&] { return controller->isLoaded(); }));
    window.resize(1000, 800);
    window.show();
  }
  // Returns a copy, so a dialog built from it does not depend on the controller's list. An unknown
  // id marks the test as failed but still returns an empty Building, because ADD_FAILURE does not
  // leave the function.
  Building building(qint64 id) const {
    for (const Building& b : controller->buildings)
      if (b.buildingId == id) return b;
    ADD_FAILURE() << "no building " << id;
    return {};
  }
  DrillDownDialog* top() { return DrillDownDialog::topOf(&window); }
  // Opens `dialog` and waits for its content (or error) in place of the shimmer.
  template <class D>
  D* open(D* dialog) {
    dialog->open();
    // EXPECT is used because ASSERT returns without a value, which a helper that returns a pointer
    // cannot do. Both placeholder names are tested, so whatever replaces them ends the wait, an
    // error label included.
    EXPECT_TRUE(waitUntil([&] {
      return dialog->shownContent()->objectName() != QStringLiteral("myShimmeringCard") &&
             dialog->shownContent()->objectName() != QStringLiteral("buildingShimmer");
    }));
    return dialog;
  }
  // Waits twice: first until a dialog of this name is on top, then until its placeholder is gone.
  // The null check in the first wait covers the time when no dialog is open. A click needs this
  // helper rather than open(), since the dialog is created by the click itself.
  DrillDownDialog* waitForTop(const char* objectName) {
    EXPECT_TRUE(waitUntil([&] { return top() && top()->objectName() == QLatin1String(objectName); })) << objectName;
    DrillDownDialog* dialog = top();
    EXPECT_TRUE(waitUntil([&] { return dialog->shownContent()->objectName() != QStringLiteral("myShimmeringCard"); }));
    return dialog;
  }
  // Count tiles share one object name, so the caption property tells them apart. The result keeps
  // the order of the children, which lets front() stand for the tile on the first card. An empty
  // list means that the caption is not a tile in this dialog.
  static QList<QPushButton*> tiles(QWidget* dialog, const QString& caption) {
    QList<QPushButton*> out;
    for (auto* b : dialog->findChildren<QPushButton*>(QStringLiteral("countTile")))
      if (b->property("caption").toString() == caption) out.append(b);
    return out;
  }
  // Keeps the order in which the labels are found, so two lists read from one dialog can be
  // matched by index, such as titles with their values.
  static QStringList texts(QWidget* dialog, const char* objectName) {
    QStringList out;
    for (auto* l : dialog->findChildren<QLabel*>(QLatin1String(objectName))) out.append(l->text());
    return out;
  }
  // Waits for a closed dialog to be deleted.
  static bool gone(const QPointer<DrillDownDialog>& dialog) {
    // A DeferredDelete event waits for control to return to the right event loop level, so it is
    // sent by hand on every poll. The QPointer turns null when the object is destroyed, and that
    // ends the wait.
    return waitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    });
  }
  // Sets up a failure that is used once: with times at 1, a later request to the same path gets
  // its normal answer again.
  static void fail(const std::string& path, int status) {
    standin::Fault fault;
    fault.status = status;
    fault.times = 1;
    server().setFault("GET", path, fault);
  }

  // Members are destroyed in reverse order, so the window goes first, while this reference still
  // keeps the controller alive.
  std::shared_ptr<BuildingMapController> controller;
  QWidget window;
};

// A zero count still shows as a tile, but clicking it must leave the same dialog on top. The
// second half goes down two levels and comes back one at a time, once by the close button and once
// by a click beside the dialog.
TEST_F(BuildingMapDialogs, CountTilesOpenTheNextLevelOnlyAboveZeroAndCloseUnwindsOneLevel) {
  // Old Souk Hall: no towers, no devices.
  auto* empty = open(new BuildingInfoDialog(building(6), &window));
  for (const char* caption : {"Total Devices", "Tower"}) {
    ASSERT_EQ(tiles(empty, QString::fromLatin1(caption)).size(), 1) << caption;
    // A tap opens its level at once, and a level asks for its data when it opens.
    tiles(empty, QString::fromLatin1(caption)).front()->click();
    ASSERT_TRUE(waitForCalls());
    EXPECT_EQ(top(), empty) << caption;
  }
  empty->close();

  auto* harbour = open(new BuildingInfoDialog(building(1), &window));
  EXPECT_EQ(harbour->title(), QStringLiteral("Harbour View"));
  EXPECT_EQ(harbour->location(), QStringLiteral("DUBAI, UNITED ARAB EMIRATES"));
  EXPECT_TRUE(tiles(harbour, QStringLiteral("Floor")).isEmpty()) << "the building's floor count is plain";
  tiles(harbour, QStringLiteral("Tower")).front()->click();
  DrillDownDialog* towers = waitForTop("towerInfoDialog");
  // Numbered by position; the room count is never a tile.
  EXPECT_EQ(texts(towers, "leadingCaption"), (QStringList{QStringLiteral("Tower 1"), QStringLiteral("Tower 2")}));
  EXPECT_TRUE(tiles(towers, QStringLiteral("Room")).isEmpty());
  // The floor count that is plain text for the building is a tile here, since floors are opened
  // from their tower.
  tiles(towers, QStringLiteral("Floor")).front()->click();
  DrillDownDialog* floors = waitForTop("floorInfoDialog");
  EXPECT_EQ(floors->location(), QStringLiteral("HARBOUR VIEW, DUBAI, UNITED ARAB EMIRATES"));

  auto* close = floors->findChild<QPushButton*>(QStringLiteral("drillDownClose"));
  // The guarded pointer has to be taken before the click, because closing leads to deletion and
  // the plain pointer then no longer says whether the dialog exists.
  QPointer<DrillDownDialog> closed(floors);
  close->click();
  EXPECT_TRUE(gone(closed));
  EXPECT_EQ(top(), towers);
  // A click outside the dialog closes it too.
  QTest::mouseClick(towers, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(top(), harbour);
}

// The location line grows with depth. The floor dialog's own device total keeps the building's
// line, while the devices and rooms of one floor put the tower's name in front of it.
TEST_F(BuildingMapDialogs, EachLevelNamesItsPlaceAndHandsItsLocationToTheDeviceLists) {
  auto* towers = open(new BuildingInfoDialog(building(1), &window));
  tiles(towers, QStringLiteral("Tower")).front()->click();
  auto* towerDialog = waitForTop("towerInfoDialog");
  tiles(towerDialog, QStringLiteral("Floor")).front()->click();
  auto* floorDialog = waitForTop("floorInfoDialog");
  struct Case {
    const char* tile;
    const char* location;
  };
  const Case cases[] = {{"Total Devices", "HARBOUR VIEW, DUBAI, UNITED ARAB EMIRATES"},
                        {"Device", "NORTH TOWER, HARBOUR VIEW, DUBAI, UNITED ARAB EMIRATES"},
                        {"Room", "NORTH TOWER, HARBOUR VIEW, DUBAI, UNITED ARAB EMIRATES"}};
  for (const Case& c : cases) {
    tiles(floorDialog, QString::fromLatin1(c.tile)).front()->click();
    // Any dialog other than the floor dialog ends the wait, as the three tiles do not lead to the
    // same kind of dialog.
    ASSERT_TRUE(waitUntil([&] { return top() != floorDialog; })) << c.tile;
    EXPECT_EQ(top()->location(), QString::fromLatin1(c.location)) << c.tile;
    QPointer<DrillDownDialog> shown(top());
    shown->close();
    // The dialog must be gone before the next case, which clicks the floor dialog again and takes
    // whatever lies above it as its own result.
    ASSERT_TRUE(gone(shown));
  }
}

TEST_F(BuildingMapDialogs, EmptyAreasShowNoTileAndEmptyValuesADash) {
  // Creek Tower's meeting rooms have no area; its tower meter has no value.
  const Building creek = building(5);
  // The tower and floor are filled in by hand, so the room dialog can be opened without passing
  // through the levels above. Their ids must match the demo data, since the rooms come from the
  // server.
  Tower tower;
  tower.towerId = 51;
  tower.towerName = QStringLiteral("North Tower");
  Floor floor;
  floor.floorId = 511;
  floor.floorName = QStringLiteral("Ground Floor");
  auto* rooms = open(new RoomInfoDialog(creek, tower, floor, &window));
  const auto cards = rooms->findChildren<DrillDownCard*>();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[0]->findChildren<QWidget*>(QStringLiteral("areaTile")).size(), 1);
  EXPECT_EQ(cards[1]->findChildren<QWidget*>(QStringLiteral("areaTile")).size(), 0);

  auto* device = open(new DeviceInfoDialog(512, QStringLiteral("North Tower"), QStringLiteral("Creek Tower"), &window));
  // Titles and values are separate labels matched by position, hence the size check before a
  // title's index is used to pick its value.
  const QStringList titles = texts(device, "endingTitle"), values = texts(device, "endingValue");
  ASSERT_EQ(titles.size(), values.size());
  EXPECT_EQ(values[titles.indexOf(QStringLiteral("Current Value"))], QStringLiteral("-"));
  EXPECT_EQ(values[titles.indexOf(QStringLiteral("Interface"))], QStringLiteral("Modbus"));
  const QStringList highlights = texts(device, "highlightLabel");
  // The record has no closed count: the tile keeps its fixed "0", never a dash or a made-up figure.
  EXPECT_EQ(texts(device, "highlightValue")[highlights.indexOf(QStringLiteral("Closed Ticket"))], QStringLiteral("0"));
}

// Kinds 3, 1, 3 make two cards: kind 3 comes first with a count of 2, then kind 1 with a count of
// 1. Sorting by id would put kind 1 first and fail the test.
TEST_F(BuildingMapDialogs, DeviceTypesGroupInOrderOfFirstAppearanceWithTheInfoIconForUnknownKinds) {
  // Creek Tower's own devices are of kinds 3, 1, 3.
  auto* types =
      open(new DeviceTypeInfoDialog(51, QStringLiteral("North Tower"), QStringLiteral("Creek Tower"), 0, &window));
  const auto cards = types->findChildren<DrillDownCard*>();
  ASSERT_EQ(cards.size(), 2);
  EXPECT_EQ(cards[0]->property("typeId").toLongLong(), 3);
  EXPECT_EQ(texts(types, "deviceTypeCount"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
  EXPECT_EQ(texts(types, "cardTitle"), (QStringList{QStringLiteral("Valve"), QStringLiteral("Meter")}));
  QTest::mouseClick(cards[0], Qt::LeftButton);
  auto* list = waitForTop("deviceListInfoDialog");
  EXPECT_EQ(texts(list, "cardTitle"),
            (QStringList{QStringLiteral("Chilled Water Valve 51"), QStringLiteral("Hot Water Valve 51")}));
  EXPECT_EQ(list->location(), QStringLiteral("CREEK TOWER"));

  // The icon of kind 9 serves as the reference, so the test does not depend on a particular
  // character code. Kind 1 must differ from it, or the comparison would also pass if every kind
  // had the same icon.
  const char32_t info = deviceTypeIcon(9);
  for (qint64 id : {0, 1000, -1}) EXPECT_EQ(deviceTypeIcon(id), info) << id;
  EXPECT_NE(deviceTypeIcon(1), info);
  // The room's kinds 9 and 1000 both show it.
  auto* room = open(new DeviceTypeInfoDialog(5111, QStringLiteral("Plant Room"), QString(), 0, &window));
  const auto leading = room->findChildren<MyLeadingWidget*>();
  // Two widgets show that kinds 9 and 1000 stay separate groups although they share an icon.
  ASSERT_EQ(leading.size(), 2);
  for (auto* l : leading) EXPECT_EQ(l->icon(), info);
}

TEST_F(BuildingMapDialogs, AFailureShowsErrorAndItsMessageAndAReplyAfterClosingIsDropped) {
  fail("/building-structure", 404);
  auto* failed = open(new BuildingInfoDialog(building(1), &window));
  EXPECT_EQ(failed->shownContent()->objectName(), QStringLiteral("buildingError"));
  // The dialog puts "Error: " before the message, which for status 404 is "Not found".
  EXPECT_EQ(static_cast<QLabel*>(failed->shownContent())->text(), QStringLiteral("Error: Not found"));
  failed->close();

  server().setFault("GET", "/space-list", {.hold = "late", .times = 1});
  // Clearing the log here makes the request count at the end cover this one opening alone.
  server().clearRequests();
  QPointer<DrillDownDialog> closed(new TowerInfoDialog(building(1), &window));
  closed->open();
  closed->close();
  ASSERT_TRUE(gone(closed));
  // Order matters: the dialog is closed and destroyed while its reply is still held, and only then
  // is the reply released. The reply therefore arrives with no dialog to receive it, and must
  // neither fail nor bring one back.
  ASSERT_TRUE(waitForCallsBut("late"));
  server().release("late");
  ASSERT_TRUE(waitForCalls()) << "the late reply has come";
  EXPECT_EQ(top(), nullptr);
  EXPECT_EQ(server().requestsTo("/space-list").size(), 1u) << "one request per opening";
}

// Row 5 holds a boolean shown as text, while rows 6 and 7 show that an empty text and a null both
// become a dash.
TEST_F(BuildingMapDialogs, BuildingInformationListsTheFactsAndFiltersByTheirCapitalisedNames) {
  auto* info = open(new BuildingInformationDialog(building(1), &window));
  auto* table = info->findChild<QTableWidget*>(QStringLiteral("buildingInformationList"));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->rowCount(), 8);
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Building area"));
  EXPECT_EQ(table->item(5, 1)->text(), QStringLiteral("true"));
  EXPECT_EQ(table->item(6, 1)->text(), QStringLiteral("-")) << "an empty text";
  EXPECT_EQ(table->item(7, 1)->text(), QStringLiteral("-")) << "null";
  auto* search = info->findChild<QLineEdit*>(QStringLiteral("buildingInformationSearch"));
  // The typed "area" is capitalised to "Area" before matching, so it finds "Area total" but not
  // "Building area", where the word starts with a small letter.
  search->setText(QStringLiteral("area"));
  QStringList shown;
  // Rows that are filtered out may stay in the table as hidden rows, so only the visible ones are
  // collected.
  for (int r = 0; r < table->rowCount(); ++r)
    if (!table->isRowHidden(r)) shown.append(table->item(r, 0)->text());
  EXPECT_EQ(shown, QStringList{QStringLiteral("Area total")});

  // Old Souk Hall has no facts: the field over an empty list.
  auto* none = open(new BuildingInformationDialog(building(6), &window));
  ASSERT_TRUE(none->findChild<QLineEdit*>(QStringLiteral("buildingInformationSearch")));
  EXPECT_EQ(none->findChild<QTableWidget*>(QStringLiteral("buildingInformationList"))->rowCount(), 0);
}

TEST(BuildingInformationSearch, MatchesTheCapitalisedSearchInTheCapitalisedKey) {
  using Entry = BuildingInformationDialog::Entry;
  // keyLabel() turns each underscore into a space and capitalises the result, so "zone__12"
  // becomes "Zone  12" with two spaces.
  const QList<Entry> entries = {{BuildingInformationDialog::keyLabel(QStringLiteral("building_area")), {}},
                                {BuildingInformationDialog::keyLabel(QStringLiteral("area_total")), {}},
                                {BuildingInformationDialog::keyLabel(QStringLiteral("floor_2_rooms")), {}},
                                {BuildingInformationDialog::keyLabel(QStringLiteral("zone__12")), {}}};
  struct Case {
    const char* search;
    QStringList keys;
  };
  // The search is capitalised and then matched with case anywhere in the label. "BUILDING A"
  // becomes "Building a" and is found in "Building area". Spaces are not trimmed, so two of them
  // match only the label that has two in a row, and an empty search keeps all four entries.
  const Case cases[] = {
      {"", {"Building area", "Area total", "Floor 2 rooms", "Zone  12"}},
      {"area", {"Area total"}},
      {"Build", {"Building area"}},
      {"BUILDING A", {"Building area"}},
      {"2", {"Floor 2 rooms", "Zone  12"}},
      {"  ", {"Zone  12"}},
  };
  for (const Case& c : cases) {
    QStringList keys;
    for (const Entry& e : BuildingInformationDialog::filteredData(entries, QString::fromUtf8(c.search)))
      keys.append(e.first);
    EXPECT_EQ(keys, c.keys) << c.search;
  }
  EXPECT_EQ(BuildingInformationDialog::capitalize(QStringLiteral("  ")), QStringLiteral("  "));
  // Capitalising also lowers the rest of the text: "hVAC zone" gives "Hvac zone", so the capitals
  // of an abbreviation are lost.
  EXPECT_EQ(BuildingInformationDialog::capitalize(QStringLiteral("hVAC zone")), QStringLiteral("Hvac zone"));
}

}  // namespace building_map_dialogs_test
}  // namespace integration
