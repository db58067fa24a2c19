#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

// An image loaded from an https address through the cached network-image loader. While it
// loads, it shows nothing; when it fails, an error icon (if asked for) or nothing.
class NetworkImage : public QWidget {
  Q_OBJECT
 public:
  enum class Fit { contain, cover };
  enum class State { empty, loading, loaded, failed };

  explicit NetworkImage(QWidget* parent = nullptr);

  void setUrl(const QString& url);
  // A picture of the program's own (an asset) in place of an address.
  void setPixmap(const QPixmap& pixmap);
  QString url() const { return url_; }
  void setFit(Fit fit);
  void setOpacity(qreal opacity);
  void setShowsErrorIcon(bool shows);
  State state() const { return state_; }
  const QPixmap& pixmap() const { return pixmap_; }

 signals:
  void stateChanged(NetworkImage::State state);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> load(QString url);
  void setState(State state);

  QString url_;
  QPixmap pixmap_;
  Fit fit_ = Fit::contain;
  qreal opacity_ = 1.0;
  bool showsErrorIcon_ = false;
  State state_ = State::empty;
};
