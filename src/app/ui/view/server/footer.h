#pragma once

#include <QPixmap>
#include <QWidget>

// The maker's logo at the foot of the server and sign-in pages: 4 % of the screen height high
// and 40 % of its width wide at most, centred in a box of 10 % of the height.
class Footer : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kLogo = ":/images/harrowfield.png";

  explicit Footer(QWidget* parent = nullptr);

  // The screen the page fills: the footer takes 10 % of its height.
  void setScreenSize(const QSize& screen);
  // Where the logo is drawn.
  QRectF logoRect() const;
  const QPixmap& logo() const { return logo_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap logo_;
  QSize screen_;
};
