#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class AppBar;
class HomeModulesController;
class QLabel;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace reactive {
class Page;
}

// The modules page's content: an app bar with the sign-out action, then, by the controller's
// status, a progress indicator, the "No Module" notice or the grid of module tiles.
class ModulesView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTileHeight = 200;
  static constexpr int kSpacing = 8;

  ModulesView(reactive::Page* page, std::shared_ptr<HomeModulesController> controller, QWidget* parent = nullptr);
  ~ModulesView() override;

  // Columns of the grid for a window `width` logical pixels wide.
  static int columnsForWidth(int width);
  int columnCount() const { return columns_; }
  // The tiles in grid order (objectName "moduleTile").
  QList<QWidget*> tileWidgets() const;

  AppBar* appBar() const { return appBar_; }
  QToolButton* logoutButton() const { return logout_; }
  QLabel* emptyLabel() const { return empty_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showStatus();
  void rebuildTiles();
  void placeTiles();
  void updateColumns();
  void retranslate();

  std::shared_ptr<HomeModulesController> controller_;
  AppBar* appBar_ = nullptr;
  QToolButton* logout_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QWidget* loading_ = nullptr;
  QLabel* empty_ = nullptr;
  QWidget* grid_ = nullptr;
  QList<QWidget*> tiles_;
  int columns_ = 1;
};
