#include "game/core/save/save_data.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace Core::Tools::Saves {
namespace {

template <class Entry>
const Entry* Find(const std::vector<Entry>& list, std::string_view key) {
  for (const Entry& entry : list)
    if (entry.key == key) return &entry;
  return nullptr;
}

template <class Entry, class Value>
void Set(std::vector<Entry>& list, std::string_view key, Value&& value) {
  for (Entry& entry : list) {
    if (entry.key == key) {
      entry.value = std::forward<Value>(value);
      return;
    }
  }
  list.push_back(Entry{std::string(key), std::forward<Value>(value)});
}

// ---- writing ----

// Length of the well-formed UTF-8 sequence at s[i], or 0 with `bad` set to the number of bytes
// that form a broken (maximal) prefix of one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i, std::size_t& bad) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
  } else {
    bad = 1;
    return 0;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char low = k == 1 ? secondLow : 0x80;
    const unsigned char high = k == 1 ? secondHigh : 0xBF;
    if (i + k >= s.size() || byte(i + k) < low || byte(i + k) > high) {
      bad = k;
      return 0;
    }
  }
  return length;
}

void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      std::size_t run = i + 1;
      while (run < s.size()) {
        const unsigned char d = static_cast<unsigned char>(s[run]);
        if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
        ++run;
      }
      out.append(s.data() + i, run - i);
      i = run;
      continue;
    }
    if (c < 0x80) {
      out.push_back('\\');
      switch (c) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '\b':
          out.push_back('b');
          break;
        case '\f':
          out.push_back('f');
          break;
        case '\n':
          out.push_back('n');
          break;
        case '\r':
          out.push_back('r');
          break;
        case '\t':
          out.push_back('t');
          break;
        default:
          out.append("u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
      }
      ++i;
      continue;
    }
    std::size_t bad = 0;
    const std::size_t length = Utf8SequenceLength(s, i, bad);
    if (length) {
      out.append(s.data() + i, length);
      i += length;
    } else {
      out.append("\xEF\xBF\xBD");  // U+FFFD REPLACEMENT CHARACTER
      i += bad;
    }
  }
  out.push_back('"');
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out.append("null");  // JSON has no NaN or infinity
  } else if (value == 0 && std::signbit(value)) {
    out.append("-0.0");  // "-0" would read back as the integer 0
  } else {
    AppendNumber(out, value);  // shortest text that reads back to the same float
  }
}

template <class Entry, class WriteValue>
void AppendList(std::string& out, std::string_view member, const std::vector<Entry>& list,
                WriteValue writeValue) {
  out.push_back('"');
  out.append(member);
  out.append("\":[");
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    out.append("{\"key\":");
    AppendJsonString(out, list[i].key);
    out.append(",\"value\":");
    writeValue(list[i].value);
    out.push_back('}');
  }
  out.push_back(']');
}

}  // namespace

bool SaveData::HasIntKey(std::string_view key) const { return Find(_intData, key) != nullptr; }
bool SaveData::HasFloatKey(std::string_view key) const { return Find(_floatData, key) != nullptr; }
bool SaveData::HasStringKey(std::string_view key) const {
  return Find(_stringData, key) != nullptr;
}
bool SaveData::HasBoolKey(std::string_view key) const { return Find(_boolData, key) != nullptr; }

void SaveData::SetInt(std::string_view key, std::int32_t value) { Set(_intData, key, value); }
void SaveData::SetFloat(std::string_view key, float value) { Set(_floatData, key, value); }
void SaveData::SetString(std::string_view key, std::string value) {
  Set(_stringData, key, std::move(value));
}
void SaveData::SetBool(std::string_view key, bool value) { Set(_boolData, key, value); }

std::int32_t SaveData::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const IntData* entry = Find(_intData, key);
  return entry ? entry->value : defaultValue;
}
float SaveData::GetFloat(std::string_view key, float defaultValue) const {
  const FloatData* entry = Find(_floatData, key);
  return entry ? entry->value : defaultValue;
}
std::string SaveData::GetString(std::string_view key, std::string_view defaultValue) const {
  const StringData* entry = Find(_stringData, key);
  return entry ? entry->value : std::string(defaultValue);
}
bool SaveData::GetBool(std::string_view key, bool defaultValue) const {
  const BoolData* entry = Find(_boolData, key);
  return entry ? entry->value : defaultValue;
}

bool SaveData::Empty() const {
  return _intData.empty() && _floatData.empty() && _stringData.empty() && _boolData.empty();
}

std::string SaveData::ToJson() const {
  std::size_t estimate = 80;
  for (auto& e : _intData) estimate += e.key.size() + 32;
  for (auto& e : _floatData) estimate += e.key.size() + 36;
  for (auto& e : _stringData) estimate += e.key.size() + e.value.size() + 24;
  for (auto& e : _boolData) estimate += e.key.size() + 28;
  std::string out;
  out.reserve(estimate);
  out.push_back('{');
  AppendList(out, "_intData", _intData, [&](std::int32_t v) { AppendNumber(out, v); });
  out.push_back(',');
  AppendList(out, "_floatData", _floatData, [&](float v) { AppendFloat(out, v); });
  out.push_back(',');
  AppendList(out, "_stringData", _stringData,
             [&](const std::string& v) { AppendJsonString(out, v); });
  out.push_back(',');
  AppendList(out, "_boolData", _boolData, [&](bool v) { out.append(v ? "true" : "false"); });
  out.push_back('}');
  return out;
}

// ---- reading ----

// Streams the stored text into a SaveData without building a JSON tree. Floats are read from
// their own text, so a stored 0.7 becomes the float nearest to 0.7 and not the float nearest to
// the double nearest to 0.7.
class SaveDataReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit SaveDataReader(SaveData& data) : data_(data) {}

  const std::string& Error() const { return error_; }

  bool null() override {
    if (skipping_) return SkipScalar();
    if (where_ == Where::TopValue) {  // a null list reads as an empty one
      where_ = Where::Top;
      return true;
    }
    if (where_ == Where::ElementValue && field_ == Field::Value && list_ == List::Float) {
      data_._floatData.back().value = std::numeric_limits<float>::quiet_NaN();
      return FieldDone();
    }
    return Unexpected("null");
  }

  bool boolean(bool value) override {
    if (skipping_) return SkipScalar();
    if (IsValueOf(List::Bool)) {
      data_._boolData.back().value = value;
      return FieldDone();
    }
    return Unexpected("a boolean");
  }

  bool number_integer(number_integer_t value) override {
    if (skipping_) return SkipScalar();
    return Integer(value);
  }

  bool number_unsigned(number_unsigned_t value) override {
    if (skipping_) return SkipScalar();
    return Integer(value);
  }

  bool number_float(number_float_t, const string_t& text) override {
    if (skipping_) return SkipScalar();
    if (!IsValueOf(List::Float)) return Unexpected("a fractional number");
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
      return Fail("the float " + text + " of \"" + CurrentKey() + "\" is out of range");
    data_._floatData.back().value = value;
    return FieldDone();
  }

  bool string(string_t& value) override {
    if (skipping_) return SkipScalar();
    if (where_ == Where::ElementValue && field_ == Field::Key) {
      SetCurrentKey(std::move(value));
      return FieldDone();
    }
    if (IsValueOf(List::String)) {
      data_._stringData.back().value = std::move(value);
      return FieldDone();
    }
    return Unexpected("a string");
  }

  bool binary(binary_t&) override { return Unexpected("binary data"); }

  bool start_object(std::size_t) override {
    if (skipping_) return SkipOpen();
    switch (where_) {
      case Where::Start:
        where_ = Where::Top;
        return true;
      case Where::List:
        AddElement();
        where_ = Where::Element;
        return true;
      default:
        return Unexpected("an object");
    }
  }

  bool key(string_t& name) override {
    if (skipping_) return true;
    if (where_ == Where::Top) {
      if (name == "_intData")
        list_ = List::Int;
      else if (name == "_floatData")
        list_ = List::Float;
      else if (name == "_stringData")
        list_ = List::String;
      else if (name == "_boolData")
        list_ = List::Bool;
      else
        return StartSkipping();
      where_ = Where::TopValue;
      return true;
    }
    if (where_ == Where::Element) {
      if (name == "key")
        field_ = Field::Key;
      else if (name == "value")
        field_ = Field::Value;
      else
        return StartSkipping();
      where_ = Where::ElementValue;
      return true;
    }
    return Unexpected("a member name");
  }

  bool end_object() override {
    if (skipping_) return SkipClose();
    if (where_ == Where::Top) {
      where_ = Where::Done;
      return true;
    }
    if (where_ == Where::Element) {
      where_ = Where::List;
      return true;
    }
    return Unexpected("the end of an object");
  }

  bool start_array(std::size_t) override {
    if (skipping_) return SkipOpen();
    if (where_ != Where::TopValue) return Unexpected("an array");
    ClearList();  // a repeated member replaces the earlier one
    where_ = Where::List;
    return true;
  }

  bool end_array() override {
    if (skipping_) return SkipClose();
    if (where_ != Where::List) return Unexpected("the end of an array");
    where_ = Where::Top;
    return true;
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    if (error_.empty()) error_ = ex.what();
    return false;
  }

 private:
  enum class Where { Start, Top, TopValue, List, Element, ElementValue, Done };
  enum class List { Int, Float, String, Bool };
  enum class Field { Key, Value };

  static const char* ListName(List list) {
    switch (list) {
      case List::Int:
        return "_intData";
      case List::Float:
        return "_floatData";
      case List::String:
        return "_stringData";
      case List::Bool:
        return "_boolData";
    }
    return "";
  }

  bool IsValueOf(List list) const {
    return where_ == Where::ElementValue && field_ == Field::Value && list_ == list;
  }

  template <class Number>
  bool Integer(Number value) {
    if (IsValueOf(List::Float)) {
      data_._floatData.back().value =
          static_cast<float>(value);  // rounds to nearest, as text would
      return FieldDone();
    }
    if (!IsValueOf(List::Int)) return Unexpected("a number");
    if (!std::in_range<std::int32_t>(value))
      return Fail("the integer of \"" + CurrentKey() + "\" is out of range");
    data_._intData.back().value = static_cast<std::int32_t>(value);
    return FieldDone();
  }

  bool FieldDone() {
    where_ = Where::Element;
    return true;
  }

  void AddElement() {
    switch (list_) {
      case List::Int:
        data_._intData.emplace_back();
        break;
      case List::Float:
        data_._floatData.emplace_back();
        break;
      case List::String:
        data_._stringData.emplace_back();
        break;
      case List::Bool:
        data_._boolData.emplace_back();
        break;
    }
  }

  void ClearList() {
    switch (list_) {
      case List::Int:
        data_._intData.clear();
        break;
      case List::Float:
        data_._floatData.clear();
        break;
      case List::String:
        data_._stringData.clear();
        break;
      case List::Bool:
        data_._boolData.clear();
        break;
    }
  }

  std::string& KeyOfLast() {
    switch (list_) {
      case List::Int:
        return data_._intData.back().key;
      case List::Float:
        return data_._floatData.back().key;
      case List::String:
        return data_._stringData.back().key;
      case List::Bool:
        break;
    }
    return data_._boolData.back().key;
  }
  void SetCurrentKey(std::string key) { KeyOfLast() = std::move(key); }
  std::string CurrentKey() { return KeyOfLast(); }

  bool StartSkipping() {
    skipping_ = true;
    skipDepth_ = 0;
    return true;
  }
  bool SkipScalar() {
    if (skipDepth_ == 0) skipping_ = false;
    return true;
  }
  bool SkipOpen() {
    ++skipDepth_;
    return true;
  }
  bool SkipClose() {
    if (--skipDepth_ == 0) skipping_ = false;
    return true;
  }

  bool Unexpected(const std::string& what) {
    std::string where;
    switch (where_) {
      case Where::Start:
        where = "at the top (an object is expected)";
        break;
      case Where::TopValue:
        where = std::string("as ") + ListName(list_) + " (an array is expected)";
        break;
      case Where::List:
        where = std::string("in ") + ListName(list_) + " (objects are expected)";
        break;
      case Where::ElementValue:
        where = std::string("as the ") + (field_ == Field::Key ? "key" : "value") +
                " of an entry of " + ListName(list_);
        break;
      default:
        where = "here";
        break;
    }
    return Fail("unexpected " + what + " " + where);
  }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  SaveData& data_;
  std::string error_;
  Where where_ = Where::Start;
  List list_ = List::Int;
  Field field_ = Field::Key;
  bool skipping_ = false;
  int skipDepth_ = 0;
};

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error) {
  SaveData data;
  SaveDataReader reader(data);
  const bool ok = nlohmann::json::sax_parse(text, &reader);
  if (!ok) {
    if (error) *error = reader.Error().empty() ? "the text is not a save document" : reader.Error();
    return std::nullopt;
  }
  return data;
}

}  // namespace Core::Tools::Saves
