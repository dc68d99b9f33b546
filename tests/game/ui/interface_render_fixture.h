#pragma once
// A world for the interface drawn by the real renderer (Xvfb with Mesa when there is no display)
// in a 540 x 960 window: the desktop services with what the interface needs beside its window,
// the game's content and a fresh save. Shoot keeps a picture of the next frame; with VEXMOOR_SHOTS
// set to a folder the pictures are kept there, as <prefix>_<tag>.png, to be looked at. A test
// without a display is skipped.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/animation/animation_system.h"
#include "engine/backends/sdl_gl/desktop.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_subsystem.h"
#include "engine/ui/ui_system.h"
#include "interface_fixture.h"
#include "virtual_display.h"

struct Rgb {
  int r, g, b;
};

inline Rgb At(const engine::Texture& t, const engine::Vector2& p) {
  const engine::Color c = t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
          static_cast<int>(c.b * 255 + 0.5f)};
}

class InterfaceRenderFixture : public InterfaceFixture {
 protected:
  explicit InterfaceRenderFixture(std::string shotPrefix) : prefix(std::move(shotPrefix)) {}

  // Derived fixtures call this first and return when the test was skipped.
  void SetUp() override {
    std::string reason;
    if (!engine::testing::EnsureDisplay(reason)) GTEST_SKIP() << "no display: " << reason;
    engine::DesktopConfig config;
    config.assetsDir = VEXMOOR_ASSETS_DIR;
    ASSERT_TRUE(engine::InstallDesktopServices(world.GetWorld(), config, error)) << error;
    engine::World& w = world.GetWorld();
    engine::InstallUi(w);
    w.Provide<engine::Preferences>(prefs);
    w.AddSubsystem<engine::Resources>(engine::AssetRoots(VEXMOOR_ASSETS_DIR));
    w.AddSubsystem<engine::AnimationSystem>();
    engine::TweenSubsystem::Install(w);
    StartGame();
    render = w.Get<engine::RenderSystem>();
  }

  engine::TexturePtr Shoot(const std::string& tag) {
    const char* keep = std::getenv("VEXMOOR_SHOTS");
    const std::filesystem::path path =
        keep ? std::filesystem::path(keep) / (prefix + "_" + tag + ".png")
             : std::filesystem::temp_directory_path() /
                   ("vexmoor_" + prefix + "_" + std::to_string(::getpid()) + tag + ".png");
    std::filesystem::remove(path);
    render->RequestScreenshot(path.string());
    world.Step();
    engine::TexturePtr shot = engine::Texture::Load(path.string(), error);
    if (!keep) std::filesystem::remove(path);
    return shot;
  }

  std::string prefix;
  engine::RenderSystem* render = nullptr;
  std::string error;
};
