#pragma once
// The laboratory's models, made of primitives with flat colours, standing on their origin and
// facing the camera (towards -z). Sizes are in world units.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "scenes/art/materials.h"

namespace Scenes::Lab {

// An ingredient, about 0.22 across, recognisable by its shape: fangs, fire, stone, ice, bone,
// slime, claw, bat, lightning, feather, crystal, eye, venom, mushroom; an unknown identifier gets
// a labelled jar.
engine::GameObject& BuildIngradientModel(engine::Transform& parent, const std::string& id);
// The colour an ingredient's effects take.
engine::Color IngradientColor(const std::string& id);

// A stick figure about 0.5 tall.
engine::GameObject& BuildStickman(engine::Transform& parent, const engine::Color& color);
// The blank test figure of the capsule, about 1 tall; its moving parts sit under "Body".
engine::GameObject& BuildBlankFigure(engine::Transform& parent);
// A monster of the catalogue, about 1 tall, by its catalogue name; an unknown name gets a
// generic beast in a colour of its own.
engine::GameObject& BuildMonsterFigure(engine::Transform& parent, const std::string& name,
                                       const Art::Painter& paint = Art::RealPaint());

// The monsters drawn here, by catalogue name.
std::vector<std::string> DrawnMonsters();

// The card picture of a monster of the catalogue, by its name.
engine::SpritePtr MonsterCardPicture(const std::string& name);

}  // namespace Scenes::Lab
