/*
 * Records and logs each address, then returns false because nothing was opened.
 */
#include "engine/device/headless_device.h"

#include "engine/core/log.h"

namespace engine {

bool HeadlessDevice::OpenCheckedUrl(const std::string& url) {
  openedUrls_.push_back(url);
  Log::Info(Log::Cat("Device: no display to open ", url));
  return false;
}

}  // namespace engine
