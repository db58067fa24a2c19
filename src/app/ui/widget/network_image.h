#pragma once

#include <optional>

#include <QPalette>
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
  // For a logo made for light pages: on a dark `role` colour, the parts too dark to see on it
  // are drawn in a lighter tone of their own hue (3:1, as graphics need); light pages show the
  // picture as it is.
  void setLegibleOn(QPalette::ColorRole role);
  State state() const { return state_; }
  const QPixmap& pixmap() const { return pixmap_; }

 signals:
  void stateChanged(NetworkImage::State state);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> load(QString url);
  void setState(State state);
  const QPixmap& shownPixmap();

  QString url_;
  QPixmap pixmap_;
  Fit fit_ = Fit::contain;
  qreal opacity_ = 1.0;
  bool showsErrorIcon_ = false;
  State state_ = State::empty;
  std::optional<QPalette::ColorRole> legibleOn_;
  // The lightened picture, for the picture and background it was made from.
  QPixmap legible_;
  qint64 legibleSource_ = 0;
  QRgb legibleBackground_ = 0;
};
