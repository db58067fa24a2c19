/*
 * Turns a simulated mouse wheel over drop-downs and a tab bar inside scrolling parents, and checks
 * which of the two reacts. The fixture builds a fresh scrolled page for each test with the guard
 * installed on the application. The tests bring the focus to a widget in different ways, turn the
 * wheel, then compare the current index and the scroll position with those before. A drop-down may
 * take the wheel only after the user chose it by Tab, shortcut or click; otherwise the scrolling
 * parent moves.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "ui/drop_down_wheel_guard.h"
#include "wheel_notch.h"

namespace drop_down_wheel_guard_test {

// A page taller than its scroll area: a text field that has the focus, and a plain and an
// editable drop-down half way down.
class DropDownWheelGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::DropDownWheelGuard::install(*qApp);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    field_ = new QLineEdit;
    column->addWidget(field_);
    column->addSpacing(400);
    plain_ = new QComboBox;
    plain_->addItems({"Fire Detector", "Controller", "Energy Meter", "Server"});
    column->addWidget(plain_);
    editable_ = new QComboBox;
    editable_->setEditable(true);
    editable_->addItems({"All Tickets", "Open", "In Progress", "Closed"});
    column->addWidget(editable_);
    tail_ = new QLineEdit;
    column->addWidget(tail_);
    column->addSpacing(600);
    area_.setWidget(page);
    area_.setWidgetResizable(true);
    area_.resize(300, 300);
    area_.show();
    // The two spacings alone make the page 1000 pixels tall against a 300 pixel area, so 250
    // leaves room to scroll either way. It also brings the drop-downs, which start below the 400
    // pixel spacing, into view for the wheel's pointer.
    area_.verticalScrollBar()->setValue(250);
    field_->setFocus();
    QCoreApplication::processEvents();
  }
  int scrolled() const { return area_.verticalScrollBar()->value(); }

  QScrollArea area_;
  QLineEdit* field_ = nullptr;
  QComboBox* plain_ = nullptr;
  QComboBox* editable_ = nullptr;
  QLineEdit* tail_ = nullptr;
};

TEST_F(DropDownWheelGuardTest, AWheelOverAnUnfocusedDropDownScrollsThePageAndKeepsTheValue) {
  for (QComboBox* box : {plain_, editable_}) {
    // Read anew for each box, since the turns over the first one leave the page at another
    // position.
    const int before = scrolled();
    turnWheel(box, -2);
    EXPECT_EQ(box->currentIndex(), 0) << box->currentText().toStdString();
    EXPECT_FALSE(box->hasFocus()) << "the wheel gives the drop-down no focus";
    EXPECT_GT(scrolled(), before) << "the page scrolls down instead";
    turnWheel(box, 1);
    EXPECT_EQ(box->currentIndex(), 0);
  }
}

// A click on the drop-down opens its list, and closing the list hands the focus back, as the
// list does on a desktop (the offscreen platform grabs no keyboard, so that is done here).
void clickOpenAndClose(QComboBox* box) {
  QTest::mouseClick(box, Qt::LeftButton);
  box->hidePopup();
  QCoreApplication::processEvents();
  // Activating the window returns the focus to the box that was clicked.
  QApplication::setActiveWindow(box->window());
  QCoreApplication::processEvents();
}

// Presses Tab (or Shift+Tab) on the focused widget until `box` has the focus.
void tabTo(QComboBox* box, Qt::KeyboardModifiers modifiers) {
  // The focused widget is looked up again for each press because each Tab moves it. The limit of 8
  // ends the loop if the box is never reached; the caller then fails on its own focus check.
  for (int i = 0; i < 8 && !box->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
}

TEST_F(DropDownWheelGuardTest, OnlyADropDownTheUserChoseTakesTheWheel) {
  struct Case {
    const char* name;
    std::function<void(QComboBox*)> focus;
    bool takesWheel;
  };
  const Case cases[] = {
      {"Tab", [](QComboBox* box) { tabTo(box, Qt::NoModifier); }, true},
      {"Shift+Tab",
       [this](QComboBox* box) {
         // Starts behind both drop-downs so that going backwards meets them: one press reaches
         // `editable_`, the next `plain_`.
         tail_->setFocus(Qt::MouseFocusReason);
         tabTo(box, Qt::ShiftModifier);
       },
       true},
      {"shortcut", [](QComboBox* box) { box->setFocus(Qt::ShortcutFocusReason); }, true},
      {"click", [](QComboBox* box) { clickOpenAndClose(box); }, true},
      {"the program", [](QComboBox* box) { box->setFocus(); }, false},
      {"the program, then its window again",
       [](QComboBox* box) {
         box->setFocus();
         // Losing and regaining the active window gives the box its focus a second time, with a
         // window reason; that must not count as the user's choice.
         QApplication::setActiveWindow(nullptr);
         QApplication::setActiveWindow(box->window());
       },
       false},
      {"the program, then a click",
       [](QComboBox* box) {
         box->setFocus();
         clickOpenAndClose(box);
       },
       true},
      {"Tab, away, then the program",
       [this](QComboBox* box) {
         tabTo(box, Qt::NoModifier);
         // Leaving the box has to end what the earlier Tab allowed, or the program's focus after
         // it would still let the wheel through.
         field_->setFocus(Qt::MouseFocusReason);
         box->setFocus();
       },
       false},
      // A clicked button that the program then disables hands the focus on as a Tab would.
      {"handed on from a button the program disabled",
       [](QComboBox* box) {
         auto* save = new QPushButton(QStringLiteral("Save"), box->parentWidget());
         save->show();
         // Makes the box next in the tab order, so it is the one that receives the focus when the
         // button is disabled.
         QWidget::setTabOrder(save, box);
         QTest::mouseClick(save, Qt::LeftButton);
         save->setEnabled(false);
         save->deleteLater();
       },
       false},
  };
  for (const Case& c : cases) {
    for (QComboBox* box : {plain_, editable_}) {
      SCOPED_TRACE(std::string(c.name) + (box == plain_ ? ", plain" : ", editable"));
      // All cases share one page, so value, scroll position and focus are put back before each.
      // Focusing the field also takes the focus from a box that the previous case left focused.
      box->setCurrentIndex(0);
      area_.verticalScrollBar()->setValue(250);
      field_->setFocus(Qt::MouseFocusReason);
      c.focus(box);
      QCoreApplication::processEvents();
      ASSERT_TRUE(box->hasFocus());
      const int before = scrolled();
      turnWheel(box, -2);
      // Two notches down move a drop-down that takes them from index 0 to 2; a guarded one stays
      // at 0.
      EXPECT_EQ(box->currentIndex(), c.takesWheel ? 2 : 0);
      EXPECT_EQ(scrolled() > before, !c.takesWheel) << "the page scrolls when the drop-down does not take the wheel";
      EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << "a click or Tab still focuses it";
    }
  }
}

TEST_F(DropDownWheelGuardTest, TheWheelOverATabBarScrollsThePageAndKeepsTheTab) {
  // The layout holds the field at 0, the spacing at 1 and the drop-downs at 2 and 3, so inserting
  // at 4 puts the tabs just before `tail_`.
  auto* tabs = new QTabBar;
  tabs->addTab("Alerts");
  tabs->addTab("Reports");
  tabs->addTab("Tickets");
  // Below the drop-downs, with page to scroll either way.
  static_cast<QVBoxLayout*>(plain_->parentWidget()->layout())->insertWidget(4, tabs);
  QCoreApplication::processEvents();
  area_.ensureWidgetVisible(tabs);
  QCoreApplication::processEvents();
  for (const bool focused : {false, true}) {
    // Unlike a drop-down, a tab bar keeps its tab even when the user reached it by Tab.
    if (focused) tabs->setFocus(Qt::TabFocusReason);
    // From the middle tab a notch either way would show another; each one is looked at.
    for (const bool horizontal : {false, true}) {
      for (const int notch : {-1, 1}) {
        SCOPED_TRACE(std::string(focused ? "focused by Tab" : "unfocused") + (horizontal ? ", sideways " : ", ") +
                     (notch < 0 ? "down" : "up"));
        tabs->setCurrentIndex(1);
        area_.verticalScrollBar()->setValue(250);
        const int before = scrolled();
        turnWheel(tabs, notch, horizontal);
        EXPECT_EQ(tabs->currentIndex(), 1);
        // A sideways notch is only required to leave the tab alone; the vertical position says
        // nothing about it.
        if (!horizontal) {
          EXPECT_NE(scrolled(), before) << "the page scrolls instead";
        }
      }
    }
  }
}

TEST_F(DropDownWheelGuardTest, ADropDownInAListScrollsTheList) {
  // Installing again keeps the one guard.
  EXPECT_EQ(ui::DropDownWheelGuard::install(*qApp), ui::DropDownWheelGuard::install(*qApp));
  EXPECT_EQ(qApp->findChildren<ui::DropDownWheelGuard*>().size(), 1);
  QListWidget list;
  for (int i = 0; i < 40; ++i) list.addItem(QStringLiteral("Row %1").arg(i));
  auto* box = new QComboBox;
  box->addItems({"Daily", "Monthly", "Yearly"});
  list.setItemWidget(list.item(3), box);
  list.resize(200, 200);
  list.show();
  QCoreApplication::processEvents();
  // Showing the list may have given something the focus; the box must start without it to count as
  // not chosen.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  turnWheel(box, -3);
  EXPECT_EQ(box->currentIndex(), 0);
  // The new list starts at 0, so a value above that shows the notches reached it through the box.
  EXPECT_GT(list.verticalScrollBar()->value(), 0);
}

}  // namespace drop_down_wheel_guard_test
