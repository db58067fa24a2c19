#include "app/ui/app/app_state.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

#include "app/constants/app_global.h"
#include "app/core/controller/detached_task.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/app/app.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/mylocale.h"
#include "app/ui/theme/mytheme.h"
#include "helpers/box_functions.h"
#include "reactive/container.h"
#include "reactive/service_locator.h"

namespace {
Q_LOGGING_CATEGORY(lcApp, "veltrane.app")
}

AppState::AppState(App& app) : QObject(&app), app_(app) {
  auto& locator = reactive::ServiceLocator::instance();
  connect(locator.get<MyTheme>().get(), &MyTheme::changed, this, &AppState::build);
  connect(locator.get<MyLocale>().get(), &MyLocale::localeChanged, this, [this](const QLocale& locale) {
    switchedLocale_ = locale;
    build();
  });
}

AppState::~AppState() {
  if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_);
}

void AppState::build() {
  AppTheme::apply(*reactive::ServiceLocator::instance().get<MyTheme>(), *qApp);
  // A new holder reads "lang" again, so a language stored meanwhile takes effect now.
  applyLanguage(switchedLocale_.value_or(MyLocale(openSettingsBox()).currentLocale()));
  app_.rebuildHome();
  emit built();
}

void AppState::applyLanguage(const QLocale& locale) {
  if (languageApplied_ && locale == locale_) return;
  languageApplied_ = true;
  locale_ = locale;
  QLocale::setDefault(locale);
  qApp->setLayoutDirection(locale.language() == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);

  if (qtTranslator_) {
    QCoreApplication::removeTranslator(qtTranslator_);
    delete qtTranslator_;
    qtTranslator_ = nullptr;
  }
  const QString code = locale.name().section(QLatin1Char('_'), 0, 0);
  auto* translator = new QTranslator(this);
  if (translator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtTranslator_ = translator;
    // Installing tells every widget that the language changed.
    QCoreApplication::installTranslator(qtTranslator_);
  } else {
    delete translator;
    qCInfo(lcApp) << "No Qt translations for" << code;
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
  }
}

void AppState::onReady() {
  auto& container = reactive::Container::instance();
  const auto preferences = container.find<MyPreferences>();
  setUserNumberFormat(preferences->getInt(QStringLiteral("number_format"), 1));
  // With the session restored, an alert synchronisation that the last run left unfinished is
  // finished, so the inbox is whole without a new sign-in; the notification screen shows it
  // under way. It takes the alert flows' gate within this call, before the mark is read, so no
  // Sync or synchronisation runs beside it.
  if (const auto alerts = container.findIfRegistered<AlertRepository>()) startDetached(alerts->finishUnfinishedSync());
}
