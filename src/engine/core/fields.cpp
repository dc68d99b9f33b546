/*
 * Converts loosely typed field values into vectors, colours, curves and object references, and
 * applies them to components by field name. SetFields calls SetField for each value; that finds
 * the table entry and runs its setter, which converts first and assigns only on success. A refused
 * value is therefore logged and leaves the field as it was.
 */
#include "engine/core/fields.h"

#include "engine/core/log.h"

namespace engine {

FieldValue::FieldValue(GameObject& object) : value_(ObjectRef{Handle<GameObject>(object), {}}) {}

FieldValue::FieldValue(GameObject* object) {
  if (object) value_ = ObjectRef{Handle<GameObject>(object), {}};
}

// Records the object as well as the component, so the same value fits an object field and a field
// wanting exactly this component.
ObjectRef FieldValue::RefTo(Component* component) {
  if (!component) return {};
  return ObjectRef{Handle<GameObject>(component->GetGameObject()), Handle<Component>(component)};
}

// Needs exactly count numbers. On failure out may already hold the earlier ones, so callers must
// not use it after false.
template <class V>
bool FieldValue::Numbers(V& out, std::size_t count) const {
  const List* list = AsList();
  if (!list || list->size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const double* d = (*list)[i].AsNumber();
    if (!d) return false;
    out[static_cast<typename V::length_type>(i)] = static_cast<float>(*d);
  }
  return true;
}

bool FieldValue::ToVector2(Vector2& out) const {
  if (auto* v = std::get_if<Vector2>(&value_)) return out = *v, true;
  return Numbers(out, 2);
}

bool FieldValue::ToVector3(Vector3& out) const {
  if (auto* v = std::get_if<Vector3>(&value_)) return out = *v, true;
  return Numbers(out, 3);
}

bool FieldValue::ToColor(Color& out) const {
  if (auto* c = std::get_if<Color>(&value_)) return out = *c, true;
  const List* list = AsList();
  if (!list || (list->size() != 3 && list->size() != 4)) return false;
  // Alpha starts at 1 and is overwritten only by a fourth number: [1, 0.5, 0] becomes (1, 0.5, 0,
  // 1).
  Vector4 v{0, 0, 0, 1};
  for (std::size_t i = 0; i < list->size(); ++i) {
    const double* d = (*list)[i].AsNumber();
    if (!d) return false;
    v[static_cast<Vector4::length_type>(i)] = static_cast<float>(*d);
  }
  out = Color{v.x, v.y, v.z, v.w};
  return true;
}

// Writes four numbers per key, in the order the curve converter below reads them back.
FieldValue::FieldValue(const AnimationCurve& curve) {
  List keys;
  for (const Keyframe& key : curve.Keys())
    keys.push_back(List{key.time, key.value, key.inTangent, key.outTangent});
  value_ = std::move(keys);
}

bool FieldConverter<AnimationCurve>::Set(const FieldValue& v, AnimationCurve& out) {
  const FieldValue::List* keys = v.AsList();
  if (!keys) return false;
  std::vector<Keyframe> frames;
  for (const FieldValue& key : *keys) {
    const FieldValue::List* numbers = key.AsList();
    if (!numbers || (numbers->size() != 2 && numbers->size() != 4)) return false;
    // A two-number key keeps both tangents at 0: [1, 5] is value 5 at time 1, flat on both sides.
    float values[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < numbers->size(); ++i) {
      const double* d = (*numbers)[i].AsNumber();
      if (!d) return false;
      values[i] = static_cast<float>(*d);
    }
    frames.push_back({values[0], values[1], values[2], values[3]});
  }
  // Assigned only after every key has been read, so a bad key leaves out untouched. The
  // constructor sorts, so keys may be listed in any order.
  out = AnimationCurve(std::move(frames));
  return true;
}

bool FieldConverter<Handle<GameObject>>::Set(const FieldValue& v, Handle<GameObject>& out) {
  // Null clears the handle and counts as success, unlike a reference whose object handle is empty,
  // which is refused below.
  if (v.IsNull()) return out = nullptr, true;
  const ObjectRef* ref = v.AsRef();
  if (!ref || !ref->object) return false;
  out = ref->object;
  return true;
}

std::string DescribeForFields(const Component& component) {
  std::string path = component.GetGameObject().Name();
  // Climbs to the root, putting each parent's name in front: Text under Panel under Canvas gives
  // "Canvas/Panel/Text".
  for (const Transform* t = component.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

bool SetField(Component& component, const FieldTable& table, std::string_view name,
              const FieldValue& value, std::string_view where) {
  // The first entry with the name decides, even when its setter refuses the value; a later entry
  // of the same name is not tried.
  for (const FieldInfo& field : table) {
    if (field.name != name) continue;
    if (field.set(component, value)) return true;
    Log::Error(Log::Cat(where, ": field \"", name, "\": expected ", field.expected));
    return false;
  }
  Log::Error(Log::Cat(where, ": no field \"", name, "\""));
  return false;
}

int SetFields(Component& component, const FieldTable& table, const NamedValue* values,
              std::size_t count, std::string_view where) {
  int errors = 0;
  // Values are applied in the order given, and a failure doesn't stop the rest; 0 means that all
  // were set.
  for (std::size_t i = 0; i < count; ++i)
    if (!SetField(component, table, values[i].name, values[i].value, where)) ++errors;
  return errors;
}

}  // namespace engine
