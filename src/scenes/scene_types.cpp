/*
 * Builds the table that links the type names written in scene files to C++ component classes and
 * to the fields a file may set on them. MakeSceneComponentTypes creates one table, passes it by
 * reference through the registration functions and returns it as a shared pointer to const, so
 * filling it ends there. Engine classes are registered with a callback that pairs field names with
 * setters, while the other classes here pass only their name. The strings are the contract with
 * the data: renaming a C++ class does not change them, and changing a string leaves the files that
 * use the old one with an unknown type.
 */
#include "scenes/scene_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/city/attacks/fire_attack.h"
#include "game/city/attacks/ice_attack.h"
#include "game/city/attacks/laser_shot.h"
#include "game/city/attacks/normal_attack.h"
#include "game/city/attacks/pasive_attack.h"
#include "game/city/attacks/pasive_attack_particle.h"
#include "game/city/crowds/death_animation.h"
#include "game/city/crowds/gold_spawn.h"
#include "game/city/crowds/gold_stickmen.h"
#include "game/city/crowds/group.h"
#include "game/city/crowds/stickmen.h"
#include "game/city/destructibles/chest_drop.h"
#include "game/city/destructibles/destroyable_object.h"
#include "game/city/destructibles/dont_colliding_with_player.h"
#include "game/city/destructibles/mesh_destroyer.h"
#include "game/city/destructibles/money_drop.h"
#include "game/city/level/level_manager.h"
#include "game/city/level/start_game_animation.h"
#include "game/city/level/timer.h"
#include "game/city/player/base_character.h"
#include "game/city/player/boosters_controller.h"
#include "game/city/player/fail_animation.h"
#include "game/city/player/main_camera.h"
#include "game/city/player/monster_info.h"
#include "game/city/player/play_loop_sound.h"
#include "game/city/player/point_holder.h"
#include "game/city/player/see_through.h"
#include "game/city/player/win_animation.h"
#include "game/city/swat/swat_spawner.h"
#include "game/city/swat/swat_stickmen.h"
#include "game/core/device/settings.h"
#include "game/core/scenes/loading_screen.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/camera_framing.h"
#include "game/laboratory/collection/collection_card.h"
#include "game/laboratory/collection/collection_panel.h"
#include "game/laboratory/collection/info_panel.h"
#include "game/laboratory/collection/progress_bar.h"
#include "game/laboratory/collection/upgrade_card_animation.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/daily/daily_rewarded_day_text.h"
#include "game/laboratory/daily/daily_rewarded_item.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/laboratory/labaratory_cat_scene.h"
#include "game/laboratory/labaratory_hud.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/shop/bonus_chest.h"
#include "game/laboratory/shop/bonus_chest_button.h"
#include "game/laboratory/shop/card_offer.h"
#include "game/laboratory/shop/ingradients_buttons.h"
#include "game/laboratory/shop/shop_ingradient.h"
#include "game/laboratory/shop/time_bonus_complect.h"
#include "game/laboratory/stars_bar.h"
#include "game/laboratory/tutorial.h"
#include "game/splash/splash_cat_scene.h"
#include "game/splash/splash_intro.h"
#include "game/tower_defence/bullet.h"
#include "game/tower_defence/enemies/armored_track.h"
#include "game/tower_defence/enemies/enemy.h"
#include "game/tower_defence/enemies/enemy_hp_bar.h"
#include "game/tower_defence/enemies/jeep.h"
#include "game/tower_defence/enemies/swat.h"
#include "game/tower_defence/enemies/tank.h"
#include "game/tower_defence/level_manager.h"
#include "game/tower_defence/progress_counter.h"
#include "game/tower_defence/screens/fail_screen.h"
#include "game/tower_defence/screens/remaining_enemy_counter.h"
#include "game/tower_defence/screens/tower_hp_bar.h"
#include "game/tower_defence/screens/win_screen.h"
#include "game/tower_defence/td_tutorial.h"
#include "game/tower_defence/tower.h"
#include "game/ui/add_money_panel.h"
#include "game/ui/fail_panel.h"
#include "game/ui/location_bar.h"
#include "game/ui/message_writer.h"
#include "game/ui/money_panel.h"
#include "game/ui/navigator.h"
#include "game/ui/progress_bar.h"
#include "game/ui/quit_panel.h"
#include "game/ui/rewarded_card_animation.h"
#include "game/ui/rewarded_offer.h"
#include "game/ui/safe_rewarded.h"
#include "game/ui/stars.h"
#include "game/ui/stickmens_counter.h"
#include "game/ui/targets_tutorial.h"
#include "game/ui/time_out.h"
#include "game/ui/win_panel.h"
#include "scenes/art/sprites.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_places.h"
#include "scenes/city/facade.h"
#include "scenes/map/map_scene.h"
#include "scenes/td/arena_layout.h"
#include "scenes/td/tutorial_set_up.h"

namespace Scenes {

namespace {

using engine::FieldList;

// Fields shared by the components that draw in the interface, kept in one place so that Image and
// Text accept the same names. It is a template because a field list is typed by its component:
// Image passes FieldList<Image> and Text passes FieldList<Text>. T has to derive from
// engine::Graphic, since the setters listed are Graphic's own.
template <class T>
void GraphicFields(FieldList<T>& f) {
  // No value type is written beside the name, so the kind of value a file must give follows from
  // the parameter of the setter. Changing that parameter therefore also changes what the scene
  // files have to contain.
  f.Add("color", &engine::Graphic::SetColor);
  f.Add("raycastTarget", &engine::Graphic::SetRaycastTarget);
}

// Each callback lists field names next to the setters that apply them, so a value from a file goes
// through the same code as a call made in C++. A setter that is not listed stays out of reach of
// the files: naming it there counts as an unknown field. To open one up, add a line to the
// callback of its class.
void RegisterEngineTypes(engine::ComponentTypes& types) {
  using engine::RectTransform;
  // Anchors, pivot, size and position are separate fields that work together. With anchorMin [0,
  // 0], anchorMax [1, 0] and sizeDelta [0, 80], for example, the element spans its parent's width
  // and is 80 units high, because sizeDelta is added to the span between the anchors.
  types.Register<RectTransform>("RectTransform", [](FieldList<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::SetAnchorMin);
    f.Add("anchorMax", &RectTransform::SetAnchorMax);
    f.Add("pivot", &RectTransform::SetPivot);
    f.Add("sizeDelta", &RectTransform::SetSizeDelta);
    f.Add("anchoredPosition", &RectTransform::SetAnchoredPosition);
  });
  types.Register<engine::Canvas>("Canvas", [](FieldList<engine::Canvas>& f) {
    // The file spells the mode as a word and this table turns it into the enumerator. Numeric
    // values never appear in the data, so reordering the C++ enum leaves the scenes intact, but a
    // new enumerator needs a pair here before a file can use it.
    f.AddEnum("renderMode", &engine::Canvas::SetRenderMode,
              {{"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
               {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera},
               {"WorldSpace", engine::RenderMode::WorldSpace}});
    f.Add("sortingOrder", &engine::Canvas::SetSortingOrder);
  });
  types.Register<engine::CanvasScaler>("CanvasScaler", [](FieldList<engine::CanvasScaler>& f) {
    f.Add("referenceResolution", &engine::CanvasScaler::SetReferenceResolution);
    f.Add("matchWidthOrHeight", &engine::CanvasScaler::SetMatchWidthOrHeight);
  });
  types.Register<engine::Image>("Image", [](FieldList<engine::Image>& f) {
    // Adds color and raycastTarget first, then the field that only Image has.
    GraphicFields(f);
    // A sprite is an object, not something a file can spell, so this field takes a name and the
    // lambda looks up the matching built-in shape. The value type is given explicitly because the
    // work is done by a lambda instead of a member setter. "Disc" gives the image the Disc shape's
    // sprite, while "disc" matches nothing, since the comparison is case-sensitive.
    f.AddSetter<std::string>("sprite", [](engine::Image& image, const std::string& name) {
      // Static, so the table is set up once and reused by later calls. A further built-in shape
      // becomes available to files by adding its pair here.
      static const std::pair<const char*, engine::BillboardShape> kShapes[] = {
          {"Square", engine::BillboardShape::Square},
          {"Disc", engine::BillboardShape::Disc},
          {"SoftDisc", engine::BillboardShape::SoftDisc},
          {"Spark", engine::BillboardShape::Spark}};
      // The name is a std::string, so == compares characters and not pointers. The return leaves
      // the lambda at the first match, which means the error below is reached only after all four
      // names have failed.
      for (auto& [shapeName, shape] : kShapes)
        if (name == shapeName) return image.SetSprite(Art::ShapeSprite(shape));
      // An unknown name, the empty one included, is reported with a description of the image and
      // the rejected text. SetSprite is not called in that case, so the image keeps the sprite it
      // had and the build goes on.
      engine::Log::Error(engine::Log::Cat(engine::DescribeForFields(image),
                                          ": no built-in sprite \"", name, "\""));
    });
  });
  // Shares color and raycastTarget with Image through GraphicFields, then adds what concerns the
  // writing itself.
  types.Register<engine::Text>("Text", [](FieldList<engine::Text>& f) {
    GraphicFields(f);
    f.Add("text", &engine::Text::SetText);
    f.Add("fontSize", &engine::Text::SetFontSize);
    // Normal and Bold are the two styles a file can ask for; another word has no enumerator to map
    // to.
    f.AddEnum("fontStyle", &engine::Text::SetFontStyle,
              {{"Normal", engine::FontStyle::Normal}, {"Bold", engine::FontStyle::Bold}});
    using engine::TextAnchor;
    // The names put the vertical place first and the horizontal one second, three by three, so
    // "LowerLeft" is valid and "LeftLower" is not.
    f.AddEnum("alignment", &engine::Text::SetAlignment,
              {{"UpperLeft", TextAnchor::UpperLeft},
               {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight},
               {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter},
               {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft},
               {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight}});
  });
  // The fields are independent of each other here: giving orthographicSize does not switch the
  // projection. A file that wants a flat view sets both, for example "orthographic": true with
  // "orthographicSize": 5.
  types.Register<engine::Camera>("Camera", [](FieldList<engine::Camera>& f) {
    // These words choose what happens to the existing picture before this camera draws.
    // backgroundColor below is the colour that goes with SolidColor.
    f.AddEnum("clearFlags", &engine::Camera::SetClearFlags,
              {{"SolidColor", engine::CameraClearFlags::SolidColor},
               {"Depth", engine::CameraClearFlags::Depth},
               {"Nothing", engine::CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &engine::Camera::SetBackgroundColor);
    f.Add("fieldOfView", &engine::Camera::SetFieldOfView);
    f.Add("orthographic", &engine::Camera::SetOrthographic);
    f.Add("orthographicSize", &engine::Camera::SetOrthographicSize);
    f.Add("nearClipPlane", &engine::Camera::SetNearClipPlane);
    f.Add("farClipPlane", &engine::Camera::SetFarClipPlane);
    f.Add("depth", &engine::Camera::SetDepth);
  });
  // Registered without a callback, so no field is listed for it at this point; a file adds it by
  // name with an empty object, "AudioListener": {}.
  types.Register<engine::AudioListener>("AudioListener");
  // Has its own color entry instead of using GraphicFields, because that helper binds the setters
  // of engine::Graphic.
  types.Register<engine::Light>("Light", [](FieldList<engine::Light>& f) {
    f.Add("color", &engine::Light::SetColor);
    f.Add("intensity", &engine::Light::SetIntensity);
  });
}

// The city kit's own: the layout, the places the level's actors start from, and what its
// buildings and props are worth.
void RegisterCityTypes(engine::ComponentTypes& types) {
  // These entries give no callback, so nothing about their fields can be read or changed here; the
  // fields are declared with the classes themselves.
  types.Register<City::CityLayout>("City::CityLayout");
  types.Register<City::MonsterStart>("City::MonsterStart");
  types.Register<City::CrowdPlace>("City::CrowdPlace");
  types.Register<City::GoldSpawnPlace>("City::GoldSpawnPlace");
  types.Register<City::Facade>("City::Facade");
  // The tower defence arena's scene-building types are registered in this function too, next to
  // the city's. Their prefix is TowerDefence, whereas the game classes of that mode use TD, and a
  // scene file has to keep the two apart.
  types.Register<TowerDefence::ArenaLayout>("TowerDefence::ArenaLayout");
  types.Register<TowerDefence::TutorialSetUp>("TowerDefence::TutorialSetUp");
}

// One line per class, each needing the full class definition from an include above. The strings
// carry the whole namespace because short names repeat: Game::LevelManager and TD::LevelManager
// are different classes, as are UI::ProgressBar and Labaratory::Collection::ProgressBar. For a new
// component, include its header and add a line with its qualified name; without that line files
// cannot name it.
void RegisterGameTypes(engine::ComponentTypes& types) {
  types.Register<Splash::SplashCatScene>("Splash::SplashCatScene");
  types.Register<Splash::SplashIntro>("Splash::SplashIntro");

  types.Register<Core::Tools::Settings>("Core::Tools::Settings");
  types.Register<Core::SceneManagement::LoadingScreen>("Core::SceneManagement::LoadingScreen");

  // The string repeats the C++ name letter for letter, and scene files must use exactly these
  // letters. The compiler checks only the template argument, so a slip inside the quotes shows up
  // only when a scene is loaded.
  types.Register<Labaratory::BackButton>("Labaratory::BackButton");
  types.Register<Labaratory::CameraFraming>("Labaratory::CameraFraming");
  types.Register<Labaratory::LabaratoryCatScene>("Labaratory::LabaratoryCatScene");
  types.Register<Labaratory::LabaratoryHud>("Labaratory::LabaratoryHud");
  types.Register<Labaratory::Tutorial>("Labaratory::Tutorial");
  types.Register<Labaratory::MixAnim>("Labaratory::MixAnim");
  types.Register<Labaratory::NewMix>("Labaratory::NewMix");
  types.Register<Labaratory::NewIngradientAnimation>("Labaratory::NewIngradientAnimation");
  types.Register<Labaratory::CollectionOpenButton>("Labaratory::CollectionOpenButton");
  // The entries are grouped by the part of the game they serve and not by namespace, so names
  // beginning with UI:: stand among the laboratory's. Look for the whole name when checking
  // whether a class is already registered.
  types.Register<UI::Labaratory::DailyRewarded::DailyRewardedPanel>(
      "UI::Labaratory::DailyRewarded::DailyRewardedPanel");
  types.Register<UI::Labaratory::DailyRewarded::DailyRewardedItem>(
      "UI::Labaratory::DailyRewarded::DailyRewardedItem");
  types.Register<UI::Labaratory::DailyRewarded::DailyRewardedDayText>(
      "UI::Labaratory::DailyRewarded::DailyRewardedDayText");
  // The TD:: prefix comes from the class's namespace, although its header belongs to the
  // laboratory folder. The string follows the namespace, never the folder.
  types.Register<TD::Bar::StarsBar>("TD::Bar::StarsBar");
  types.Register<Labaratory::MainComputer::Mixer>("Labaratory::MainComputer::Mixer");
  types.Register<Labaratory::MainComputer::Conveyor>("Labaratory::MainComputer::Conveyor");
  types.Register<Labaratory::MainComputer::Ingradient>("Labaratory::MainComputer::Ingradient");
  types.Register<Labaratory::Shop::ShopIngradient>("Labaratory::Shop::ShopIngradient");
  // Opening and closing are two classes with one entry each. Registration works per class, so
  // including a header that declares several does not make them all available.
  types.Register<Labaratory::Shop::OpenIngradientsButton>(
      "Labaratory::Shop::OpenIngradientsButton");
  types.Register<Labaratory::Shop::CloseIngradientsButton>(
      "Labaratory::Shop::CloseIngradientsButton");
  types.Register<Labaratory::Shop::FreeRewardedCard>("Labaratory::Shop::FreeRewardedCard");
  types.Register<Labaratory::Shop::FreeRewardedSpecialCard>(
      "Labaratory::Shop::FreeRewardedSpecialCard");
  types.Register<Labaratory::Shop::CoinsRewardedCard>("Labaratory::Shop::CoinsRewardedCard");
  types.Register<Labaratory::Shop::TimeBonusComplect>("Labaratory::Shop::TimeBonusComplect");
  // The namespace and the class have the same name, so the last part has to be written twice.
  // "Labaratory::BonusChest" alone is the namespace and matches no entry.
  types.Register<Labaratory::BonusChest::BonusChest>("Labaratory::BonusChest::BonusChest");
  types.Register<Labaratory::BonusChest::BonusChestRewarded>(
      "Labaratory::BonusChest::BonusChestRewarded");
  types.Register<Labaratory::BonusChest::BonusChestButton>(
      "Labaratory::BonusChest::BonusChestButton");

  types.Register<Labaratory::Collection::CollectionPanel>(
      "Labaratory::Collection::CollectionPanel");
  types.Register<Labaratory::Collection::CollectionCard>("Labaratory::Collection::CollectionCard");
  types.Register<Labaratory::Collection::InfoPanel>("Labaratory::Collection::InfoPanel");
  types.Register<Labaratory::Collection::ProgressBar>("Labaratory::Collection::ProgressBar");
  types.Register<UI::UpgradeCardAnimation>("UI::UpgradeCardAnimation");

  types.Register<Game::LevelManager>("Game::LevelManager");
  types.Register<Game::Timer>("Game::Timer");
  types.Register<Game::StartGameAnimation>("Game::StartGameAnimation");
  types.Register<Game::DestroyableObjects::MeshDestroyer>(
      "Game::DestroyableObjects::MeshDestroyer");
  types.Register<Game::DestroyableObjects::DontCollidingWithPlayer>(
      "Game::DestroyableObjects::DontCollidingWithPlayer");
  types.Register<Game::DestroyableObjects::DestroyableObject>(
      "Game::DestroyableObjects::DestroyableObject");
  types.Register<Game::DestroyableObjects::MoneyDrop>("Game::DestroyableObjects::MoneyDrop");
  types.Register<Game::DestroyableObjects::ChestDrop>("Game::DestroyableObjects::ChestDrop");
  // Not the same class as Labaratory::Collection::ProgressBar, registered further up; a file that
  // drops the prefix names neither of them.
  types.Register<UI::ProgressBar>("UI::ProgressBar");
  types.Register<UI::Stars>("UI::Stars");
  types.Register<TD::ProgressCounter>("TD::ProgressCounter");
  types.Register<TD::LevelManager>("TD::LevelManager");
  types.Register<TD::Tower>("TD::Tower");
  types.Register<TD::Bullet>("TD::Bullet");
  types.Register<TD::TDTutorial>("TD::TDTutorial");
  // Each kind of enemy has its own entry. Naming "TD::Enemies::Enemy" asks for exactly that class
  // and never for one of the specific kinds below it.
  types.Register<TD::Enemies::Enemy>("TD::Enemies::Enemy");
  types.Register<TD::Enemies::EnemyHpBar>("TD::Enemies::EnemyHpBar");
  types.Register<TD::Enemies::SWAT>("TD::Enemies::SWAT");
  types.Register<TD::Enemies::Jeep>("TD::Enemies::Jeep");
  types.Register<TD::Enemies::Tank>("TD::Enemies::Tank");
  types.Register<TD::Enemies::ArmoredTrack>("TD::Enemies::ArmoredTrack");
  types.Register<Game::Stickmens::Group>("Game::Stickmens::Group");
  types.Register<Game::Stickmens::Stickmen>("Game::Stickmens::Stickmen");
  types.Register<Game::Stickmens::GoldSpawn>("Game::Stickmens::GoldSpawn");
  types.Register<Game::Stickmens::DeathAnimation>("Game::Stickmens::DeathAnimation");
  types.Register<Game::Stickmens::GoldStickmen>("Game::Stickmens::GoldStickmen");
  // SWAT is a namespace here, while in TD::Enemies::SWAT it is a class. The full names keep the
  // city's squad and the tower defence enemy apart.
  types.Register<Game::SWAT::SWATSpawner>("Game::SWAT::SWATSpawner");
  types.Register<Game::SWAT::SWATStickmen>("Game::SWAT::SWATStickmen");
  types.Register<UI::StickmensCounter>("UI::StickmensCounter");
  types.Register<UI::GoldStickmensCounter>("UI::GoldStickmensCounter");
  types.Register<UI::LocationBar>("UI::LocationBar");
  types.Register<UI::TargetsTutorial>("UI::TargetsTutorial");
  types.Register<UI::TimeOut>("UI::TimeOut");
  types.Register<UI::TimeOutTimer>("UI::TimeOutTimer");
  types.Register<UI::AddMoneyPanel>("UI::AddMoneyPanel");
  types.Register<UI::MoneyPanel>("UI::MoneyPanel");
  types.Register<UI::WinPanel>("UI::WinPanel");
  types.Register<UI::FailPanel>("UI::FailPanel");
  types.Register<UI::RewardedCardAnimation>("UI::RewardedCardAnimation");
  types.Register<UI::RewardedCard>("UI::RewardedCard");
  types.Register<UI::RewardedMoney>("UI::RewardedMoney");
  types.Register<UI::MessageWriter>("UI::MessageWriter");
  types.Register<UI::IngradientsTip>("UI::IngradientsTip");
  types.Register<UI::SampleDialog>("UI::SampleDialog");
  types.Register<UI::QuitPanel>("UI::QuitPanel");
  types.Register<UI::SafeRewarded>("UI::SafeRewarded");
  types.Register<UI::BonusCard>("UI::BonusCard");
  // As with the bonus chest, namespace and class share a name, so Navigator appears twice;
  // GroupNavigator is a second class in the same namespace.
  types.Register<UI::Navigator::Navigator>("UI::Navigator::Navigator");
  types.Register<UI::Navigator::GroupNavigator>("UI::Navigator::GroupNavigator");
  types.Register<UI::PauseButton>("UI::PauseButton");
  types.Register<TD::GameUI::WinScreen>("TD::GameUI::WinScreen");
  types.Register<TD::GameUI::FailScreen>("TD::GameUI::FailScreen");
  types.Register<TD::GameUI::RemainingEnemyCounter>("TD::GameUI::RemainingEnemyCounter");
  types.Register<TD::GameUI::TowerHpBar>("TD::GameUI::TowerHpBar");

  types.Register<Game::Player::BaseCharacter>("Game::Player::BaseCharacter");
  types.Register<Game::Player::BoostersController>("Game::Player::BoostersController");
  types.Register<Game::Player::MonsterInfo>("Game::Player::MonsterInfo");
  types.Register<Game::Player::MainCamera>("Game::Player::MainCamera");
  types.Register<Game::Player::SeeThrough>("Game::Player::SeeThrough");
  types.Register<Game::Player::ChestHolder>("Game::Player::ChestHolder");
  types.Register<Game::Player::MoneyHolder>("Game::Player::MoneyHolder");
  types.Register<Game::Player::PlayLoopSound>("Game::Player::PlayLoopSound");
  types.Register<Game::Player::WinAnimation>("Game::Player::WinAnimation");
  types.Register<Game::Player::FailAnimation>("Game::Player::FailAnimation");
  // The attacks are registered one by one, so a scene or a prefab's set-up can name exactly the
  // attack it wants. A new attack needs its own line here as well as its class.
  types.Register<Game::Player::MonsterAttacks::NormalAttack>(
      "Game::Player::MonsterAttacks::NormalAttack");
  types.Register<Game::Player::MonsterAttacks::FireAttack>(
      "Game::Player::MonsterAttacks::FireAttack");
  types.Register<Game::Player::MonsterAttacks::IceAttack>(
      "Game::Player::MonsterAttacks::IceAttack");
  types.Register<Game::Player::MonsterAttacks::LaserShot>(
      "Game::Player::MonsterAttacks::LaserShot");
  types.Register<Game::Player::MonsterAttacks::PasiveAttack>(
      "Game::Player::MonsterAttacks::PasiveAttack");
  types.Register<Game::Player::MonsterAttacks::PasiveAttackParticle>(
      "Game::Player::MonsterAttacks::PasiveAttackParticle");
}

}  // namespace

// Every call builds a fresh table; nothing is cached. Call it once and share the pointer between
// the scene-list entries, as SceneFromFile takes the table by shared pointer and can keep it alive
// for later loads.
std::shared_ptr<const engine::ComponentTypes> MakeSceneComponentTypes() {
  // Held as non-const while it is being filled, because registering modifies the table.
  auto types = std::make_shared<engine::ComponentTypes>();
  // The names in the three functions above do not repeat one another, so the order of these calls
  // does not decide which class a name stands for. A name added to two groups would lose that
  // property.
  RegisterEngineTypes(*types);
  RegisterGameTypes(*types);
  RegisterCityTypes(*types);
  // The map's component types come from their own registration function and join the same table,
  // so a file can mix them freely with the rest.
  RegisterMapComponentTypes(*types);
  // The pointer converts to one to const and shares ownership of the same table; it is not copied.
  // Further types therefore have to be registered before this line.
  return types;
}

}  // namespace Scenes
