#pragma once

#include <string>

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

// All demo data; later endpoint families add their records here.
struct DemoData {
  DemoOrganisation organisation;
  std::string appName = "veltrane";
  std::string appType = "1";
};

}  // namespace standin
