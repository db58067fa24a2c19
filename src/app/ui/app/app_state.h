#pragma once

#include <optional>

#include <QLocale>
#include <QObject>

class App;
class QTranslator;

// What the root window builds from the user's choices: the theme of MyTheme, the language of
// the settings box (or of the last MyLocale switch, which wins for the rest of the run), the
// right-to-left layout for Arabic, Qt's own translated texts, and the home decision. It
// builds again whenever MyTheme notifies or MyLocale switches.
class AppState : public QObject {
  Q_OBJECT
 public:
  // Listens to the MyTheme and MyLocale singletons of the service locator.
  explicit AppState(App& app);
  ~AppState() override;

  // Applies theme and language, then runs the home decision again.
  void build();
  // Once, after the first frame: the stored number format becomes the process-wide one, and an
  // alert synchronisation the last run left unfinished is started again.
  void onReady();

  QLocale locale() const { return locale_; }

 signals:
  void built();

 private:
  void applyLanguage(const QLocale& locale);

  App& app_;
  std::optional<QLocale> switchedLocale_;
  QLocale locale_;
  QTranslator* qtTranslator_ = nullptr;
  bool languageApplied_ = false;
};
