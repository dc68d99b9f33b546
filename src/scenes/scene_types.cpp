#include "scenes/scene_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/device/settings.h"
#include "game/core/scenes/loading_screen.h"
#include "game/laboratory/back_button.h"
#include "game/laboratory/camera_framing.h"
#include "game/laboratory/collection_open_button.h"
#include "game/laboratory/labaratory_cat_scene.h"
#include "game/laboratory/labaratory_hud.h"
#include "game/laboratory/mixer/conveyor.h"
#include "game/laboratory/mixer/ingradient.h"
#include "game/laboratory/mixer/mix_anim.h"
#include "game/laboratory/mixer/mixer.h"
#include "game/laboratory/new_ingradient_animation.h"
#include "game/laboratory/new_mix.h"
#include "game/laboratory/tutorial.h"
#include "game/splash/splash_cat_scene.h"
#include "game/splash/splash_intro.h"
#include "scenes/art/sprites.h"

namespace Scenes {

namespace {

using engine::FieldList;

template <class T>
void GraphicFields(FieldList<T>& f) {
  f.Add("color", &engine::Graphic::SetColor);
  f.Add("raycastTarget", &engine::Graphic::SetRaycastTarget);
}

void RegisterEngineTypes(engine::ComponentTypes& types) {
  using engine::RectTransform;
  types.Register<RectTransform>("RectTransform", [](FieldList<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::SetAnchorMin);
    f.Add("anchorMax", &RectTransform::SetAnchorMax);
    f.Add("pivot", &RectTransform::SetPivot);
    f.Add("sizeDelta", &RectTransform::SetSizeDelta);
    f.Add("anchoredPosition", &RectTransform::SetAnchoredPosition);
  });
  types.Register<engine::Canvas>("Canvas", [](FieldList<engine::Canvas>& f) {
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
    GraphicFields(f);
    f.AddSetter<std::string>("sprite", [](engine::Image& image, const std::string& name) {
      static const std::pair<const char*, engine::BillboardShape> kShapes[] = {
          {"Square", engine::BillboardShape::Square},
          {"Disc", engine::BillboardShape::Disc},
          {"SoftDisc", engine::BillboardShape::SoftDisc},
          {"Spark", engine::BillboardShape::Spark}};
      for (auto& [shapeName, shape] : kShapes)
        if (name == shapeName) return image.SetSprite(Art::ShapeSprite(shape));
      engine::Log::Error(engine::Log::Cat(engine::DescribeForFields(image),
                                          ": no built-in sprite \"", name, "\""));
    });
  });
  types.Register<engine::Text>("Text", [](FieldList<engine::Text>& f) {
    GraphicFields(f);
    f.Add("text", &engine::Text::SetText);
    f.Add("fontSize", &engine::Text::SetFontSize);
    f.AddEnum("fontStyle", &engine::Text::SetFontStyle,
              {{"Normal", engine::FontStyle::Normal}, {"Bold", engine::FontStyle::Bold}});
    using engine::TextAnchor;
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
  types.Register<engine::Camera>("Camera", [](FieldList<engine::Camera>& f) {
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
  types.Register<engine::AudioListener>("AudioListener");
}

void RegisterGameTypes(engine::ComponentTypes& types) {
  types.Register<Splash::SplashCatScene>("Splash::SplashCatScene");
  types.Register<Splash::SplashIntro>("Splash::SplashIntro");

  types.Register<Core::Tools::Settings>("Core::Tools::Settings");
  types.Register<Core::SceneManagement::LoadingScreen>("Core::SceneManagement::LoadingScreen");

  types.Register<Labaratory::BackButton>("Labaratory::BackButton");
  types.Register<Labaratory::CameraFraming>("Labaratory::CameraFraming");
  types.Register<Labaratory::LabaratoryCatScene>("Labaratory::LabaratoryCatScene");
  types.Register<Labaratory::LabaratoryHud>("Labaratory::LabaratoryHud");
  types.Register<Labaratory::Tutorial>("Labaratory::Tutorial");
  types.Register<Labaratory::MixAnim>("Labaratory::MixAnim");
  types.Register<Labaratory::NewMix>("Labaratory::NewMix");
  types.Register<Labaratory::NewIngradientAnimation>("Labaratory::NewIngradientAnimation");
  types.Register<Labaratory::CollectionOpenButton>("Labaratory::CollectionOpenButton");
  types.Register<Labaratory::MainComputer::Mixer>("Labaratory::MainComputer::Mixer");
  types.Register<Labaratory::MainComputer::Conveyor>("Labaratory::MainComputer::Conveyor");
  types.Register<Labaratory::MainComputer::Ingradient>("Labaratory::MainComputer::Ingradient");
}

}  // namespace

std::shared_ptr<const engine::ComponentTypes> MakeSceneComponentTypes() {
  auto types = std::make_shared<engine::ComponentTypes>();
  RegisterEngineTypes(*types);
  RegisterGameTypes(*types);
  return types;
}

}  // namespace Scenes
