/*
 * Shows the client's logo when its address is known and a turning arc until then. The two are
 * pages of one stacked layout, and the controller's logoUrl decides which is current, first by its
 * present value and then at each change. Switching pages hides the other one, which also starts or
 * stops the spinner's timer through its show and hide events. All sizes derive from the screen
 * height, which the login view passes in again on each resize.
 */
#include "app/ui/view/login/login_header.h"

#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controller/login/login_controller.h"
#include "app/ui/widget/network_image.h"

namespace {

// A turning arc in the primary colour, running only while shown.
class Spinner : public QWidget {
 public:
  Spinner() {
    setObjectName(QStringLiteral("logoSpinner"));
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      // Twelve degrees every 30 ms make a full turn in 30 steps, about 0.9 seconds. The remainder
      // keeps the angle below 360: 348 goes to 0.
      angle_ = (angle_ + 12) % 360;
      update();
    });
  }

 protected:
  void showEvent(QShowEvent*) override { timer_.start(); }
  void hideEvent(QHideEvent*) override { timer_.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap));
    // The circle is 4 smaller than the shorter side, room for half the pen's width all round, and
    // at most 36. A side of 24 gives 20, a side of 64 gives 36.
    const int side = qMin(36, qMin(width(), height()) - 4);
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // QPainter counts sixteenths of a degree, counterclockwise. The negated start turns the arc
    // clockwise, and a span of 270 leaves a quarter open.
    painter.drawArc(circle, -angle_ * 16, 270 * 16);
  }

 private:
  QTimer timer_;
  int angle_ = 0;
};

}  // namespace

LoginView::Header::Header(int screenHeight, std::shared_ptr<LoginController> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("loginHeader"));
  spinner_ = new Spinner;
  logo_ = new NetworkImage;
  logo_->setObjectName(QStringLiteral("clientLogo"));
  logo_->setShowsErrorIcon(true);
  logo_->setLegibleOn(QPalette::Window);

  auto* frame = new QWidget;
  stack_ = new QStackedLayout(frame);
  stack_->addWidget(spinner_);
  stack_->addWidget(logo_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(50, 50, 50, 50);
  layout->addWidget(frame, 0, Qt::AlignCenter);

  const auto follow = [this](const QString& url) {
    // The address is set before the page is switched, and an address that becomes empty brings the
    // spinner back.
    if (url.isEmpty()) {
      stack_->setCurrentWidget(spinner_);
    } else {
      logo_->setUrl(url);
      stack_->setCurrentWidget(logo_);
    }
  };
  follow(controller_->logoUrl());
  controller_->logoUrl.subscribe(this, follow);
  // Needs both pages to exist, so it follows their creation.
  setScreenHeight(screenHeight);
}

// A height of 800 gives a block of 240, or 200 with the keyboard open, and a logo area of 256 by
// 64 in both cases. The logo's height never drops below 24: a screen of 200 would give 16.
void LoginView::Header::setScreenHeight(int screenHeight, bool keyboardOpen) {
  setFixedHeight(qRound(screenHeight * (keyboardOpen ? 0.25 : 0.30)));
  const int logoHeight = qMax(24, qRound(screenHeight * 0.08));
  logo_->setFixedSize(logoHeight * 4, logoHeight);
  spinner_->setFixedSize(logoHeight, logoHeight);
}

bool LoginView::Header::showsSpinner() const { return stack_->currentWidget() == spinner_; }
