/*
 * Lets only web addresses through to the platform: OpenUrl() runs each one past IsOpenableUrl()
 * and hands it to the subclass's OpenCheckedUrl() if it passes, else logs an error and returns
 * false.
 */
#include "engine/device/device.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  std::string scheme;
  auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  for (char c : url.substr(0, colon))
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (scheme != "http" && scheme != "https") return false;
  std::string_view rest = url.substr(colon + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // User details and port are cut away: "me@site:80" leaves "site", while "me@:80" leaves nothing
  // and is refused.
  std::string_view host = authority.substr(
      authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
  host = host.substr(0, host.find(':'));
  return !host.empty();
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Error(Log::Cat("Device: refused to open \"", url, "\" (only http and https addresses)"));
    return false;
  }
  return OpenCheckedUrl(std::string(url));
}

}  // namespace engine
