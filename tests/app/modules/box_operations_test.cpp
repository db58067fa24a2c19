/*
 * Checks the boxes that keep modules, sections, pages and privileges: which records their views
 * show, how selection and favourite marks behave, and what is left after a restart. Tests store
 * records through the fixture's add helpers and read them through getIterable, which is limited to
 * the current user and, for modules, sections and pages, to mobile access, or through getData by
 * id. The add helpers return the objects the boxes hold, so a mark set through such a pointer is
 * seen by the box and a mark the box clears is seen by the test. Marks meant to outlast a restart
 * are followed by putData.
 */
#include <gtest/gtest.h>

#include <QList>
#include <algorithm>

#include "modules_fixture.h"

namespace {

class ModuleBoxes : public ModulesFixture {};

// The record types keep their id under different field names, so the caller passes the function
// that reads it. The order of the records is kept, which lets one comparison check both content
// and order.
template <class R, class F>
QList<qint64> ids(const QList<std::shared_ptr<R>>& records, F id) {
  QList<qint64> out;
  for (const auto& record : records) out.append(id(*record));
  return out;
}

TEST_F(ModuleBoxes, ViewsHoldTheUsersMobileRecordsInAscendingIdOrder) {
  // The ids go in unsorted, so insertion order cannot pass for id order. Each one gives a linked
  // set: module 30 gets section 130, which gets page 530.
  for (qint64 id : {30, 10, 20}) {
    addModule(id, QStringLiteral("M"));
    addSection(id + 100, id, QStringLiteral("S"));
    addPage(id + 500, id + 100, QStringLiteral("P"));
    addPrivilege(id);
  }
  // Another user's records and records without mobile access stay out of every view.
  addModule(5, QStringLiteral("Other"), kOtherUser);
  // The trailing 0 is what withholds mobile access.
  addModule(40, QStringLiteral("Web"), kUser, 0);
  addSection(105, 5, QStringLiteral("Other"), kOtherUser);
  addSection(140, 40, QStringLiteral("Web"), kUser, 0);
  addPage(505, 105, QStringLiteral("Other"), kOtherUser);
  addPage(540, 140, QStringLiteral("Web"), kUser, 0);
  addPrivilege(5, kOtherUser);

  EXPECT_EQ(ids(modules()->getIterable(), [](const auto& r) { return r.id; }), (QList<qint64>{10, 20, 30}));
  EXPECT_EQ(ids(sections()->getIterable(), [](const auto& r) { return r.containerId; }),
            (QList<qint64>{110, 120, 130}));
  EXPECT_EQ(ids(pages()->getIterable(), [](const auto& r) { return r.groupId; }), (QList<qint64>{510, 520, 530}));
  EXPECT_EQ(ids(privileges()->getIterable(), [](const auto& r) { return r.moduleId; }), (QList<qint64>{10, 20, 30}));

  // Without a stored user only records of user 0 are seen.
  prefs()->preferences->remove("user_id");
  EXPECT_TRUE(modules()->getIterable().isEmpty());
  // The view follows the stored user at once: the records added above are still in the box, but
  // just the one for user 0 shows.
  addModule(7, QStringLiteral("Nobody's"), 0);
  EXPECT_EQ(ids(modules()->getIterable(), [](const auto& r) { return r.id; }), QList<qint64>{7});
}

TEST_F(ModuleBoxes, PrivilegesAreGrantedByAVisibleModuleWithIdZeroOrAPrivilegeRow) {
  EXPECT_FALSE(modules()->isUserGrantedPrivileges());  // empty view
  addModule(12, QStringLiteral("Locations"));
  EXPECT_FALSE(modules()->isUserGrantedPrivileges());
  // A row counts for its own user, so another user's row for module 12 grants nothing here.
  addPrivilege(12, kOtherUser);
  EXPECT_FALSE(modules()->isUserGrantedPrivileges());
  addPrivilege(9);  // a row for a module the user does not see
  EXPECT_FALSE(modules()->isUserGrantedPrivileges());
  // Module 9 now has both a record and a row, but without mobile access it stays out of the view,
  // and the row alone is not enough.
  addModule(9, QStringLiteral("Tickets"), kUser, 0);
  EXPECT_FALSE(modules()->isUserGrantedPrivileges());
  // Module 12 still has no row of this user, so the change to true comes from id 0 alone.
  addModule(0, QStringLiteral("Home"));
  EXPECT_TRUE(modules()->isUserGrantedPrivileges());
}

TEST_F(ModuleBoxes, ModuleSelectionTakesTheHighestSelectedIdAndClearsOnlyTheView) {
  const auto a = addModule(1, QStringLiteral("Dashboards"));
  const auto b = addModule(12, QStringLiteral("Locations"));
  const auto other = addModule(17, QStringLiteral("Other's"), kOtherUser);
  EXPECT_FALSE(modules()->isModuleSelected());
  // A module can have id 0 too, so this result does not by itself mean that nothing is selected;
  // isModuleSelected tells the two apart.
  EXPECT_EQ(modules()->getSelectedModule(), 0);
  EXPECT_EQ(modules()->getSelectedModuleName(), QString());

  modules()->selectModule(a);
  modules()->selectModule(b);
  // Id 17 is the highest of the three selected, but it belongs to another user, so the answer
  // below stays 12.
  modules()->selectModule(other);
  EXPECT_TRUE(modules()->isModuleSelected());
  EXPECT_EQ(modules()->getSelectedModule(), 12);
  EXPECT_EQ(modules()->getSelectedModuleName(), QStringLiteral("Locations"));

  modules()->unselectAllModule();
  EXPECT_FALSE(a->isSelected);
  EXPECT_FALSE(b->isSelected);
  EXPECT_TRUE(other->isSelected);
  EXPECT_FALSE(modules()->isModuleSelected());
}

TEST_F(ModuleBoxes, SectionAndPageSelectionPicksTheFirstOfTheViewByAscendingId) {
  addSection(153, 1, QStringLiteral("Dashboards"));
  addSection(142, 1, QStringLiteral("On Demand"));
  // Sections 100 and 101 have lower ids than 142 but are out of the view, and 142 was added after
  // 153. Getting 142 therefore proves the lowest visible id is taken, not the lowest stored or the
  // first added. Page 500 plays the same part for page 542.
  addSection(100, 1, QStringLiteral("Other's"), kOtherUser);
  addSection(101, 1, QStringLiteral("Web"), kUser, 0);
  addPage(574, 153, QStringLiteral("Dashboard"));
  addPage(544, 142, QStringLiteral("Frame"));
  addPage(542, 142, QStringLiteral("Slide"));
  addPage(500, 142, QStringLiteral("Other's"), kOtherUser);

  EXPECT_EQ(sections()->getFirstContainerId(1), 142);
  // The argument is the parent's id, a module for sections and a section for pages. The call marks
  // the first child and returns its id, which serves as the parent for the next step: module 1
  // gives section 142, which gives page 542.
  EXPECT_EQ(sections()->selectModuleWithId(1), 142);
  EXPECT_EQ(pages()->selectModuleWithId(142), 542);
  EXPECT_TRUE(sections()->getData(142)->isSelected);
  EXPECT_FALSE(sections()->getData(153)->isSelected);
  EXPECT_TRUE(pages()->getData(542)->isSelected);
  EXPECT_EQ(sections()->getSelectedModule(), 142);
  EXPECT_EQ(pages()->getSelectedModule(), 542);
  EXPECT_EQ(sections()->getContainerName(142), QStringLiteral("On Demand"));
  EXPECT_EQ(pages()->getGroupTitle(542), QStringLiteral("Slide"));

  // None to choose: nothing is marked.
  EXPECT_EQ(sections()->selectModuleWithId(99), 0);
  EXPECT_EQ(pages()->selectModuleWithId(999), 0);

  // Several selected pages: the highest id counts.
  pages()->selectModuleWithId(153);
  EXPECT_EQ(pages()->getSelectedModule(), 574);

  sections()->unselectAllModule();
  pages()->unselectAllModule();
  EXPECT_FALSE(sections()->isModuleSelected());
  EXPECT_FALSE(pages()->isModuleSelected());
  EXPECT_EQ(pages()->getSelectedModule(), 0);
}

TEST_F(ModuleBoxes, UnselectingLeavesOtherUsersAndHiddenRecordsAlone) {
  const auto mine = addSection(10, 1, QStringLiteral("Mine"));
  const auto others = addSection(11, 1, QStringLiteral("Other's"), kOtherUser);
  const auto hidden = addPage(12, 10, QStringLiteral("Hidden"), kUser, 0);
  // The marks are written straight to the records, since selecting by parent id picks from the
  // view and could not reach the two outside it.
  mine->isSelected = others->isSelected = hidden->isSelected = true;
  sections()->unselectAllModule();
  pages()->unselectAllModule();
  EXPECT_FALSE(mine->isSelected);
  EXPECT_TRUE(others->isSelected);
  EXPECT_TRUE(hidden->isSelected);
}

// A download keeps a stored favourite mark; a mark the user cleared on the stored record stays
// cleared, also after the box files are opened again by a new process.
TEST_F(ModuleBoxes, FavouriteMarksSurviveDownloadsAndRestartsAndSoDoesTheirRemoval) {
  const auto page = addPage(574, 153, QStringLiteral("Dashboard"));
  page->isFavourite = true;
  page->isSelected = true;
  pages()->putData(page);
  auto module = addModule(1, QStringLiteral("Dashboards"));
  module->isFavourite = true;
  modules()->putData(module);

  // The server sends them again without the mark and not selected.
  const auto download = addPage(574, 153, QStringLiteral("Dashboard"));
  EXPECT_TRUE(download->isFavourite);
  EXPECT_FALSE(download->isSelected);
  EXPECT_TRUE(addModule(1, QStringLiteral("Dashboards"))->isFavourite);
  // This section was never marked, so there is nothing to carry over.
  EXPECT_TRUE(addSection(153, 1, QStringLiteral("S"))->isFavourite == false);

  restart();
  EXPECT_TRUE(pages()->getData(574)->isFavourite);
  EXPECT_TRUE(modules()->getData(1)->isFavourite);

  // The user clears the marks on the stored records.
  for (const auto& stored : pages()->getIterable()) {
    stored->isFavourite = false;
    pages()->putData(stored);
  }
  // Both getData calls must give the same object, or the change would be lost before the put.
  // Because the stored record itself is already cleared, the put finds no old mark to carry over;
  // a new record with the mark off would have got it back, as the download above did.
  modules()->getData(1)->isFavourite = false;
  modules()->putData(modules()->getData(1));
  restart();
  EXPECT_FALSE(pages()->getData(574)->isFavourite);
  EXPECT_FALSE(modules()->getData(1)->isFavourite);
  // With the stored mark gone, a further download must not revive it, neither now nor after the
  // next restart.
  EXPECT_FALSE(addPage(574, 153, QStringLiteral("Dashboard"))->isFavourite);
  restart();
  EXPECT_FALSE(pages()->getData(574)->isFavourite);
}

TEST_F(ModuleBoxes, CollapsedStateIsNotStored) {
  // Set to the opposite of what a reloaded record has, so that true after the restart shows the
  // value was not kept.
  addSection(153, 1, QStringLiteral("Dashboards"))->isHide = false;
  addModule(1, QStringLiteral("Dashboards"))->isHide = false;
  sections()->putData(sections()->getData(153));
  modules()->putData(modules()->getData(1));
  restart();
  // Stops the test if the record did not come back, since the next line dereferences it.
  ASSERT_TRUE(sections()->getData(153));
  EXPECT_TRUE(sections()->getData(153)->isHide);
  EXPECT_TRUE(modules()->getData(1)->isHide);
  // The title did survive, so the record was really stored and it is just the collapsed state that
  // was left out.
  EXPECT_EQ(sections()->getData(153)->title, QStringLiteral("Dashboards"));
}

// One record per id and server: a second user's download takes the id over.
TEST_F(ModuleBoxes, ASecondUsersRecordReplacesTheFirstUsersRecordOfTheSameId) {
  addSection(153, 1, QStringLiteral("Mine"));
  addModule(1, QStringLiteral("Mine"));
  addSection(153, 1, QStringLiteral("Theirs"), kOtherUser);
  addModule(1, QStringLiteral("Theirs"), kOtherUser);
  // The first user's views are empty because the records were replaced, not added beside the old
  // ones.
  EXPECT_TRUE(sections()->getIterable().isEmpty());
  EXPECT_TRUE(modules()->getIterable().isEmpty());
  signInAs(kOtherUser);
  EXPECT_EQ(sections()->getIterable().value(0)->title, QStringLiteral("Theirs"));
  EXPECT_EQ(modules()->getIterable().value(0)->name, QStringLiteral("Theirs"));
}

}  // namespace
