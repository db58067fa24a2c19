#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class SampleModel;
class SampleViewState;

// The base view of the gallery's samples and of the report screens built on them: a widget that
// holds only its key. The first time it is polished (before it is first shown or grabbed) it makes
// its state, runs the state's initState and shows what the state builds; when it goes, the state's
// dispose runs, then the built content goes, then the state.
class SampleView : public QWidget {
  Q_OBJECT

 public:
  explicit SampleView(QString key, QWidget* parent = nullptr);
  ~SampleView() override;

  const QString& key() const { return key_; }
  // The class as the sample registry names it; a subclass without Q_OBJECT overrides it.
  virtual QString sampleClassName() const;

  // The state, made and set up on first use (not from a constructor: the state comes from a
  // subclass).
  SampleViewState& state();
  // Shows what the state builds now, in place of the former content.
  void rebuild();

 protected:
  // A new state for this view; called once.
  virtual std::unique_ptr<SampleViewState> createState() = 0;
  bool event(QEvent* event) override;

 private:
  void place(QWidget* built);

  QString key_;
  std::unique_ptr<SampleViewState> state_;
  QPointer<QWidget> content_;
};

// The base state of every SampleView. `model` and `isCardView` are set by initState, which the view
// runs once before the first build; reading them earlier throws std::logic_error. A QObject, so what
// a state connects or starts with itself as context goes with it.
class SampleViewState : public QObject {
  Q_OBJECT

 public:
  SampleViewState();
  ~SampleViewState() override;

  SampleModel& model() const;
  bool isCardView() const;
  // The view this state belongs to.
  SampleView& widget() const { return *view_; }

  // Sets `model` to the one SampleModel (made on first use) and `isCardView` to true. A subclass that
  // overrides it calls it too.
  virtual void initState();
  // The view's content, made anew (or the same widget again, updated); the view owns it.
  virtual QWidget* build() = 0;
  // Marks the model's view as disposed. A subclass that overrides it calls it too.
  virtual void dispose();
  // Builds again and shows the result.
  void setState() { view_->rebuild(); }

 private:
  friend class SampleView;
  SampleView* view_ = nullptr;
  SampleModel* model_ = nullptr;
  std::optional<bool> isCardView_;
};

// Base of the localization samples: their chart under Arabic (United Arab Emirates) and a
// right-to-left layout, whatever the app's language.
class LocalizationSampleView : public SampleView {
 public:
  using SampleView::SampleView;
};

// Base of the right-to-left sample.
class DirectionalitySampleView : public LocalizationSampleView {
 public:
  using LocalizationSampleView::LocalizationSampleView;
};

// Builds the sample's chart anew on every build and puts it under the model's locale and text
// direction. Qt's translated texts are process-wide, so only numbers, dates and month names follow
// that locale; the app's texts stay in its own language.
class LocalizationSampleViewState : public SampleViewState {
 public:
  QWidget* build() override { return buildDirectionalityWidget(); }

 protected:
  // The sample's chart view.
  virtual QWidget* buildSampleChart() = 0;

 private:
  QWidget* buildDirectionalityWidget();
};

// Base state of the right-to-left sample.
class DirectionalitySampleViewState : public LocalizationSampleViewState {};
