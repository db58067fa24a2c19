#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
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
    column->addSpacing(600);
    area_.setWidget(page);
    area_.setWidgetResizable(true);
    area_.resize(300, 300);
    area_.show();
    area_.verticalScrollBar()->setValue(250);
    field_->setFocus();
    QCoreApplication::processEvents();
  }
  int scrolled() const { return area_.verticalScrollBar()->value(); }

  QScrollArea area_;
  QLineEdit* field_ = nullptr;
  QComboBox* plain_ = nullptr;
  QComboBox* editable_ = nullptr;
};

TEST_F(DropDownWheelGuardTest, AWheelOverAnUnfocusedDropDownScrollsThePageAndKeepsTheValue) {
  for (QComboBox* box : {plain_, editable_}) {
    const int before = scrolled();
    turnWheel(box, -2);
    EXPECT_EQ(box->currentIndex(), 0) << box->currentText().toStdString();
    EXPECT_FALSE(box->hasFocus()) << "the wheel gives the drop-down no focus";
    EXPECT_GT(scrolled(), before) << "the page scrolls down instead";
    turnWheel(box, 1);
    EXPECT_EQ(box->currentIndex(), 0);
  }
}

TEST_F(DropDownWheelGuardTest, AFocusedDropDownStillTakesTheWheel) {
  plain_->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(plain_->hasFocus());
  const int before = scrolled();
  turnWheel(plain_, -2);
  EXPECT_EQ(plain_->currentIndex(), 2);
  EXPECT_EQ(scrolled(), before);
  EXPECT_EQ(plain_->focusPolicy(), Qt::StrongFocus) << "a click or Tab still focuses it";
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
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  turnWheel(box, -3);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_GT(list.verticalScrollBar()->value(), 0);
}

}  // namespace drop_down_wheel_guard_test
