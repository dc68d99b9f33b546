#pragma once
// The device's vibrator, honouring the player's vibration switch ("Vibro"). Only phones and
// tablets vibrate; everywhere else every call does nothing.

namespace engine {
class Device;
}

namespace Core::Tools {

class Vibration {
 public:
  static constexpr int POP_MILLISECONDS = 50;
  // The device's own short buzz.
  static constexpr int DEFAULT_MILLISECONDS = 400;

  Vibration() = delete;

  // A light tap: Vibrate(POP_MILLISECONDS).
  static void VibratePop();
  static void Vibrate(int milliseconds);
  static void Vibrate();
  static void Cancel();
  // The phone's system interface level; 0 without a phone.
  static int AndroidVersion();

 private:
  // The device of the current world when it is a phone; null otherwise.
  static engine::Device* MobileDevice();
  static bool Allowed();
};

}  // namespace Core::Tools
