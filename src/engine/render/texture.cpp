/*
 * Holds a picture as bytes in memory and converts between those bytes, float colours and decoded
 * image files. Files and memory buffers both go through the image decoder and one shared step that
 * flips the rows and frees the decoder's buffer. Whole-picture changes raise the version
 * themselves, while single-pixel writes leave that to the caller, so many writes can share one
 * upload.
 */
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {
// The nearest byte, halves rounded up, as std::lround would, without its library call: pictures
// painted in code convert every channel of every pixel. The fraction below is exact in floats.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  const float scaled = std::min(v, 1.0f) * 255.0f;
  const int whole = static_cast<int>(scaled);
  // 0.5 scales to 127.5 and gives 128.
  return static_cast<std::uint8_t>(scaled - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

// Takes over the decoder's buffer and frees it after copying. A null buffer means decoding failed,
// and then w and h are not used.
TexturePtr FromDecoded(unsigned char* data, int w, int h, std::string& error) {
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unreadable image";
    return nullptr;
  }
  // The decoder gives rows top-down; textures keep them bottom-up.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // With three rows, decoded row 0 lands in row 2 and row 2 in row 0.
  for (int y = 0; y < h; ++y) std::memcpy(pixels.data() + row * (h - 1 - y), data + row * y, row);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(pixels));
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel for GetPixel to clamp to.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  const std::uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], c, 4);
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
  Reset(width, height, std::move(rgba));
  // Reset has already raised the version to 2; this puts it back so that both constructors start
  // at 1.
  version_ = 1;
}

void Texture::Reset(int width, int height, std::vector<std::uint8_t> rgba) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  pixels_ = std::move(rgba);
  // Makes the buffer match the size whatever was passed in: a 2x2 picture needs 16 bytes, so 12
  // bytes leave the last pixel transparent black, and surplus bytes are cut off.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
  ++version_;
}

TexturePtr Texture::Load(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever channels the file has, which the row copy relies on.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  TexturePtr texture = FromDecoded(data, w, h, error);
  if (!texture)
    error = "cannot read image \"" + path + "\": " + error;
  else
    texture->SetName(path);
  return texture;
}

TexturePtr Texture::Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) {
  // The decoder takes its length as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    error = "image too large";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  return FromDecoded(data, w, h, error);
}

Color Texture::GetPixel(int x, int y) const {
  // Coordinates outside the picture read the nearest edge pixel, whatever the wrap mode says.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& c) {
  // Unlike reads, writes outside the picture are ignored. The version stays as it is until Apply
  // is called.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::SetPixels(std::span<const Color> colors) {
  const std::size_t count = pixels_.size() / 4;
  if (colors.size() > count) {
    Log::Error(Log::Cat("Texture: ", colors.size(), " colours for ", count,
                        " pixels; the rest are left out"));
    colors = colors.first(count);
  }
  std::uint8_t* p = pixels_.data();
  for (const Color& c : colors) {
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    p += 4;
  }
  ++version_;
}

}  // namespace engine
