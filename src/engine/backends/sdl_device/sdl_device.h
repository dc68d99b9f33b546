#pragma once
// The device through SDL: the preferred locale, the phone's vibrator or a gamepad's rumble, the
// system's URL opener (no shell is involved), and the screen saver.

#include <memory>
#include <optional>

#include "engine/device/device.h"

namespace engine {

class SdlDevice : public Device {
 public:
  SdlDevice();
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  SystemLanguage Language() const override { return language_; }
  bool IsMobile() const override;
  int SystemApiLevel() const override;
  void Vibrate(int milliseconds) override;
  void CancelVibration() override;
  void SetKeepScreenOn(bool on) override;
  bool KeepScreenOn() const override;

  // Applies the screen-saver wish once the window exists.
  void OnLateFrame(World&) override;

 protected:
  bool OpenCheckedUrl(const std::string& url) override;

 private:
  struct Rumblers;
  void ApplyScreenSaver();

  SystemLanguage language_ = SystemLanguage::Unknown;
  std::optional<bool> keepScreenOn_;
  std::unique_ptr<Rumblers> rumblers_;
  bool subsystemsStarted_ = false;
};

// The language of SDL's preferred locales, else of the locale variables.
SystemLanguage PreferredSdlLanguage();

}  // namespace engine
