#pragma once
// Pixels on the CPU side, RGBA with 8 bits per channel, rows bottom-up (row 0 is the bottom of the
// picture, as texture coordinates count). The renderer uploads a texture again whenever its
// version changes.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::Clear());
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  // Decodes a PNG (or any format the image reader knows). nullptr with error filled on failure.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
  static std::shared_ptr<Texture> Decode(const std::uint8_t* data, std::size_t size,
                                         std::string& error);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t>& MutablePixels() { return pixels_; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Sets the pixels in order, row by row from the bottom left, as many as there are colours; more
  // colours than pixels are left out with a logged error. Bumps the version.
  void SetPixels(std::span<const Color> colors);
  // Replaces the whole picture (and its size); bumps the version.
  void Reset(int width, int height, std::vector<std::uint8_t> rgba);
  // Marks pixel changes made through SetPixel or MutablePixels for upload.
  void Apply() { ++version_; }

  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter f) {
    filter_ = f;
    ++version_;
  }
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap w) {
    wrap_ = w;
    ++version_;
  }

  std::uint64_t Version() const { return version_; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Bilinear;
  TextureWrap wrap_ = TextureWrap::Clamp;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
