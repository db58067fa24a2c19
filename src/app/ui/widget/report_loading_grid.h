#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace ui {
class Shimmer;
}

// A loading grid of shimmering cards, each a box of the given height saying "No Image"; the
// columns follow the width as the report grids' do.
class ReportLoadingGrid : public QWidget {
  Q_OBJECT
 public:
  ReportLoadingGrid(int count, int boxHeight, QWidget* parent = nullptr);

  int columns() const { return columns_; }
  const QList<ui::Shimmer*>& items() const { return items_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(int columns);

  QGridLayout* layout_;
  QList<ui::Shimmer*> items_;
  int columns_ = 0;
};
