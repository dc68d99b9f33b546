#pragma once
// The component types a scene file may name, each with its declared fields. Scene files add a
// component by its registered name ("Camera", "Splash::SplashIntro") and set its fields by the
// names the type declares (see fields.h).

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

class ComponentTypes {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    Component& (*add)(GameObject&);
    // The object's first component of this type, or nullptr.
    Component* (*find)(const GameObject&);
    FieldTable fields;
  };

  // A type that declares its fields with a static Fields(FieldList<T>&), or none at all.
  template <class T>
  void Register(std::string name) {
    FieldTable fields;
    if constexpr (DeclaresFields<T>) fields = FieldsOf<T>();
    Insert<T>(std::move(name), std::move(fields));
  }
  // A type whose fields are described here (engine components, set through their setters).
  template <class T, class Describe>
  void Register(std::string name, Describe describe) {
    FieldTable fields;
    FieldList<T> list(fields);
    describe(list);
    Insert<T>(std::move(name), std::move(fields));
  }

  const Type* Find(std::string_view name) const;
  const Type* Find(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  template <class T>
  void Insert(std::string name, FieldTable fields) {
    static_assert(std::is_base_of_v<Component, T>);
    Type type{name, std::type_index(typeid(T)),
              [](GameObject& o) -> Component& { return o.AddComponent<T>(); },
              [](const GameObject& o) -> Component* { return o.GetComponent<T>(); },
              std::move(fields)};
    Store(std::move(type));
  }
  void Store(Type type);

  std::map<std::string, Type, std::less<>> types_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
