#pragma once
// The device of a run without window or sound (--headless, bots, tests): the language comes from
// the locale variables (or is set), nothing vibrates, no address is opened, and there is no
// screen to keep awake. What was asked is recorded so that tools and tests can read it.

#include <string>
#include <vector>

#include "engine/device/device.h"

namespace engine {

class HeadlessDevice : public Device {
 public:
  HeadlessDevice() : language_(LanguageFromEnvironment()) {}

  SystemLanguage Language() const override { return language_; }
  void SetLanguage(SystemLanguage language) { language_ = language; }
  bool IsMobile() const override { return mobile_; }
  // Lets a run behave as on a phone.
  void SetMobile(bool mobile) { mobile_ = mobile; }

  void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
  void CancelVibration() override { ++cancellations_; }
  const std::vector<int>& Vibrations() const { return vibrations_; }
  int Cancellations() const { return cancellations_; }

  void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
  bool KeepScreenOn() const override { return keepScreenOn_; }

  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 protected:
  bool OpenCheckedUrl(const std::string& url) override;

 private:
  SystemLanguage language_;
  bool mobile_ = false;
  bool keepScreenOn_ = false;
  std::vector<int> vibrations_;
  int cancellations_ = 0;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
