/*
 * Keeps one record per registered name and a second map from C++ type to name, so a lookup by type
 * takes two steps: type to name, then name to record.
 */
#include "engine/core/component_types.h"

namespace engine {

void ComponentTypes::Store(Type type) {
  names_[type.type] = type.name;
  // Copied first, because the record holding the name is moved away in the same call that needs it
  // as key.
  std::string name = type.name;
  types_.insert_or_assign(std::move(name), std::move(type));
}

const ComponentTypes::Type* ComponentTypes::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const ComponentTypes::Type* ComponentTypes::Find(std::type_index type) const {
  auto it = names_.find(type);
  return it == names_.end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentTypes::Names() const {
  std::vector<std::string> out;
  for (auto& [name, type] : types_) out.push_back(name);
  return out;
}

}  // namespace engine
