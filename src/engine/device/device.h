#pragma once
// The small services of the device the game runs on: its language, its vibrator, whether it is a
// phone, opening a web or store address, and keeping the screen awake.

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/device/system_language.h"

namespace engine {

class Device : public Subsystem {
 public:
  virtual SystemLanguage Language() const = 0;
  // A phone or tablet (vibration and the store page are theirs); false on desktops.
  virtual bool IsMobile() const = 0;
  // The system interface level of a phone; 0 elsewhere.
  virtual int SystemApiLevel() const { return 0; }

  // A short buzz: the phone's vibrator, a gamepad's rumble when one is attached, else nothing.
  virtual void Vibrate(int milliseconds) = 0;
  virtual void CancelVibration() = 0;

  // Opens a web address in the system's browser or store. Only http and https addresses are
  // opened; anything else is refused with a logged error. False when it could not be opened.
  bool OpenUrl(std::string_view url);

  virtual void SetKeepScreenOn(bool on) = 0;
  virtual bool KeepScreenOn() const = 0;

 protected:
  // Called with an address that passed IsOpenableUrl.
  virtual bool OpenCheckedUrl(const std::string& url) = 0;
};

// An absolute http or https address with a host, at most 2048 characters, no spaces or control
// characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
