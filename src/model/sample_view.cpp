/*
 * Runs the life of a sample view: the first polish or state() call creates the state, initialises
 * it and places its built widget, and later rebuilds replace that widget. The view's layout holds
 * one content widget at a time. The localization state wraps its chart in a widget that carries
 * the model's locale and direction.
 */
#include "model/sample_view.h"

#include <stdexcept>

#include <QEvent>
#include <QVBoxLayout>

#include "model/model.h"

SampleView::SampleView(QString key, QWidget* parent) : QWidget(parent), key_(std::move(key)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

SampleView::~SampleView() {
  if (!state_) return;
  // dispose runs while the content still exists; state_ itself is destroyed after this body.
  state_->dispose();
  // The built widgets may refer to the state: they go first.
  delete content_;
}

QString SampleView::sampleClassName() const { return QString::fromLatin1(metaObject()->className()); }

SampleViewState& SampleView::state() {
  if (!state_) {
    state_ = createState();
    // Set before initState and build, because widget() and setState() dereference it.
    state_->view_ = this;
    state_->initState();
    place(state_->build());
  }
  return *state_;
}

void SampleView::rebuild() {
  if (!state_) {
    state();  // the set-up builds
    return;
  }
  place(state_->build());
}

void SampleView::place(QWidget* built) {
  // A state may return the same widget updated; deleting it would destroy the content about to be
  // shown.
  if (built == content_) return;
  delete content_;
  content_ = built;
  if (content_) layout()->addWidget(content_);
}

bool SampleView::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // By now construction is over, so the virtual createState reaches the subclass.
  if (event->type() == QEvent::Polish) state();
  return handled;
}

SampleViewState::SampleViewState() = default;
SampleViewState::~SampleViewState() = default;

SampleModel& SampleViewState::model() const {
  if (!model_) throw std::logic_error("SampleViewState::model read before initState");
  return *model_;
}

bool SampleViewState::isCardView() const {
  if (!isCardView_) throw std::logic_error("SampleViewState::isCardView read before initState");
  return *isCardView_;
}

void SampleViewState::initState() {
  model_ = &SampleModel::instance();
  isCardView_ = true;
}

// Goes to the instance directly rather than through model(), which throws when initState has not
// run.
void SampleViewState::dispose() { SampleModel::instance().viewDisposed = true; }

QWidget* LocalizationSampleViewState::buildDirectionalityWidget() {
  const SampleModel& sample = model();
  auto* scope = new QWidget();
  scope->setObjectName(QStringLiteral("sampleLocalizations"));
  // Child widgets inherit locale and direction from this parent unless they set their own.
  scope->setLocale(sample.sampleLocale);
  scope->setLayoutDirection(sample.sampleTextDirection);
  auto* layout = new QVBoxLayout(scope);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buildSampleChart());
  return scope;
}
