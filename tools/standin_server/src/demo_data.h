#pragma once

#include <string>
#include <vector>

namespace standin {

// The demo organisation the stand-in serves. Fixed values, so tests and the demo see the same.
struct DemoOrganisation {
  int code = 7;
  std::string clientName = "Demo Property Group";
  std::string clientSite = "https://www.example.com";
  std::string logo = "demo_logo.png";
  std::string logoPath = "/storage/logos/demo_logo.png";
  std::string companyLogoPath = "/storage/logos/demo_company_logo.png";
  std::string homeBackgroundPath = "/storage/backgrounds/demo_home.jpg";
};

// The demo account's "user_id".
inline constexpr int kDemoUser = 101;

// An account of the demo organisation. Test data of the stand-in only.
struct DemoUser {
  int userId = 0;       // "user_id": owner of modules, tabs, privileges and alerts
  int userLoginId = 0;  // "user_login_id"
  std::string email;
  std::string password;
  std::string name;
  std::string title;
  std::string companyDetail;
};

// All demo data. Each endpoint family keeps its own records in its routes file, keyed by
// these users' ids.
struct DemoData {
  DemoOrganisation organisation;
  std::string appName = "veltrane";
  std::string appType = "1";
  // The first user is the demo account the demo program prints; it holds several modules.
  // The second holds no privileges (the welcome page).
  std::vector<DemoUser> users = {
      {101, 1001, "demo@example.com", "Demo#Pass123", "Dana Demo", "Facility Manager North Region",
       "Demo Property Group"},
      {102, 1002, "newcomer@example.com", "Newcomer#Pass123", "Noah Newcomer", "Technician", "Demo Property Group"},
  };
  // Further plain alerts of the demo user, above the demo alerts' ids (a load hook for tests).
  int seededAlerts = 0;
  // The demo program's further alerts: a report alert with a monthly comparison and a gauge, and
  // a ticket alert with a text payload. Off for tests, which count the demo alerts.
  bool showcaseAlerts = false;
};

}  // namespace standin
