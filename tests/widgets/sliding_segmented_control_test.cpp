/*
 * Drives a five-segment control as a user and as calling code would. A click must select the
 * segment, signal once and move the thumb over time; a selection made in code must stay silent.
 * Each test builds its own Segments first and attaches the signal spy afterwards, so the fixture's
 * initial selection is never counted.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ui/sliding_segmented_control.h>

namespace {

struct Segments {
  ui::SlidingSegmentedControl control;
  Segments() {
    std::vector<std::pair<int, QWidget*>> segments;
    for (int key = 0; key < 5; ++key) segments.emplace_back(key, new QLabel(QString::number(key)));
    control.setSegments(segments);
    control.resize(500, 40);
    control.show();
    control.setGroupValue(0);
  }
  // Uses the key as an index into the labels found under the control. That holds only while the
  // keys run 0 to 4 in creation order and the control holds no other QLabel ahead of them.
  QPoint centreOf(int key) const { return control.findChildren<QLabel*>().at(key)->geometry().center(); }
};

}  // namespace

TEST(SlidingSegmentedControl, APressSelectsTheSegmentAndTheThumbSlidesThere) {
  Segments s;
  QSignalSpy changed(&s.control, &ui::SlidingSegmentedControl::valueChanged);
  const QRectF first = s.control.thumbRect();
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first.contains(s.centreOf(0)));
  QTest::mouseClick(&s.control, Qt::LeftButton, {}, s.centreOf(3));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toInt(), 3);
  EXPECT_EQ(s.control.groupValue(), 3);
  // It slides: off the first segment, then settled on the new one (waits on the animation, not the clock).
  const auto within = [](const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met just as the deadline passes still counts.
    return done();
  };
  EXPECT_FALSE(s.control.thumbRect().contains(s.centreOf(3))) << "the thumb jumped instead of sliding";
  EXPECT_TRUE(within([&] { return s.control.thumbRect().left() > first.left(); }));
  EXPECT_TRUE(within([&] { return s.control.thumbRect().contains(s.centreOf(3)); }));
  // Pressing the selected segment again changes nothing.
  QTest::mouseClick(&s.control, Qt::LeftButton, {}, s.centreOf(3));
  EXPECT_EQ(changed.size(), 1);
}

TEST(SlidingSegmentedControl, SelectingInCodeDoesNotSignalAndAnUnknownKeyShowsNoThumb) {
  Segments s;
  QSignalSpy changed(&s.control, &ui::SlidingSegmentedControl::valueChanged);
  s.control.setGroupValue(4);
  EXPECT_EQ(changed.size(), 0);
  EXPECT_EQ(s.control.groupValue(), 4);
  s.control.setGroupValue(9);
  EXPECT_TRUE(s.control.thumbRect().isNull());
}
