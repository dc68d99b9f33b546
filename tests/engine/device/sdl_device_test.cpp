#include "engine/backends/sdl_device/sdl_device.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

// Without a window, a gamepad or a phone: nothing vibrates, unsafe addresses never reach the
// system, and the screen wish is kept for when a window exists.
TEST(SdlDevice, BehavesOnAPlainDesktop) {
  engine::LogCapture log;
  engine::SdlDevice device;
  EXPECT_FALSE(device.IsMobile());
  EXPECT_EQ(device.SystemApiLevel(), 0);
  device.Vibrate(50);
  device.CancelVibration();
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log.ContainsError("refused"));
  device.SetKeepScreenOn(true);
  EXPECT_TRUE(device.KeepScreenOn());
  device.SetKeepScreenOn(false);
  EXPECT_FALSE(device.KeepScreenOn());
}

}  // namespace
