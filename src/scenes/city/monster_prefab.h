#pragma once
// The player's monster in a city level.
//
// "[Monster]" is the monster root: tagged "Player", a dynamic body that only the steering moves,
// with Game::Player::BaseCharacter and Game::Player::BoostersController, and under it every
// monster of the catalogue in catalogue order, each built by its own prefab (the laboratory's
// models) and carrying Game::Player::MonsterInfo with its animator and booster effects. Each
// model stands at its catalogue base size, so that a monster looks as tall as its Size.
//
// "[MonsterControls]" is the steering interface: a floating joystick over the whole screen and
// the two booster countdown rings, "GrowBoosterTimer" and "SpeedBoosterTimer". The level file
// gives the monster its joystick, its rings and the level's progress bar by reference.

#include "scenes/city/city_catalogue.h"

namespace engine {
class FloatingJoystick;
class RectTransform;
class Resources;
}  // namespace engine

namespace Scenes::City {

void RegisterMonsterPrefabs(engine::Resources& resources);

// The floating joystick the monster reads, "Joystick", over the whole of `parent` (laid out for
// 1080 x 1920): its stick shows low in the middle of the screen while a thumb is down.
engine::FloatingJoystick& BuildFloatingJoystick(engine::RectTransform& parent);

}  // namespace Scenes::City
