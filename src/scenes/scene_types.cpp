#include "scenes/scene_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/render/builtin_textures.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/splash/splash_cat_scene.h"
#include "game/splash/splash_intro.h"
#include "scenes/city/city_layout.h"
#include "scenes/city/city_places.h"
#include "scenes/city/destructible.h"
#include "scenes/city/facade.h"

namespace Scenes {

namespace {

using engine::FieldList;

// One of the built-in shapes ("Square", "Disc", "SoftDisc", "Spark") as a sprite.
engine::SpritePtr ShapeSprite(engine::BillboardShape shape) {
  const engine::TexturePtr& strip = engine::builtin_textures::BillboardShapes();
  const engine::Rect uv = engine::builtin_textures::BillboardShapeUv(shape);
  const float w = static_cast<float>(strip->Width()), h = static_cast<float>(strip->Height());
  return std::make_shared<engine::Sprite>(
      strip, engine::Rect{uv.x * w, uv.y * h, uv.width * w, uv.height * h});
}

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
        if (name == shapeName) return image.SetSprite(ShapeSprite(shape));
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
  types.Register<engine::Light>("Light", [](FieldList<engine::Light>& f) {
    f.Add("color", &engine::Light::SetColor);
    f.Add("intensity", &engine::Light::SetIntensity);
  });
}

// The city kit's own: the layout, the places the level's actors start from, and what its
// buildings and props are worth.
void RegisterCityTypes(engine::ComponentTypes& types) {
  types.Register<City::CityLayout>("City::CityLayout");
  types.Register<City::MonsterStart>("City::MonsterStart");
  types.Register<City::CrowdPlace>("City::CrowdPlace");
  types.Register<City::GoldSpawnPlace>("City::GoldSpawnPlace");
  types.Register<City::SWATSpawnerPlace>("City::SWATSpawnerPlace");
  types.Register<City::CameraBox>("City::CameraBox");
  types.Register<City::Destructible>("City::Destructible");
  types.Register<City::Facade>("City::Facade");
}

void RegisterGameTypes(engine::ComponentTypes& types) {
  types.Register<Splash::SplashCatScene>("Splash::SplashCatScene");
  types.Register<Splash::SplashIntro>("Splash::SplashIntro");
}

}  // namespace

std::shared_ptr<const engine::ComponentTypes> MakeSceneComponentTypes() {
  auto types = std::make_shared<engine::ComponentTypes>();
  RegisterEngineTypes(*types);
  RegisterGameTypes(*types);
  RegisterCityTypes(*types);
  return types;
}

}  // namespace Scenes
