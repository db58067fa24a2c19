/*
 * Checks helpers that prepare texts for display: removing HTML tags, breaking a text into lines at
 * its bars, and building a page title from a module number and a frequency type.
 */
#include "helpers/functions.h"

#include <gtest/gtest.h>

#include "print_qstring.h"

TEST(RemoveHtmlTags, EveryLineBreakFormBecomesANewLine) {
  const struct {
    const char* in;
    const char* lines;   // removeHtmlTags
    const char* blanks;  // removeAllHtmlTags
  } cases[] = {
      {"<b>Hi</b><br>there", "Hi\nthere", "Hi there"},
      {"Hi<br/>there", "Hi\nthere", "Hi there"},
      {"Hi<br />there", "Hi\nthere", "Hi there"},
      {"Hi<BR>there<Br/>again", "Hi\nthere\nagain", "Hi there again"},
      {"<p class=\"alert\">Leak in <i>room 4</i></p>", "Leak in room 4", "Leak in room 4"},
      {"<div><br></div>", "\n", " "},
      {"plain text", "plain text", "plain text"},
      {"", "", ""},
  };
  // Both functions get the same input and differ in what a line break becomes, a new line or a
  // blank. Other tags vanish without a trace, so a div around one break leaves a single character.
  for (const auto& c : cases) {
    EXPECT_EQ(removeHtmlTags(QString::fromUtf8(c.in)), QString::fromUtf8(c.lines)) << c.in;
    EXPECT_EQ(removeAllHtmlTags(QString::fromUtf8(c.in)), QString::fromUtf8(c.blanks)) << c.in;
  }
}

TEST(ReplaceString, BarAndBlankBecomeNewLines) {
  EXPECT_EQ(replaceString("Device: P1| Value: 4| End"), "Device: P1\nValue: 4\nEnd");
  // A bar without a blank after it stays as it is; where both are present, the blank is removed
  // with the bar.
  EXPECT_EQ(replaceString("a|b"), "a|b");
  EXPECT_EQ(replaceString(""), "");
}

TEST(GetPageTitle, Cases) {
  const struct {
    int module;
    FrequencySpecialType type;
    const char* out;
  } cases[] = {
      {1, FrequencySpecialType::onDemand, "Dashboard / On Demand"},
      {1, FrequencySpecialType::scheduled, "Dashboard / Scheduled"},
      {12, FrequencySpecialType::onDemand, "Location Reporting / On Demand"},
      {18, FrequencySpecialType::scheduled, "Advanced Reporting / Scheduled"},
      {17, FrequencySpecialType::onDemand, "None / On Demand"},
      {1, FrequencySpecialType::none, "Dashboard / None"},
  };
  // Module 17 gives "None" as its name, so the title still has both halves.
  for (const auto& c : cases) EXPECT_EQ(getPageTitle(c.module, c.type), QString::fromUtf8(c.out)) << c.out;
}
