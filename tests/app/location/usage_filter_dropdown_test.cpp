/*
 * Checks a combo box bound to two observables, a list of entries and the selected entry, in both
 * directions. SetUp binds the box and counts notifications of the selection; the tests then change
 * the observables or send key and signal input, and read back items, index, text and count. The
 * last test renders the widget instead and compares pixels and font sizes.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QTest>
#include <memory>

#include "app/data/model/location/user_buildings_list.h"
#include "app/ui/widget/usage_filter_dropdown.h"
#include "grab_path.h"

namespace usage_filter_dropdown_test {

using Entry = std::shared_ptr<UserBuildingsList>;

// The observables a controller would hold.
struct BuildingFilter {
  reactive::List<Entry> list;
  reactive::Value<Entry> selected;
};

// The name is optional because an absent name and an empty one are listed differently: nullopt
// becomes "Unknown", an empty string stays an empty item.
Entry entry(const char* id, std::optional<QString> name) {
  auto e = std::make_shared<UserBuildingsList>();
  e->buildingId = QLatin1String(id);
  e->buildingName = std::move(name);
  return e;
}

QStringList itemTexts(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

class UsageFilterDropdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The label function passes the optional on unchanged, so the text for an absent name has to
    // come from the dropdown.
    dropdown.bind(filter, &BuildingFilter::list, &BuildingFilter::selected,
                  [](const UserBuildingsList& b) { return b.buildingName; });
    filter->selected.subscribe(&dropdown, [this](const Entry&) { ++changes; });
  }

  std::shared_ptr<BuildingFilter> filter = std::make_shared<BuildingFilter>();
  UsageFilterDropdown dropdown;
  int changes = 0;
};

TEST_F(UsageFilterDropdownTest, EmptyListGivesNoChoicesAndNoValue) {
  EXPECT_EQ(dropdown.count(), 0);
  EXPECT_EQ(dropdown.currentIndex(), -1);
  EXPECT_EQ(dropdown.currentText(), QString());
}

TEST_F(UsageFilterDropdownTest, ListsEntriesInOrderWithUnknownForAnAbsentLabel) {
  const Entry harbour = entry("1", QStringLiteral("Harbour View"));
  filter->list.assign({harbour, entry("2", std::nullopt), entry("3", QStringLiteral(""))});
  EXPECT_EQ(itemTexts(dropdown), (QStringList{QStringLiteral("Harbour View"), QStringLiteral("Unknown"), QString()}));
  // A QComboBox makes its first item current when an empty box is filled, so -1 shows that the
  // index follows the selected entry instead.
  EXPECT_EQ(dropdown.currentIndex(), -1);  // nothing selected yet
  filter->selected.set(harbour);
  EXPECT_EQ(dropdown.currentText(), QStringLiteral("Harbour View"));
}

TEST_F(UsageFilterDropdownTest, ChoosingWritesTheEntryAndRechoosingChangesNothing) {
  const Entry first = entry("1", QStringLiteral("Harbour View"));
  const Entry second = entry("2", QStringLiteral("Marina Point"));
  filter->list.assign({first, second});
  filter->selected.set(first);
  // Drops what the setup above counted, so that the 1 expected below stands for the key press
  // alone.
  changes = 0;

  dropdown.setFocus();
  // Down on a closed combo box moves to the next item, here from index 0 to 1, and counts as a
  // choice by the user.
  QTest::keyClick(&dropdown, Qt::Key_Down);
  EXPECT_EQ(filter->selected.get(), second);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(dropdown.currentText(), QStringLiteral("Marina Point"));

  // The menu's choice of the entry already shown.
  emit dropdown.activated(dropdown.currentIndex());
  EXPECT_EQ(filter->selected.get(), second);
  EXPECT_EQ(changes, 1);

  // A new list without the selection shows no value.
  filter->list.assign({entry("9", QStringLiteral("Rhine Campus"))});
  EXPECT_EQ(dropdown.currentIndex(), -1);
}

TEST_F(UsageFilterDropdownTest, DrawsTheChoiceOverAOnePixelUnderlineAndTheAnnualTypeSmaller) {
  const Entry harbour = entry("1", QStringLiteral("Harbour View"));
  filter->list.assign({harbour});
  filter->selected.set(harbour);
  dropdown.resize(dropdown.sizeHint());
  const QImage image = dropdown.grab().toImage();
  image.save(grabPath(QStringLiteral("usage_filter_dropdown")));
  // The bottom row is the underline, drawn across; the row above it is background.
  const int bottom = image.height() - 1;
  const QColor line = image.pixelColor(image.width() / 2, bottom);
  const QColor above = image.pixelColor(image.width() / 2, bottom - 1);
  // The two rows are compared with each other, not with a fixed colour, so the check does not
  // depend on the palette.
  EXPECT_NE(line, above);
  EXPECT_EQ(image.pixelColor(2, bottom), line);

  UsageFilterDropdown annual(true);
  EXPECT_LT(annual.font().pointSizeF(), dropdown.font().pointSizeF());
  // The popup list is a widget of its own, so its font is checked separately.
  EXPECT_EQ(annual.view()->font().pointSizeF(), annual.font().pointSizeF());
}

}  // namespace usage_filter_dropdown_test
