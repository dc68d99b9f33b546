/*
 * Assembles the laboratory: it loads the ingredient records, builds the room and then the
 * interface on the room's camera, hangs the game components on both and fills their fields by
 * name. The core components refer to one another, so they are created as a group before the first
 * of them is wired. Settings, card reveal, back button, collection, daily panel and cat scene come
 * afterwards because they take the earlier ones as arguments or fields. Button taps reach the
 * components through handles tested at the moment of the tap. Separately, the monster figures are
 * registered as prefabs for use by name.
 */
#include "scenes/laboratory/labaratory_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "game/core/audio/play_audio_file.h"
#include "game/core/device/settings.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/collection/collection_panel.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/daily/daily_rewarded_panel.h"
#include "game/laboratory/labaratory_cat_scene.h"
#include "game/laboratory/labaratory_hud.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/stars_bar.h"
#include "game/laboratory/tutorial.h"
#include "game/progress/monsters_db.h"
#include "game/ui/card_reward.h"
#include "scenes/laboratory/collection_panel.h"
#include "scenes/laboratory/daily_panel.h"
#include "scenes/laboratory/lab_interface.h"
#include "scenes/laboratory/lab_models.h"
#include "scenes/laboratory/lab_stars_bar.h"
#include "scenes/laboratory/lab_world.h"
#include "scenes/prefabs/reward_widgets.h"
#include "scenes/prefabs/settings_panel_prefab.h"

namespace Scenes {

using Labaratory::MainComputer::Ingradient;
using Labaratory::MainComputer::IngradientsData;

namespace {

// Walks the belt's ingredients in order, passes over empty handles and returns the first with this
// id. An unknown id gives an empty handle rather than an error, and the callers pass it on
// unchecked, so the tutorial's three ingredients and the daily panel's "mushroom" may be empty
// when the loaded set lacks them.
engine::Handle<Ingradient> FindIngradient(const Lab::LabWorld& world, const std::string& id) {
  for (const auto& ingradient : world.ingradients)
    if (ingradient && ingradient->ID() == id) return ingradient;
  return nullptr;
}

constexpr const char* STANDART_MUSIC = "laba_f1";

// How much of a badge shows near the belt's ends, from the end (0) to where it stands whole (1):
// none over the outer part, so that it is gone before its ingredient reaches a housing's mouth.
engine::AnimationCurve BadgeCurve() { return engine::AnimationCurve::EaseInOut(0.65f, 0, 1, 1); }

// The monitor's colour while it reads "FAIL".
constexpr engine::Color FAIL_COLOR{1.0f, 0.4f, 0.35f, 1.0f};

// The camera's jolt when a mix fails: a few swings either way, dying out, back at rest.
engine::AnimationCurve FailShake() {
  // Each key holds a time, a value and two zero tangents, so the curve is level at every peak and
  // turns without a corner. The values switch sign from peak to peak and shrink: 1, -0.8, 0.55,
  // -0.35, 0.2, -0.08. Both end keys must stay at 0, or the jolt would begin or finish off centre.
  return engine::AnimationCurve({{0.0f, 0.0f, 0, 0},
                                 {0.1f, 1.0f, 0, 0},
                                 {0.25f, -0.8f, 0, 0},
                                 {0.4f, 0.55f, 0, 0},
                                 {0.55f, -0.35f, 0, 0},
                                 {0.7f, 0.2f, 0, 0},
                                 {0.85f, -0.08f, 0, 0},
                                 {1.0f, 0.0f, 0, 0}});
}

// The card picture of every monster, in catalogue order.
std::vector<engine::SpritePtr> CardPictures(const std::vector<MonsterInfo>& monsters) {
  // No monster is filtered out, so entry i belongs to monsters[i]. Leaving one out would shift the
  // picture of every monster after it.
  std::vector<engine::SpritePtr> cards;
  for (const MonsterInfo& info : monsters) cards.push_back(Lab::MonsterCardPicture(info.name));
  return cards;
}

}  // namespace

// The references and handle structs local to this function end with the call, while the objects
// stay with the scene. That is why the tap callbacks below capture handles by value and not these
// locals by reference.
void BuildLabaratory(engine::Scene& scene) {
  engine::Resources* resources = scene.GetWorld().Get<engine::Resources>();
  std::vector<Labaratory::MainComputer::IngradientRecord> records;
  // Without resources the error is logged and the build goes on with an empty record list, so the
  // code below must cope with having no ingredients.
  if (resources)
    records = IngradientsData::Load(*resources);
  else
    engine::Log::Error("Labaratory: no resources to read the ingredient set from");
  // This is a reference into the current catalogue, not a copy. The room and the card pictures are
  // both built from it, which keeps them in the same monster order.
  const std::vector<MonsterInfo>& monsters = MonstersDB::Current().monsters();

  // The room has to come first: the interface is built on its camera, which is dereferenced
  // without a check, so BuildLabWorld must have set it.
  Lab::LabWorld world = Lab::BuildLabWorld(scene, records, monsters);
  Lab::Interface ui = Lab::BuildInterface(scene, *world.camera);

  engine::GameObject& lab = scene.CreateObject("Labaratory");
  // These seven components are added before any fields are set, since the links between them run
  // across the group: the mixer takes the tutorial and the mix animation, the mix animation takes
  // the new mix, and the new mix takes the mixer back. No single order of create-and-wire would
  // satisfy that circle.
  auto& tutorial = lab.AddComponent<Labaratory::Tutorial>();
  auto& mixer = lab.AddComponent<Labaratory::MainComputer::Mixer>();
  auto& mixAnim = lab.AddComponent<Labaratory::MixAnim>();
  // The conveyor lives on the belt's own object, unlike its neighbours on the "Labaratory" object,
  // so switching that belt object off would take the conveyor with it.
  auto& conveyor = world.belt->AddComponent<Labaratory::MainComputer::Conveyor>();
  auto& hud = lab.AddComponent<Labaratory::LabaratoryHud>();
  auto& newMix = ui.newMix->AddComponent<Labaratory::NewMix>();
  auto& presentation = ui.presentation->AddComponent<Labaratory::NewIngradientAnimation>();

  // Fields are found by these strings, so renaming a member of a component means changing its
  // string here too; the compiler cannot catch a mismatch. The same holds for each SetFields call
  // below.
  engine::SetFields(tutorial, {{"_tutorialDialog", ui.dialog},
                               {"_block", ui.block},
                               {"_firstMixText", ui.firstMixText},
                               {"_newMixText", ui.newMixText},
                               {"_fangsIngradient", FindIngradient(world, "fangs")},
                               {"_fireIngradient", FindIngradient(world, "fire")},
                               {"_stoneIngradient", FindIngradient(world, "stone")},
                               {"_fangsFinger", world.fangsFinger},
                               {"_fireFinger", world.fireFinger},
                               {"_mixFinger", ui.mixFinger},
                               {"_stoneFinger", world.stoneFinger},
                               {"_ingradientsButton", ui.shopButton}});

  engine::SetFields(mixer, {{"_tutorial", &tutorial},
                            {"_ingradients", world.ingradients},
                            {"_slots", world.slots},
                            {"_light", world.lights},
                            {"_lightening", world.lightening},
                            {"_returnIngradientColliders", world.zones},
                            {"_monitorText", world.monitor},
                            {"_mixAnim", &mixAnim},
                            {"_clearButton", ui.clearControl},
                            {"_mixButton", ui.mixControl}});

  // The monitor text and the lightening effects are the same handles the mixer received, so both
  // components act on one shared set of objects. The camera is passed as its game object and not
  // as the camera component.
  engine::SetFields(mixAnim, {{"_monitorText", world.monitor},
                              {"_lightening", world.lightening},
                              {"_mixParticle", world.mixParticle},
                              {"_explosionParticle", world.explosion},
                              {"_camera", &world.camera->GetGameObject()},
                              {"_blank", world.blank},
                              {"_failExplosionParticle", world.failExplosion},
                              {"_blankExplosionParticle", world.blankExplosion},
                              {"_returnExplosion", world.returnExplosion},
                              {"_settingButton", ui.settingButton},
                              {"_coinsPanel", ui.coinsPanel},
                              {"_shopButton", ui.shopButton},
                              {"_closeShopButton", ui.closeShopButton},
                              {"_progressBar", ui.progressBar},
                              {"_tdStars", ui.tdStars},
                              {"_bonusChest", ui.bonusChest},
                              {"_collectionsButton", ui.collectionsButton},
                              {"_dailyRewardedButton", ui.dailyRewardedButton},
                              {"_newMix", &newMix},
                              {"_monsterNameAnimator", ui.banner},
                              {"_monsterNameText", ui.bannerText},
                              {"_failBanner", ui.failBanner},
                              {"_failColor", FAIL_COLOR},
                              {"_failShake", FailShake()},
                              {"_normalGlass", world.normalGlass},
                              {"_brokenGlass", world.brokenGlass},
                              {"_monsters", world.monsters},
                              {"_monstersHolograms", world.holograms}});

  engine::SetFields(conveyor, {{"_conveyorLength", world.beltSurface},
                               {"_conveyorLengthSpeed", 0.1f},
                               {"_newPanelCurve", BadgeCurve()},
                               {"_ingradients", world.ingradients},
                               {"_newIngradientAnimation", &presentation},
                               {"_tutorial", &tutorial}});

  engine::SetFields(hud, {{"_coins", ui.coins}, {"_starsOn", ui.starsOn}});

  // The cards are in catalogue order, so an index into the monster list also picks the right
  // picture.
  engine::SetFields(newMix, {{"_animator", ui.newMixPulse},
                             {"_icon", ui.newMixIcon},
                             {"_ingradients", world.ingradients},
                             {"_mixer", &mixer},
                             {"_cards", CardPictures(monsters)}});

  engine::SetFields(presentation, {{"_ingradientParent", world.presentationAnchor},
                                   {"_ingradientName", ui.presentationName},
                                   {"_animator", ui.presentationAnimator}});

  // The interface's buttons.
  engine::Handle<Labaratory::MainComputer::Mixer> machine(&mixer);
  // The handle is tested on each tap, so a tap after the mixer is gone does nothing instead of
  // reaching a dead component.
  ui.mixButton->OnClick.Subscribe([machine] {
    if (machine) machine->StartMix();
  });
  ui.clearButton->OnClick.Subscribe([machine] {
    if (machine) machine->ClearIngradients();
  });
  engine::Handle<Labaratory::NewMix> offer(&newMix);
  ui.newMixButton->OnClick.Subscribe([offer] {
    if (offer) offer->Open();
  });
  Core::Tools::Settings& settings = AddSettingsPanel(scene, mixer, *ui.settingsButton);
  // The card reveal every card reward of the laboratory goes through.
  UI::CardReward& cardReveal = AddCardReveal(scene);
  // The back button is added only now because it needs the card reveal and the settings, which
  // were created just above, besides the presentation.
  engine::SetFields(lab.AddComponent<Labaratory::BackButton>(),
                    {{"_cardReward", cardReveal},
                     {"_settings", settings},
                     {"_newIngradientAnimation", presentation}});

  // The collection button with its upgrade guide; its tap opens the collection over the machine
  // and puts the guide away.
  std::vector<std::string> ingradientIds;
  // The ids keep the order of the loaded records, and the list is empty when no records were
  // loaded.
  for (const auto& record : records) ingradientIds.push_back(record.id);
  // The panel receives the shop button's game object and the card reveal along with the mixer, so
  // it must be built after the interface and after AddCardReveal.
  auto& collectionPanel =
      Lab::BuildCollectionPanel(scene, mixer, ui.shopButton->GetGameObject(), ingradientIds,
                                cardReveal);
  auto& collection =
      ui.collectionButton->GetGameObject().AddComponent<Labaratory::CollectionOpenButton>();
  engine::SetFields(collection, {{"_popup", ui.collectionPopup},
                                 {"_button", ui.collectionsButton},
                                 {"_collectionPanel", collectionPanel.GetGameObject()},
                                 {"_tutorialFinger", ui.collectionFinger},
                                 {"_tutorialDialog", ui.collectionDialog},
                                 {"_conveyor", &conveyor}});
  engine::Handle<Labaratory::CollectionOpenButton> collectionButton(&collection);
  engine::Handle<Labaratory::Collection::CollectionPanel> collectionHandle(&collectionPanel);
  // Each step has its own test, so one missing component does not stop the others: the mixer's
  // interface is still hidden if the panel is gone.
  ui.collectionButton->OnClick.Subscribe([collectionButton, collectionHandle, machine] {
    if (collectionHandle) collectionHandle->Open();
    if (machine) machine->HideUI();
    if (collectionButton) collectionButton->HideTutorial();
  });

  // The daily panel takes the mixer and the conveyor by reference, so both must exist by now; its
  // mushroom handle may be empty.
  auto& daily = Lab::BuildDailyPanel(
      scene, *world.camera,
      {mixer, conveyor, FindIngradient(world, "mushroom"), *ui.dailyRewardedButton, cardReveal});

  // The laboratory's usual music, switched on by a return visit.
  engine::GameObject& music = scene.CreateObject("StandartMusic");
  // Playback is tied to activation, so the object itself works as the switch. The cat scene
  // receives this object as "_standartMusic" and needs no audio calls of its own to start the
  // track.
  music.AddComponent<Core::Audio::PlayAudioFile>()
      .SetAudioFileType(Core::Audio::AudioGroup::Music)
      .SetPlayType(Core::Audio::PlayAudioFile::PlayType::OnActivate)
      .SetCustomVolume(Labaratory::LabaratoryCatScene::MUSIC_VOLUME)
      .SetLoop(true)
      .SetAudioFileNames({STANDART_MUSIC});
  // Switched off in the same build that creates it, after its setup is complete, so that a later
  // activation finds the track, loop and volume already set.
  music.SetActive(false);

  // Wired last because it refers to nearly everything made above, including the collection button
  // and the daily panel. The stars bar is created inside this list, so removing that entry would
  // also remove the bar from the scene.
  engine::SetFields(lab.AddComponent<Labaratory::LabaratoryCatScene>(),
                    {{"_standartMusic", &music},
                     {"_camera", &world.camera->GetGameObject()},
                     {"_settingsButton", ui.settingButton},
                     {"_shopButton", ui.shopButton},
                     {"_levelProgress", ui.progressBar},
                     {"_tdStars", ui.tdStars},
                     {"_coinsPanel", ui.coinsPanel},
                     {"_bonusChest", ui.bonusChest},
                     {"_collectionsButton", ui.collectionsButton},
                     {"_dailyRewardedButton", ui.dailyRewardedButton},
                     {"_newMix", &newMix},
                     {"_conveyor", &conveyor},
                     {"_tutorial", &tutorial},
                     {"_collectionButton", &collection},
                     {"_dailyRewardedPanel", &daily},
                     {"_tdStarsScript", &Lab::AddStarsBar(ui)}});
  engine::Handle<Labaratory::NewIngradientAnimation> panel(&presentation);
  ui.presentationClose->OnClick.Subscribe([panel] {
    if (panel) panel->Close();
  });
}

void RegisterLabaratoryPrefabs(engine::Resources& resources) {
  // Each name is copied into its callback, since the callback is kept after this loop has moved
  // on. "Dragon" is registered as "[Dragon]", while the object it creates is called plain
  // "Dragon".
  for (const std::string& name : Lab::DrawnMonsters()) {
    resources.RegisterPrefab(
        "[" + name + "]",
        [name](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject& {
          // Each call makes a new root under the given parent and builds the figure beneath it, so
          // two requests for one name give two separate objects.
          engine::GameObject& root = scene.CreateObject(name, parent);
          Lab::BuildMonsterFigure(root.GetTransform(), name);
          return root;
        });
  }
}

}  // namespace Scenes
