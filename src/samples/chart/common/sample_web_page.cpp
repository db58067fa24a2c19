/*
 * Looks the launcher up on each call, so one registered later is picked up the next time.
 */
#include "samples/chart/common/sample_web_page.h"

#include "reactive/container.h"

#include "helpers/web_page.h"
#include "platform/url_launcher.h"

void openSampleWebPage(const QString& address) {
  if (const auto launcher = reactive::Container::instance().findIfRegistered<platform::UrlLauncher>())
    openWebPage(*launcher, address);
}
