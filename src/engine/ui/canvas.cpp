/*
 * Registers a canvas with its world's UiSystem on enable, unregisters it on disable or
 * destruction, and finds enclosing canvases by walking up the parents.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Leaves registeredWith_ null: the copy is not registered yet, and destroying it must not touch
// the system on the strength of the original's registration.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode_(other.renderMode_),
      worldCamera_(other.worldCamera_),
      sortingOrder_(other.sortingOrder_),
      scaleFactor_(other.scaleFactor_) {}

Canvas::~Canvas() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

Camera* Canvas::WorldCamera() const { return worldCamera_.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // Does not stop at the first canvas: for C inside B inside A, C yields A.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::OnEnable() {
  if (World* w = GetWorld())
    if (UiSystem* ui = w->Get<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (registeredWith_) registeredWith_->Unregister(*this);
}

}  // namespace engine
