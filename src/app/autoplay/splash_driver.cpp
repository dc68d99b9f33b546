/*
 * Follows the splash and logs its progress without queueing input. Tick tells three moments once
 * each, every one behind its own flag: the director is there, the attack sound plays, the director
 * has left. The last flag also makes HandedOverTo name the next scene, and it stays set after the
 * director is gone.
 */
#include "app/autoplay/splash_driver.h"

#include "app/autoplay/progress_log.h"
#include "engine/core/world.h"
#include "game/core/audio/audio_controller.h"
#include "game/splash/splash_cat_scene.h"

namespace app::autoplay {

void SplashDriver::Tick(BotContext& bot) {
  auto* director = bot.world.FindObjectOfType<Splash::SplashCatScene>();
  if (!director) return;
  if (!seen_) {
    seen_ = true;
    bot.log.Line("splash: the intro plays (music \"" + std::string(Splash::SplashCatScene::MUSIC) +
                 "\"), the laboratory loads behind it");
  }
  if (!swung_ &&
      !Core::Audio::AudioController::FindPlayers(Splash::SplashCatScene::ATTACK_SOUND).empty()) {
    swung_ = true;
    bot.log.Line("splash: the monster swings at the city");
  }
  if (!left_ && director->HasLeft()) {
    left_ = true;
    bot.log.Line("splash: the intro is over, on to \"" +
                 std::string(Splash::SplashCatScene::NEXT_SCENE) + "\"");
  }
}

std::string SplashDriver::HandedOverTo() const {
  return left_ ? Splash::SplashCatScene::NEXT_SCENE : "";
}

}  // namespace app::autoplay
