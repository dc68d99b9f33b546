#pragma once
// Scene files: a scene's layout as data in assets/Scenes, read by one builder.
//
//   {"objects": [
//     {"name": "Main Camera",               every object has a name
//      "prefab": "[MoneyDrop]",             optional: built by that registered prefab
//      "parent": "Canvas/Panel",            optional: the path of another object of the file
//      "tag": "MainCamera", "layer": "UI",  optional; without a layer a plain object takes its
//                                           parent's (so interface elements stay on "UI")
//      "active": false,                     optional, default true
//      "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z] or s,
//      "components": {                      by registered type name, in order; a type the prefab
//        "Camera": {"clearFlags": "SolidColor"},   already made is set up, any other is added
//        "Splash::SplashIntro": {"_title": {"ref": "Canvas/Title"}}},
//      "children": [ ...objects... ]}       optional: objects placed under this one
//   ]}
//
// A path names an object from the file's roots, its names joined by '/' ("Canvas/Title"); past
// the objects of the file it goes on into what their prefabs built. A field refers to an object
// with {"ref": "<path>"}; the component a field wants is taken from that object.
//
// Errors never stop the build: an unknown prefab (an empty object stands in), an unknown
// component type or field, a value of the wrong kind, a reference to a path that names no object
// (or several), a parent that does not exist or a cycle of parents (the object goes to the root)
// are each logged as "<file>: <object path>: <what>", and everything else is built.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scenes/scene_manager.h"

namespace engine {
class ComponentTypes;
class Scene;
}  // namespace engine

namespace Scenes {

// The folder of the scene files among the assets.
inline constexpr const char* SCENE_FILE_FOLDER = "Scenes";

// Builds the file's text into the scene; returns the number of errors logged. `file` names the
// file in the messages.
int BuildSceneFile(engine::Scene& scene, std::string_view text, std::string_view file,
                   const engine::ComponentTypes& types);
// Reads "Scenes/<sceneName>.json" from the world's resources and builds it.
int BuildSceneFromAssets(engine::Scene& scene, std::string_view sceneName,
                         const engine::ComponentTypes& types);

// A scene-list entry built from "Scenes/<sceneName>.json".
engine::SceneBuilder SceneFromFile(std::string sceneName,
                                   std::shared_ptr<const engine::ComponentTypes> types);

}  // namespace Scenes
