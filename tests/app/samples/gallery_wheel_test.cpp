#include <QComboBox>
#include <QSet>
#include <gtest/gtest.h>

#include "model/sample_view.h"
#include "sample_list.h"
#include "sample_view_harness.h"
#include "wait_until.h"
#include "wheel_notch.h"

namespace {

// The samples that show a drop-down, and the drop-downs each fills.
struct GalleryDropDowns {
  const char* key;
  const char* name;
};
constexpr GalleryDropDowns kGalleryDropDowns[] = {{"form", "State"}};

}  // namespace

// As in the program's own screens, the wheel over a drop-down the user has not chosen scrolls
// around it and leaves its choice: every gallery sample's drop-down, the list kept complete.
TEST(GalleryWheel, TheWheelNeverChangesAnUnchosenDropDown) {
  const AppThemeForTest theme(false);
  QSet<QString> listed;
  for (const GalleryDropDowns& d : kGalleryDropDowns) listed.insert(QLatin1String(d.key));
  for (const auto& [key, builder] : getSampleWidget()) {
    const std::unique_ptr<SampleView> view = builder(key);
    view->resize(800, 600);
    view->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(!view->findChildren<QComboBox*>().isEmpty(), listed.contains(key)) << key.toStdString();
  }
  for (const GalleryDropDowns& d : kGalleryDropDowns) {
    SCOPED_TRACE(d.key);
    const std::unique_ptr<SampleView> view = shownSample(QLatin1String(d.key));
    ASSERT_TRUE(view);
    QComboBox* box = view->findChild<QComboBox*>(QLatin1String(d.name));
    ASSERT_TRUE(box);
    // Its entries come from the template, read on a worker.
    ASSERT_TRUE(waitUntil([&] { return box->count() >= 2; }));
    const QString shown = box->currentText();
    turnWheel(box, -3);
    EXPECT_EQ(box->currentText(), shown);
    turnWheel(box, 3);
    EXPECT_EQ(box->currentText(), shown);
    EXPECT_FALSE(box->hasFocus());
  }
}
