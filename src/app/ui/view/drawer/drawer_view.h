#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class MyDrawerController;
class NetworkImage;
class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;
class ThreeDotAnimation;
class UserController;

// The side drawer of the top-level feature pages: who is signed in, the favourite pages, the
// module tree (modules, sections, pages), the fixed entries (notifications, settings,
// features, sign-out) and the organisation's logo. Its state lives in MyDrawerController and
// UserController, looked up when the drawer is made; the page that holds the drawer owns them.
class SideDrawer : public QWidget {
  Q_OBJECT
 public:
  explicit SideDrawer(QWidget* parent = nullptr);
  ~SideDrawer() override;

  MyDrawerController* drawerController() const { return drawer_.get(); }
  UserController* userController() const { return user_.get(); }

 signals:
  // The drawer asks its holder to close it (a tap on the page already on show).
  void closeRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Icons and colours follow the palette by themselves; texts are made again in the new language.
  void changeEvent(QEvent* event) override;

 private:
  void rebuildTree();
  void rebuildFixedEntries();
  // A section's heading row ("<name>Heading", its title "<name>Title"); a click flips `expanded`
  // (a member of this drawer) and rebuilds the tree.
  QWidget* sectionHeading(const QString& name, char32_t icon, const QString& title, bool& expanded);
  QWidget* makeFavourites();
  QWidget* makeModules();
  QWidget* makeFixedEntries();
  QWidget* makeFooter();
  void openNotifications();
  void updateBadge();
  void updateLogo();
  void updateCompact();
  int screenHeight() const;

  std::shared_ptr<MyDrawerController> drawer_;
  std::shared_ptr<UserController> user_;
  bool favouritesExpanded_ = true;
  bool modulesExpanded_ = false;
  bool shownOnce_ = false;

  QProgressBar* loading_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  QWidget* header_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* fixedEntries_ = nullptr;
  QWidget* footer_ = nullptr;
  QLabel* badge_ = nullptr;
  NetworkImage* logo_ = nullptr;
  ThreeDotAnimation* logoBusy_ = nullptr;
};
