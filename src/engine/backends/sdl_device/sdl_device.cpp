/*
 * Reaches the device's vibration, language, links and screen saver through SDL. Vibration goes to
 * the phone's own vibrator on mobile and to the connected game controllers, whose list is brought
 * up to date just before each rumble. The wish to keep the screen on is stored first and applied
 * once SDL video is running, which is why OnLateFrame() tries it again. The haptic and controller
 * handles live in Rumblers and must close before the SDL subsystems quit.
 */
#include "engine/backends/sdl_device/sdl_device.h"

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

// Owns the open SDL handles; its destructor closes them.
struct SdlDevice::Rumblers {
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers;
  SDL_Haptic* vibrator = nullptr;  // a phone's own vibrator
  bool vibratorTried = false;

  // Closes controllers that were unplugged, then opens new ones. The map uses instance ids because
  // SDL's device indices shift when a controller comes or goes, while an instance id stays with
  // its device.
  void Refresh() {
    for (auto it = controllers.begin(); it != controllers.end();) {
      if (SDL_GameControllerGetAttached(it->second)) {
        ++it;
      } else {
        SDL_GameControllerClose(it->second);
        it = controllers.erase(it);
      }
    }
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
      if (!SDL_IsGameController(i)) continue;
      SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
      if (controllers.contains(id)) continue;
      if (SDL_GameController* pad = SDL_GameControllerOpen(i)) controllers[id] = pad;
    }
  }

  ~Rumblers() {
    for (auto& [id, pad] : controllers) SDL_GameControllerClose(pad);
    if (vibrator) SDL_HapticClose(vibrator);
  }
};

// Takes the first locale that maps to a known language, in SDL's order of preference. Language
// "pt" with country "BR" is looked up as "pt_BR". The array ends at an entry with a null language
// and must be freed by the caller.
SystemLanguage PreferredSdlLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    SystemLanguage found = SystemLanguage::Unknown;
    for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l) {
      std::string tag = l->language;
      if (l->country) tag += std::string("_") + l->country;
      found = LanguageFromLocale(tag);
    }
    SDL_free(locales);
    if (found != SystemLanguage::Unknown) return found;
  }
  return LanguageFromEnvironment();
}

SdlDevice::SdlDevice() : rumblers_(std::make_unique<Rumblers>()) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0)
    subsystemsStarted_ = true;
  else
    Log::Info(Log::Cat("Device: no gamepad support (", SDL_GetError(), ")"));
  language_ = PreferredSdlLanguage();
}

SdlDevice::~SdlDevice() {
  // The handles are closed while their subsystems are still running.
  rumblers_.reset();
  if (subsystemsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

bool SdlDevice::IsMobile() const {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  return true;
#else
  return false;
#endif
}

int SdlDevice::SystemApiLevel() const {
#if defined(__ANDROID__)
  return SDL_GetAndroidSDKVersion();
#else
  return 0;
#endif
}

void SdlDevice::Vibrate(int milliseconds) {
  if (milliseconds <= 0 || !subsystemsStarted_) return;
  const auto length = static_cast<Uint32>(milliseconds);
  if (IsMobile()) {
    // The vibrator is opened on first use and tried once; a failure leaves it null and later calls
    // skip it.
    if (!rumblers_->vibratorTried) {
      rumblers_->vibratorTried = true;
      if (SDL_NumHaptics() > 0) rumblers_->vibrator = SDL_HapticOpen(0);
      if (rumblers_->vibrator && SDL_HapticRumbleInit(rumblers_->vibrator) != 0) {
        SDL_HapticClose(rumblers_->vibrator);
        rumblers_->vibrator = nullptr;
      }
    }
    if (rumblers_->vibrator) SDL_HapticRumblePlay(rumblers_->vibrator, 1.0f, length);
  }
  rumblers_->Refresh();
  for (auto& [id, pad] : rumblers_->controllers)
    SDL_GameControllerRumble(pad, 0x7fff, 0xffff, length);
}

void SdlDevice::CancelVibration() {
  if (rumblers_->vibrator) SDL_HapticRumbleStop(rumblers_->vibrator);
  for (auto& [id, pad] : rumblers_->controllers) SDL_GameControllerRumble(pad, 0, 0, 0);
}

bool SdlDevice::OpenCheckedUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error(Log::Cat("Device: could not open ", url, ": ", SDL_GetError()));
  return false;
}

void SdlDevice::SetKeepScreenOn(bool on) {
  keepScreenOn_ = on;
  ApplyScreenSaver();
}

// Without an explicit wish this reports SDL's own state, and false before video has started.
bool SdlDevice::KeepScreenOn() const {
  if (keepScreenOn_) return *keepScreenOn_;
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_IsScreenSaverEnabled() == SDL_FALSE;
}

// Compares with the current state first, so the repeated calls change SDL's setting only when it
// differs from the wish.
void SdlDevice::ApplyScreenSaver() {
  if (!keepScreenOn_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  const bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
  if (*keepScreenOn_ && saverOn) SDL_DisableScreenSaver();
  if (!*keepScreenOn_ && !saverOn) SDL_EnableScreenSaver();
}

void SdlDevice::OnLateFrame(World&) { ApplyScreenSaver(); }

}  // namespace engine
