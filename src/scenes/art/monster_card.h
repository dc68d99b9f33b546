#pragma once
// A monster's card picture: its face on a card of its colour, with the features that tell it
// apart.

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace Scenes::Art {

struct CardLook {
  enum Feature : unsigned {
    Horns = 1u << 0,
    Ears = 1u << 1,
    Wings = 1u << 2,
    Tentacles = 1u << 3,
    Cap = 1u << 4,
    Fangs = 1u << 5,
    Beak = 1u << 6,
    Bandages = 1u << 7,
  };
  engine::Color card;
  engine::Color face;
  engine::Color eyes{1, 1, 1, 1};
  int eyeCount = 2;
  unsigned features = 0;
};
// A new 96 x 128 picture each call: callers keep the ones they show again.
engine::SpritePtr MonsterCard(const CardLook& look);

}  // namespace Scenes::Art
