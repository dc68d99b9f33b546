#pragma once
// Scene-set fields: the values a scene gives a component before it comes alive (references to
// other objects, colours, timings, ...). A component declares each such field once, in a static
// function that lists it by name:
//
//   static void Fields(engine::FieldList<MixAnim>& f) {
//     f.Add("_monitorText", &MixAnim::_monitorText);
//     f.Add("_monsters", &MixAnim::_monsters);
//   }
//
// Engine components whose values go through setters declare a property instead:
//   f.Add("sizeDelta", &RectTransform::SetSizeDelta);
//
// The same list serves the scene files (which give values as JSON) and the scene builders in code:
//   engine::SetFields(anim, {{"_monitorText", monitor}, {"_monsters", {first, second}}});
// An unknown name or a value of the wrong kind is logged with the object and the field, and the
// other fields are still set. Field tables are built once per type.
//
// Assets made in code (materials, sprites) have no name a scene file could give yet: builders in
// code hand them over as shared pointers, and a field of std::shared_ptr<T> takes only a T.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// A reference to an object, or to one particular component of it.
struct ObjectRef {
  Handle<GameObject> object;
  Handle<Component> component;
};

// An asset made in code, with the type it was made as.
struct SharedAsset {
  std::shared_ptr<void> asset;
  std::type_index type;
};

// One value for a field: nothing, a flag, a number, a text, a vector, a colour, a reference, an
// asset made in code, or a list of values. Lists of two to four numbers also stand for vectors and
// colours; a curve is a list of its keys, each [time, value] or [time, value, in, out].
class FieldValue {
 public:
  using List = std::vector<FieldValue>;

  FieldValue() = default;
  FieldValue(std::nullptr_t) {}
  FieldValue(bool v) : value_(v) {}
  template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
  FieldValue(N v) : value_(static_cast<double>(v)) {}
  FieldValue(const char* v) : value_(std::string(v)) {}
  FieldValue(std::string v) : value_(std::move(v)) {}
  FieldValue(std::string_view v) : value_(std::string(v)) {}
  FieldValue(const Vector2& v) : value_(v) {}
  FieldValue(const Vector3& v) : value_(v) {}
  FieldValue(const Color& v) : value_(v) {}
  FieldValue(ObjectRef v) : value_(std::move(v)) {}
  FieldValue(GameObject& object);
  FieldValue(GameObject* object);
  template <class T>
    requires std::is_base_of_v<Component, T>
  FieldValue(T& component) : value_(RefTo(&component)) {}
  // A null component is no reference, as a null object is.
  template <class T>
    requires std::is_base_of_v<Component, T>
  FieldValue(T* component) {
    if (component) value_ = RefTo(component);
  }
  template <class T>
  FieldValue(const Handle<T>& handle) : FieldValue(handle.Get()) {}
  FieldValue(List list) : value_(std::move(list)) {}
  FieldValue(std::initializer_list<FieldValue> list) : value_(List(list)) {}
  template <class T>
  FieldValue(const std::vector<T>& items) : value_(List(items.begin(), items.end())) {}
  template <class T, std::size_t N>
  FieldValue(const std::array<T, N>& items) : value_(List(items.begin(), items.end())) {}
  template <class T>
    requires(!std::is_const_v<T> && !std::is_base_of_v<Component, T>)
  FieldValue(std::shared_ptr<T> asset) {
    if (asset) value_ = SharedAsset{std::move(asset), std::type_index(typeid(T))};
  }
  FieldValue(const AnimationCurve& curve);

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  const bool* AsBool() const { return std::get_if<bool>(&value_); }
  const double* AsNumber() const { return std::get_if<double>(&value_); }
  const std::string* AsString() const { return std::get_if<std::string>(&value_); }
  const ObjectRef* AsRef() const { return std::get_if<ObjectRef>(&value_); }
  const List* AsList() const { return std::get_if<List>(&value_); }
  const SharedAsset* AsAsset() const { return std::get_if<SharedAsset>(&value_); }
  // Vectors and colours, also from lists of numbers (a colour from three numbers is opaque).
  bool ToVector2(Vector2& out) const;
  bool ToVector3(Vector3& out) const;
  bool ToColor(Color& out) const;

 private:
  static ObjectRef RefTo(Component* component);
  template <class V>
  bool Numbers(V& out, std::size_t count) const;

  std::variant<std::monostate, bool, double, std::string, Vector2, Vector3, Color, ObjectRef,
               SharedAsset, List>
      value_;
};

struct NamedValue {
  std::string_view name;
  FieldValue value;
};

// How a C++ field type takes a FieldValue. Each specialisation gives Set (false when the value
// does not fit) and Expected (what a fitting value is, for the error message).
template <class M, class = void>
struct FieldConverter;

// One declared field, type-erased: sets it on a component from a value.
struct FieldInfo {
  std::string name;
  std::string expected;
  std::function<bool(Component&, const FieldValue&)> set;
};

using FieldTable = std::vector<FieldInfo>;

template <class T>
class FieldList {
 public:
  explicit FieldList(FieldTable& table) : table_(table) {}

  // A data member of T (or of a base of T).
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  void Add(std::string_view name, M C::*member) {
    Push<M>(name, [member](T& self, const M& value) { self.*member = value; });
  }
  // A property written through its setter.
  template <class V, class C, class R>
    requires std::is_base_of_v<C, T>
  void Add(std::string_view name, R (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    Push<Value>(name, [setter](T& self, const Value& value) { (self.*setter)(value); });
  }
  // A property written by a function of the component and a value of type V.
  template <class V, class F>
  void AddSetter(std::string_view name, F setter) {
    Push<V>(name, [setter](T& self, const V& value) { setter(self, value); });
  }
  // An enumeration given by name (or by its number).
  template <class E, class C, class R>
    requires(std::is_enum_v<E> && std::is_base_of_v<C, T>)
  void AddEnum(std::string_view name, R (C::*setter)(E),
               std::initializer_list<std::pair<const char*, E>> names) {
    std::vector<std::pair<std::string, E>> table;
    std::string expected = "one of";
    for (auto& [text, value] : names) {
      table.emplace_back(text, value);
      expected += std::string(" \"") + text + "\"";
    }
    table_.push_back({std::string(name), expected,
                      [setter, table](Component& c, const FieldValue& v) {
                        E value{};
                        if (!EnumFrom(v, table, value)) return false;
                        (static_cast<T&>(c).*setter)(value);
                        return true;
                      }});
  }

 private:
  template <class E>
  static bool EnumFrom(const FieldValue& v, const std::vector<std::pair<std::string, E>>& table,
                       E& out) {
    if (const std::string* text = v.AsString()) {
      for (auto& [n, value] : table)
        if (n == *text) {
          out = value;
          return true;
        }
      return false;
    }
    if (const double* number = v.AsNumber()) {
      for (auto& [n, value] : table)
        if (static_cast<double>(static_cast<std::underlying_type_t<E>>(value)) == *number) {
          out = value;
          return true;
        }
    }
    return false;
  }

  template <class M, class Assign>
  void Push(std::string_view name, Assign assign) {
    table_.push_back({std::string(name), FieldConverter<M>::Expected(),
                      [assign](Component& c, const FieldValue& v) {
                        M value{};
                        if (!FieldConverter<M>::Set(v, value)) return false;
                        assign(static_cast<T&>(c), value);
                        return true;
                      }});
  }

  FieldTable& table_;
};

template <class T>
concept DeclaresFields = requires(FieldList<T>& list) { T::Fields(list); };

// The field table of a type that declares its fields, built on first use.
template <DeclaresFields T>
const FieldTable& FieldsOf() {
  static const FieldTable table = [] {
    FieldTable t;
    FieldList<T> list(t);
    T::Fields(list);
    return t;
  }();
  return table;
}

// Sets each named field from the table; logs every unknown name and every value that does not fit
// ("<where>: field "<name>": ..."), sets the rest, and returns the number of errors.
int SetFields(Component& component, const FieldTable& table, const NamedValue* values,
              std::size_t count, std::string_view where);
// Sets one field; false (with the error logged) when it is unknown or the value does not fit.
bool SetField(Component& component, const FieldTable& table, std::string_view name,
              const FieldValue& value, std::string_view where);

// The place a message names for a component set up in code: its object's path.
std::string DescribeForFields(const Component& component);

// For scene builders in code.
template <DeclaresFields T>
int SetFields(T& component, std::initializer_list<NamedValue> values) {
  return SetFields(component, FieldsOf<T>(), values.begin(), values.size(),
                   DescribeForFields(component));
}

// ---- converters ----

template <>
struct FieldConverter<bool> {
  static bool Set(const FieldValue& v, bool& out) {
    if (const bool* b = v.AsBool()) return out = *b, true;
    return false;
  }
  static std::string Expected() { return "true or false"; }
};

template <class N>
struct FieldConverter<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
  static bool Set(const FieldValue& v, N& out) {
    const double* d = v.AsNumber();
    if (!d) return false;
    if constexpr (std::is_integral_v<N>) {
      if (*d != static_cast<double>(static_cast<long long>(*d))) return false;
      if (*d < static_cast<double>(std::numeric_limits<N>::lowest()) ||
          *d > static_cast<double>(std::numeric_limits<N>::max()))
        return false;
    } else {
      if (!(*d >= -static_cast<double>(std::numeric_limits<N>::max()) &&
            *d <= static_cast<double>(std::numeric_limits<N>::max())))
        return false;
    }
    out = static_cast<N>(*d);
    return true;
  }
  static std::string Expected() { return std::is_integral_v<N> ? "a whole number" : "a number"; }
};

template <>
struct FieldConverter<std::string> {
  static bool Set(const FieldValue& v, std::string& out) {
    if (const std::string* s = v.AsString()) return out = *s, true;
    return false;
  }
  static std::string Expected() { return "a text"; }
};

template <>
struct FieldConverter<Vector2> {
  static bool Set(const FieldValue& v, Vector2& out) { return v.ToVector2(out); }
  static std::string Expected() { return "two numbers"; }
};

template <>
struct FieldConverter<Vector3> {
  static bool Set(const FieldValue& v, Vector3& out) { return v.ToVector3(out); }
  static std::string Expected() { return "three numbers"; }
};

template <>
struct FieldConverter<Color> {
  static bool Set(const FieldValue& v, Color& out) { return v.ToColor(out); }
  static std::string Expected() { return "a colour (three or four numbers)"; }
};

template <>
struct FieldConverter<Handle<GameObject>> {
  static bool Set(const FieldValue& v, Handle<GameObject>& out);
  static std::string Expected() { return "a reference to an object, or null"; }
};

template <class T>
  requires std::is_base_of_v<Component, T>
struct FieldConverter<Handle<T>> {
  static bool Set(const FieldValue& v, Handle<T>& out) {
    if (v.IsNull()) return out = nullptr, true;
    const ObjectRef* ref = v.AsRef();
    if (!ref) return false;
    // A reference to one component must be of the type; one to an object takes its first.
    T* found = nullptr;
    if (ref->component)
      found = dynamic_cast<T*>(ref->component.Get());
    else if (GameObject* object = ref->object.Get())
      found = object->GetComponent<T>();
    if (!found) return false;
    out = found;
    return true;
  }
  static std::string Expected() { return "a reference to an object with the wanted component"; }
};

template <class T>
struct FieldConverter<std::shared_ptr<T>> {
  static bool Set(const FieldValue& v, std::shared_ptr<T>& out) {
    if (v.IsNull()) return out = nullptr, true;
    const SharedAsset* asset = v.AsAsset();
    if (!asset || asset->type != std::type_index(typeid(T))) return false;
    out = std::static_pointer_cast<T>(asset->asset);
    return true;
  }
  static std::string Expected() { return "an asset of the field's type made in code, or null"; }
};

template <>
struct FieldConverter<AnimationCurve> {
  static bool Set(const FieldValue& v, AnimationCurve& out);
  static std::string Expected() {
    return "a list of keys, each [time, value] or [time, value, in tangent, out tangent]";
  }
};

template <class E>
struct FieldConverter<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Set(const FieldValue& v, E& out) {
    std::underlying_type_t<E> n{};
    if (!FieldConverter<std::underlying_type_t<E>>::Set(v, n)) return false;
    out = static_cast<E>(n);
    return true;
  }
  static std::string Expected() { return "a whole number"; }
};

template <class M>
struct FieldConverter<std::vector<M>> {
  static bool Set(const FieldValue& v, std::vector<M>& out) {
    const FieldValue::List* list = v.AsList();
    if (!list) return false;
    std::vector<M> items(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!FieldConverter<M>::Set((*list)[i], items[i])) return false;
    out = std::move(items);
    return true;
  }
  static std::string Expected() { return "a list of " + FieldConverter<M>::Expected(); }
};

template <class M, std::size_t N>
struct FieldConverter<std::array<M, N>> {
  static bool Set(const FieldValue& v, std::array<M, N>& out) {
    const FieldValue::List* list = v.AsList();
    if (!list || list->size() != N) return false;
    std::array<M, N> items{};
    for (std::size_t i = 0; i < N; ++i)
      if (!FieldConverter<M>::Set((*list)[i], items[i])) return false;
    out = items;
    return true;
  }
  static std::string Expected() {
    return "a list of " + std::to_string(N) + " (" + FieldConverter<M>::Expected() + ")";
  }
};

}  // namespace engine
