#pragma once
// Run values handed from one scene to the next ("CurrentMonster", "IsFirstStart"). Memory only:
// nothing here is written to the device, and everything is gone when the process ends.

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/static_reset.h"

namespace Core::Tools {

class BufferManager {
 public:
  BufferManager() = delete;

  // Replaces the value of an existing key, or adds the pair.
  template <class T>
  static void Add(std::string_view key, T element) {
    using Value = std::decay_t<T>;
    auto it = _buffer.find(key);
    if (it == _buffer.end())
      _buffer.emplace(std::string(key), std::any(Value(std::move(element))));
    else
      it->second = Value(std::move(element));
  }

  // The value stored under the key, or T's default when the key is absent. A key is read back
  // under the type it was stored with; another type reads as T's default, with a logged error.
  template <class T>
  static T Get(std::string_view key) {
    auto it = _buffer.find(key);
    if (it == _buffer.end()) return T{};
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    ReportTypeMismatch(key);
    return T{};
  }

  // For tests: forgets every value, as at a fresh start of the process.
  static void Clear() { _buffer.clear(); }

 private:
  static void ReportTypeMismatch(std::string_view key);

  static inline std::map<std::string, std::any, std::less<>> _buffer;
  static inline const engine::StaticReset _staticReset{&Clear};
};

}  // namespace Core::Tools
