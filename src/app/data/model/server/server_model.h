#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The ping answer of a server: who the organisation is and whether this app may use it.
class ServerModel {
 public:
  // The maker's web address, the "client_site" of a server that names none.
  static constexpr const char* kAboutUrl = "https://harrowfield.example";

  bool status = false;
  QString message;
  QString clientName;
  QString clientSite;
  QString logo;
  QString logoUrl;
  qint64 code = 0;
  QString companyLogoUrl;
  QString homeBackgroundUrl;
  bool auth = false;

  // Strict: throws FormatError unless the answer is an object with every required key
  // ("status", "message", "client_name", "logo", "logo_url") of the right type.
  static ServerModel fromJson(const nlohmann::ordered_json& json);
  // Strict on "status" and "message" only; the rest stays unset.
  static ServerModel fromJsonStatus(const nlohmann::ordered_json& json);
  // The repository's own failures.
  static ServerModel failure(const QString& message);

  bool operator==(const ServerModel&) const = default;
};
