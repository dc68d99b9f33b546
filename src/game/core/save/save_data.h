#pragma once
// The player's one key-value document: four ordered lists, one per value type. Each list is its
// own key space; within a list a key occurs once, and entries keep the order in which their keys
// were first set. Lookups are linear scans: the document holds a few keys per monster, ingredient,
// level and day, and is only serialised at the save triggers.
//
// Stored form (compact JSON, members in this order):
//   {"_intData":[{"key":"Gold","value":250}],"_floatData":[],"_stringData":[],"_boolData":[...]}
// Floats are written as the shortest text that reads back to the same 32-bit float. The writer is
// our own, as the JSON library would write floats as doubles; the reader stands on the library's
// SAX parser, which checks the syntax.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Tools::Saves {

class SaveData {
 public:
  struct IntData {
    std::string key;
    std::int32_t value = 0;
  };
  struct FloatData {
    std::string key;
    float value = 0;
  };
  struct StringData {
    std::string key;
    std::string value;
  };
  struct BoolData {
    std::string key;
    bool value = false;
  };

  bool HasIntKey(std::string_view key) const;
  bool HasFloatKey(std::string_view key) const;
  bool HasStringKey(std::string_view key) const;
  bool HasBoolKey(std::string_view key) const;

  // Insert or overwrite in place.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string value);
  void SetBool(std::string_view key, bool value);

  // The stored value, or `defaultValue` when the key is absent (the default is never stored).
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool GetBool(std::string_view key, bool defaultValue) const;

  const std::vector<IntData>& IntEntries() const { return _intData; }
  const std::vector<FloatData>& FloatEntries() const { return _floatData; }
  const std::vector<StringData>& StringEntries() const { return _stringData; }
  const std::vector<BoolData>& BoolEntries() const { return _boolData; }
  bool Empty() const;

  // The compact stored text. Text that is not valid UTF-8 is written with U+FFFD in place of the
  // broken bytes, and a float that is not finite as null, so the text always reads back; an
  // infinity adds "nonFinite":"Infinity" (or "-Infinity") after it, which older readers skip.
  std::string ToJson() const;
  // Reads the stored text. A missing member leaves its list empty; members the document does not
  // know are skipped. A float value that is a number too small or too large for a float reads as
  // the nearest float (a zero of its sign, or the largest finite float of its sign) and its key is
  // added to `unfitFloats`; a null reads as NaN unless the entry says which infinity it was.
  // Nullopt, with `error` describing the first problem, when the text is not such a document.
  static std::optional<SaveData> FromJson(std::string_view text, std::string* error = nullptr,
                                          std::vector<std::string>* unfitFloats = nullptr);

 private:
  friend class SaveDataReader;

  std::vector<IntData> _intData;
  std::vector<FloatData> _floatData;
  std::vector<StringData> _stringData;
  std::vector<BoolData> _boolData;
};

}  // namespace Core::Tools::Saves
