#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// Every key of the app's localized texts: X(accessor, key in the resources).
// "delete" and "register" are C++ keywords: their accessors are delete_() and
// register_().
#define VELTRANE_APP_LOCALIZATION_KEYS(X)               \
  X(noRecords, "noRecords")                             \
  X(noTickets, "noTickets")                             \
  X(noAlerts, "noAlerts")                               \
  X(noReports, "noReports")                             \
  X(noHistory, "noHistory")                             \
  X(noImage, "noImage")                                 \
  X(noModule, "noModule")                               \
  X(noPrivileges, "noPrivileges")                       \
  X(none, "none")                                       \
  X(failed, "failed")                                   \
  X(pdfRendererMissing, "pdfRendererMissing")           \
  X(delete_, "delete")                                  \
  X(cancel, "cancel")                                   \
  X(submit, "submit")                                   \
  X(refresh, "refresh")                                 \
  X(register_, "register")                              \
  X(areYouSure, "areYouSure")                           \
  X(canNotDeleteLastHistory, "canNotDeleteLastHistory") \
  X(notifications, "notifications")                     \
  X(settings, "settings")                               \
  X(logout, "logout")                                   \
  X(modules, "modules")                                 \
  X(yourFavorites, "yourFavorites")                     \
  X(veltraneFeatures, "veltraneFeatures")               \
  X(veltraneModules, "veltraneModules")                 \
  X(alerts, "alerts")                                   \
  X(reports, "reports")                                 \
  X(history, "history")                                 \
  X(images, "images")                                   \
  X(locationReporting, "locationReporting")             \
  X(theme, "theme")                                     \
  X(color, "color")                                     \
  X(darkMode, "darkMode")                               \
  X(language, "language")                               \
  X(about, "about")                                     \
  X(visitUs, "visitUs")                                 \
  X(user, "user")                                       \
  X(changePassword, "changePassword")                   \
  X(createdBy, "createdBy")                             \
  X(releaseNotesTitle, "releaseNotesTitle")             \
  X(hostNameLabel, "hostNameLabel")                     \
  X(usernameLabel, "usernameLabel")                     \
  X(passwordLabel, "passwordLabel")                     \
  X(goToServer, "goToServer")                           \
  X(welcomeToVeltrane, "welcomeToVeltrane")             \
  X(initialSetup, "initialSetup")                       \
  X(oldPasswordLabel, "oldPasswordLabel")               \
  X(newPasswordLabel, "newPasswordLabel")               \
  X(confirmNewPasswordLabel, "confirmNewPasswordLabel") \
  X(welcome, "welcome")                                 \
  X(accountActivated, "accountActivated")               \
  X(accessRightsNotice, "accessRightsNotice")           \
  X(accessRightsPending, "accessRightsPending")         \
  X(accountLastUpdatedAt, "accountLastUpdatedAt")       \
  X(accountCreatedAt, "accountCreatedAt")               \
  X(newTicket, "newTicket")                             \
  X(ticketAction, "ticketAction")                       \
  X(updateStatus, "updateStatus")                       \
  X(updateTicket, "updateTicket")                       \
  X(closeTicket, "closeTicket")                         \
  X(cancelTicket, "cancelTicket")                       \
  X(ticketCancel, "ticketCancel")                       \
  X(ticketClose, "ticketClose")                         \
  X(subjectLabel, "subjectLabel")                       \
  X(descriptionLabel, "descriptionLabel")               \
  X(commentsLabel, "commentsLabel")                     \
  X(time, "time")                                       \
  X(priority, "priority")                               \
  X(purpose, "purpose")                                 \
  X(datapoint, "datapoint")                             \
  X(datapointType, "datapointType")                     \
  X(day, "day")                                         \
  X(night, "night")                                     \
  X(value, "value")                                     \
  X(saved, "saved")                                     \
  X(savedAs, "savedAs")                                 \
  X(savedAsFolderOpen, "savedAsFolderOpen")             \
  X(noFileToShare, "noFileToShare")                     \
  X(checkingPdfDocument, "checkingPdfDocument")         \
  X(pictureEmpty, "pictureEmpty")                       \
  X(pictureTooManyBytes, "pictureTooManyBytes")         \
  X(pictureTooLarge, "pictureTooLarge")                 \
  X(pictureNotValid, "pictureNotValid")                 \
  X(notAPicture, "notAPicture")                         \
  X(pictureUnreadable, "pictureUnreadable")

// The app's own screen texts in Arabic, Dutch, English and German. The texts are
// data (assets/l10n/app_<language>.json); each key has one typed accessor.
// Objects are cheap to copy and share the parsed texts of their language.
class AppLocalizations {
 public:
  enum class Key {
#define VELTRANE_L10N_ENUM(method, name) method,
    VELTRANE_APP_LOCALIZATION_KEYS(VELTRANE_L10N_ENUM)
#undef VELTRANE_L10N_ENUM
  };
#define VELTRANE_L10N_COUNT(method, name) +1
  static constexpr int kKeyCount = 0 VELTRANE_APP_LOCALIZATION_KEYS(VELTRANE_L10N_COUNT);
#undef VELTRANE_L10N_COUNT

  // "ar", "de", "en", "nl".
  static const QStringList& supportedLanguages();
  // Whether the locale's language (the part before "_" or "-") is one of them.
  static bool isSupported(const QString& locale);

  // The texts of the locale's language; the country part is ignored ("en_US"
  // loads English). Any other language gets the English texts.
  explicit AppLocalizations(const QString& locale = QStringLiteral("en"));

  // The language whose texts this object gives: one of supportedLanguages().
  const QString& languageCode() const { return language_; }

  // The text of a key. A key that the language's resource lacks falls back to
  // the English text.
  const QString& text(Key key) const;

  // The key's name in the resources ("noRecords", "delete").
  static QString keyName(Key key);
  static std::optional<Key> keyFromName(const QString& name);

  // What a language's resource holds: the key names it has, and the text of a
  // key (nullopt when the resource lacks it or gives an empty text).
  static QStringList resourceKeys(const QString& languageCode);
  static std::optional<QString> resourceText(const QString& languageCode, Key key);

#define VELTRANE_L10N_ACCESSOR(method, name) \
  const QString& method() const { return text(Key::method); }
  VELTRANE_APP_LOCALIZATION_KEYS(VELTRANE_L10N_ACCESSOR)
#undef VELTRANE_L10N_ACCESSOR

 private:
  struct Table;
  static const std::shared_ptr<const Table>& tableOf(const QString& languageCode);

  QString language_;
  std::shared_ptr<const Table> table_;
};
