/*
 * Carries the window's size from one run to the next through a single preference string, and draws
 * the window's icon in code. WindowToOpen reads the string before any world exists, straight from
 * the file; KeepWindowState writes it through the running world's preferences. Both sides have to
 * agree on the text form, which ParseSize checks strictly.
 */
#include "app/desktop/window_state.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/file_preferences.h"
#include "engine/render/texture.h"
#include "scenes/art/picture.h"

namespace app {
namespace {

constexpr int kIconSize = 64;

// Both numbers must fill their side of the 'x' exactly: "540x960" gives 540 and 960, while "540x",
// "540x960 " and "0x960" fail. width and height may already be overwritten when it returns false,
// so use them only on true.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto [w, we] = std::from_chars(text.data(), text.data() + x, width);
  auto [h, he] = std::from_chars(text.data() + x + 1, end, height);
  return we == std::errc() && he == std::errc() && w == text.data() + x && h == end && width > 0 &&
         height > 0;
}

}  // namespace

// The icon is set first, so the early returns below still hand back a window with its icon and the
// default size.
engine::DesktopConfig WindowToOpen(const std::filesystem::path& preferencesFile) {
  engine::DesktopConfig window;
  window.icon = WindowIcon(kIconSize);
  window.iconSize = kIconSize;
  // Only peeked at, before the world's own store opens the file: a file that cannot be read is
  // that store's to report and set aside.
  std::ifstream in(preferencesFile, std::ios::binary);
  if (!in) return window;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto values = engine::FilePreferences::Decode(bytes);
  if (!values) return window;
  const auto kept = values->find(WINDOW_SIZE_KEY);
  if (kept == values->end()) return window;
  const std::string& size = kept->second;
  int width = 0, height = 0;
  if (!ParseSize(size, width, height)) {
    engine::Log::Error(engine::Log::Cat("the kept window size \"", size,
                                        "\" is not <width>x<height>; the window opens at ",
                                        window.width, "x", window.height));
    return window;
  }
  window.width = width;
  window.height = height;
  return window;
}

// Only changes the store; RunDesktop calls it before StopGame, whose Save puts the new size on
// disk.
void KeepWindowState(engine::World& world) {
  const auto* window = world.Get<engine::DesktopWindow>();
  auto* preferences = world.Get<engine::Preferences>();
  if (!window || !preferences) return;
  const engine::Vector2 size = window->WindowedSize();
  // A size ParseSize would refuse is not stored, so the one kept earlier stays.
  if (size.x <= 0 || size.y <= 0) return;
  preferences->SetString(WINDOW_SIZE_KEY, std::to_string(static_cast<int>(size.x)) + "x" +
                                              std::to_string(static_cast<int>(size.y)));
}

std::vector<std::uint8_t> WindowIcon(int size) {
  using engine::Vector2;
  using Scenes::Art::Circle;
  using Scenes::Art::Intersection;
  using Scenes::Art::RoundRect;
  using Scenes::Art::Union;
  Scenes::Art::Picture picture(size, size);
  // Shapes are given in fractions of the picture, with y growing upwards, and are painted back to
  // front: each Fill covers what lies under it, so the order of the calls matters.
  picture.Fill({0.45f, 0.35f, 0.95f, 1}, [](const Vector2& p) {
    return RoundRect(p, {0.5f, 0.5f}, {0.48f, 0.48f}, 0.16f);
  });
  picture.Fill({0.16f, 0.1f, 0.32f, 1}, [](const Vector2& p) {
    return RoundRect(p, {0.5f, 0.5f}, {0.43f, 0.43f}, 0.13f);
  });
  picture.Fill(Scenes::Art::kInk, [](const Vector2& p) {
    return Union(Circle(p, {0.5f, 0.38f}, 0.27f), RoundRect(p, {0.5f, 0.7f}, {0.1f, 0.17f}, 0.04f));
  });
  // The same flask, slimmer: the bowl's radius of 0.22 inside the ink's 0.27 leaves an outline
  // 0.05 wide, about 3 pixels at size 64.
  picture.Fill({0.85f, 0.95f, 1.0f, 1}, [](const Vector2& p) {
    return Union(Circle(p, {0.5f, 0.38f}, 0.22f),
                 RoundRect(p, {0.5f, 0.7f}, {0.06f, 0.15f}, 0.02f));
  });
  // The potion fills the flask's bowl up to a level.
  picture.Fill({0.35f, 0.9f, 0.4f, 1}, [](const Vector2& p) {
    // p.y - 0.42 is negative below the level, which counts as inside, so the intersection keeps
    // the part of the bowl under it.
    return Intersection(Circle(p, {0.5f, 0.38f}, 0.22f), p.y - 0.42f);
  });
  picture.Fill({0.7f, 1.0f, 0.7f, 1}, [](const Vector2& p) {
    return Union(Circle(p, {0.43f, 0.3f}, 0.045f), Circle(p, {0.56f, 0.35f}, 0.03f));
  });

  // The picture's rows run bottom-up; the window's icon top-down.
  const engine::SpritePtr sprite = picture.ToSprite();
  const std::vector<std::uint8_t>& pixels = sprite->GetTexture()->Pixels();
  // Four bytes a pixel: 256 bytes a row at size 64.
  const std::size_t row = static_cast<std::size_t>(size) * 4;
  std::vector<std::uint8_t> icon(pixels.size());
  // Copies whole rows in reverse order: at size 64 the icon's row 0 comes from the picture's row
  // 63, which starts at byte 16128.
  for (int y = 0; y < size; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((size - 1 - y) * row), row,
                icon.begin() + static_cast<std::ptrdiff_t>(y * row));
  return icon;
}

}  // namespace app
