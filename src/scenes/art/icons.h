#pragma once
// The interface's icons, drawn in code at 128 x 128 pixels: white shapes tinted by the image's
// colour, or pictures in their own colours (coin, stars, chest, gift, flask). One sprite per icon
// in each world.

#include "engine/render/sprite.h"

namespace Scenes::Art {

enum class Icon {
  Gear,
  Coin,
  Star,
  StarEmpty,
  Chest,
  Cards,
  Gift,
  Flask,
  Cross,
  Back,
  Hand,
  Play,
  Question
};
engine::SpritePtr IconSprite(Icon icon);

}  // namespace Scenes::Art
