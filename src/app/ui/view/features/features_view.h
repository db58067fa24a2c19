#pragma once

#include <QList>
#include <QScrollArea>

class QLabel;

// The help column of the features page: six illustrated cards, 10 apart.
class FeaturesView : public QScrollArea {
  Q_OBJECT
 public:
  explicit FeaturesView(QWidget* parent = nullptr);

  // The cards' titles, in order.
  QStringList cardTitles() const;
  int cardCount() const { return int(titles_.size()); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // The English descriptions keep to the leading edge, also on a right-to-left page.
  void alignDescriptions();

  QList<QLabel*> titles_;
  QList<QLabel*> descriptions_;
};
