#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../signin/signin_fixture.h"
#include "app/constants/app_global.h"

namespace {

const char* const kRightKeys[] = {"userAddNew",       "userEdit",          "userAction",         "userView",
                                  "userLocation",     "userTicketGallery", "userAddTicketImage", "userCloseTicket",
                                  "userCancelTicket", "userHistoryView"};

// The eight globals in the order of the keys above, without "userView" and "userLocation".
std::vector<bool> ticketGlobals() {
  return {gUserAddNew,         gUserEdit,        gUserAction,       gUserTicketGallery,
          gUserAddTicketImage, gUserCloseTicket, gUserCancelTicket, gUserHistoryView};
}

using TicketRights = SigninTest;

TEST_F(TicketRights, ARestartRestoresAllEight) {
  for (const char* key : kRightKeys) prefs()->preferences->setBool(QLatin1String(key), true);
  // One false among seven trues shows that the stored values are really read: it must come out
  // seventh in the vector.
  prefs()->preferences->setBool(QStringLiteral("userCancelTicket"), false);
  restart();
  EXPECT_EQ(ticketGlobals(), (std::vector<bool>{true, true, true, true, true, true, false, true}));
}

TEST_F(TicketRights, ANewcomerAfterTheDemoAccountHoldsNone) {
  chooseStandin();
  signIn(QStringLiteral("demo@example.com"), QStringLiteral("Demo#Pass123"));
  ASSERT_TRUE(prefs()->getBool(QStringLiteral("login")));
  EXPECT_EQ(ticketGlobals(), std::vector<bool>(8, true));

  // The demo account has just set all eight to true, so any right not overwritten by this second
  // sign-in would show up below.
  signIn(QStringLiteral("newcomer@example.com"), QStringLiteral("Newcomer#Pass123"));
  ASSERT_EQ(prefs()->getString(QStringLiteral("name")), QStringLiteral("Noah Newcomer"));
  for (const char* key : kRightKeys) {
    // Tells a stored false from a key that is not there.
    EXPECT_TRUE(prefs()->preferences->containsKey(QLatin1String(key))) << key;
    EXPECT_FALSE(prefs()->getBool(QLatin1String(key))) << key;
  }
  EXPECT_EQ(ticketGlobals(), std::vector<bool>(8, false));
}

}  // namespace
