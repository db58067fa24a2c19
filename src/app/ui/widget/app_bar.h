#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;
class SideDrawer;

namespace reactive {
class Page;
}

// The title bar at the top of a page: a back button while the page is not the navigator's
// first, the menu button that slides the side drawer over the page (with a drawer), the title
// (objectName "appBarTitle") and the page's actions at the trailing edge.
class AppBar : public QWidget {
  Q_OBJECT
 public:
  AppBar(const QString& title, reactive::Page* page, bool withDrawer, QWidget* parent = nullptr);
  ~AppBar() override;

  void setTitle(const QString& title);
  // Shows `widget` in the title's place instead of the text; the bar takes it.
  void setTitleWidget(QWidget* widget);
  QString title() const;
  void addAction(QWidget* button);

  // Opens the drawer over the page (no-op without a drawer); the drawer while it is open.
  void openDrawer();
  void closeDrawer();
  SideDrawer* drawer() const;

  QToolButton* menuButton() const { return menu_; }
  QToolButton* backButton() const { return back_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateBackButton();
  void alignTitle();
  // The icons in the palette's colour, the back arrow pointing to the leading edge.
  void paintIcons();

  QPointer<reactive::Page> page_;
  QToolButton* back_ = nullptr;
  QToolButton* menu_ = nullptr;
  QLabel* title_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  QPointer<QWidget> overlay_;
};
