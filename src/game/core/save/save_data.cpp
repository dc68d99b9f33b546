#include "game/core/save/save_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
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

// Appends the UTF-8 sequence at s[i], or U+FFFD for a broken one; returns the bytes it took.
std::size_t AppendUtf8Sequence(std::string& out, std::string_view s, std::size_t i) {
  std::size_t bad = 0;
  const std::size_t length = Utf8SequenceLength(s, i, bad);
  if (!length) {
    out.append("\xEF\xBF\xBD");  // U+FFFD REPLACEMENT CHARACTER
    return bad;
  }
  out.append(s.data() + i, length);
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
    i += AppendUtf8Sequence(out, s, i);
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
  if (std::isnan(value)) {
    out.append("null");  // JSON has no NaN or infinity
  } else if (std::isinf(value)) {
    out.append(value > 0 ? "null,\"nonFinite\":\"Infinity\"" : "null,\"nonFinite\":\"-Infinity\"");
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

namespace {

// Whether a number's text that no float can hold is too large rather than too small. Such a
// number lies far from 1, so the decimal order of its first significant digit decides.
bool BeyondTheLargestFloat(std::string_view text) {
  std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
  long long order = 0;
  bool significant = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (significant)
      ++order;
    else
      significant = text[i] != '0';
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (!significant) {
        --order;
        significant = text[i] != '0';
      }
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    long long exponent = 0;
    constexpr long long kFarEnough = 1'000'000'000;  // saturates; only the sign of the sum counts
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      exponent = std::min(kFarEnough, exponent * 10 + (text[i] - '0'));
    order += negative ? -exponent : exponent;
  }
  return order > 0;
}

// The float nearest to the JSON number `text`, the ends of the float's range standing in for
// magnitudes beyond them. False when the number did not fit.
bool NearestFloat(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  if (result.ec == std::errc() && result.ptr == end) return true;
  const float magnitude = BeyondTheLargestFloat(text) ? std::numeric_limits<float>::max() : 0.0f;
  out = !text.empty() && text[0] == '-' ? -magnitude : magnitude;
  return false;
}

// What the "nonFinite" member of a float entry says its null stands for.
std::optional<float> NonFinite(std::string_view said) {
  if (said == "Infinity") return std::numeric_limits<float>::infinity();
  if (said == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

bool IsNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, all of `text`.
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  if (i < text.size() && text[i] == '0')
    ++i;
  else if (!digits())
    return false;
  if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

// The text with what the JSON library refuses but the document allows made readable to it: each
// broken UTF-8 sequence becomes U+FFFD (as the writer does), and a number beyond the range of a
// double, still valid JSON, becomes the largest double of its sign (a float reads either as the
// largest float). Nullopt when there is nothing of the kind.
std::optional<std::string> Mended(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool mended = false;
  bool inString = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t before = out.size();
      const std::size_t taken = AppendUtf8Sequence(out, text, i);
      mended = mended || out.compare(before, std::string::npos, text.substr(i, taken)) != 0;
      i += taken;
    } else if (inString) {
      out.push_back(c);
      ++i;
      if (c == '\\' && i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        out.push_back(text[i++]);  // an escaped quote does not end the string
      else if (c == '"')
        inString = false;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t end = i + 1;
      while (end < text.size() && IsNumberCharacter(text[end])) ++end;
      const std::string_view number = text.substr(i, end - i);
      double value = 0;
      if (IsJsonNumber(number) &&
          std::from_chars(number.data(), number.data() + number.size(), value).ec ==
              std::errc::result_out_of_range &&
          BeyondTheLargestFloat(number)) {
        out.append(c == '-' ? "-1e308" : "1e308");
        mended = true;
      } else {
        out.append(number);
      }
      i = end;
    } else {
      inString = c == '"';
      out.push_back(c);
      ++i;
    }
  }
  if (!mended) return std::nullopt;
  return out;
}

}  // namespace

// Builds a SaveData from the events of the JSON library's SAX parser, which checks the syntax;
// this reader checks the shape: an object whose four lists are arrays of {"key", "value"}
// objects. Any other member, at either level, is skipped whatever it holds. Floats are read from
// their own text, so a stored 0.7 becomes the float nearest to 0.7.
class SaveDataReader {
 public:
  using Json = nlohmann::json;

  explicit SaveDataReader(SaveData& data) : data_(data) {}

  const std::string& Error() const { return error_; }
  // The indices of the float entries whose numbers did not fit.
  const std::vector<std::size_t>& Unfit() const { return unfit_; }

  // ---- the parser's events ----

  bool null() {
    if (skipping_) return true;
    if (level_ == Level::Document && next_ == Next::List) {
      next_ = Next::Skip;  // a null list reads as an empty one
      return true;
    }
    bool answer = true;
    if (!AtValue(answer)) return answer;
    if (list_ != List::Float) return ValueFail();
    data_._floatData.back().value = std::numeric_limits<float>::quiet_NaN();
    nullValue_ = true;
    return true;
  }

  bool boolean(bool value) {
    bool answer = true;
    if (!AtValue(answer)) return answer;
    if (list_ != List::Bool) return ValueFail();
    data_._boolData.back().value = value;
    return true;
  }

  bool number_integer(Json::number_integer_t value) { return Integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Integer(value); }

  bool number_float(Json::number_float_t, const std::string& text) {
    bool answer = true;
    if (!AtValue(answer)) return answer;
    // The library puts the locale's decimal point in the text it passes on.
    std::string_view number = text;
    std::string withPoint;
    if (const std::size_t at = text.find_first_not_of("0123456789+-eE"); at != std::string::npos) {
      withPoint = text;
      withPoint[at] = '.';
      number = withPoint;
    }
    if (list_ == List::Int) {
      // Without a point or an exponent it is an integer, too large for the library as well.
      return number.find_first_of(".eE") == std::string_view::npos
                 ? Fail("the integer " + text + " of " + Entry() + " is out of range")
                 : ValueFail();
    }
    if (list_ != List::Float) return ValueFail();
    SetFloat(NearestFloat(number, data_._floatData.back().value));
    return true;
  }

  bool string(std::string& value) {
    if (skipping_) return true;
    if (level_ != Level::Entry) return Misplaced();
    switch (Take()) {
      case Next::Key:
        KeyOfLast() = std::move(value);
        return true;
      case Next::NonFinite:
        nonFinite_ = NonFinite(value);
        return true;
      case Next::Value:
        if (list_ != List::String) return ValueFail();
        data_._stringData.back().value = std::move(value);
        return true;
      default:
        return true;
    }
  }

  bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) {
    if (skipping_) return ++skipping_, true;
    switch (level_) {
      case Level::Outside:
        level_ = Level::Document;
        return true;
      case Level::List:
        AddEntry();
        level_ = Level::Entry;
        return true;
      default:
        return Container();
    }
  }

  bool start_array(std::size_t) {
    if (skipping_) return ++skipping_, true;
    switch (level_) {
      case Level::Document:
        if (next_ != Next::List) return Container();
        next_ = Next::Skip;
        level_ = Level::List;
        return true;
      case Level::Entry:
        return Container();
      default:
        return Misplaced();
    }
  }

  bool key(std::string& name) {
    if (skipping_) return true;
    if (level_ == Level::Document) {
      next_ = Next::Skip;
      if (auto list = ListNamed(name)) {
        list_ = *list;
        next_ = Next::List;
        ClearList();  // a repeated member replaces the earlier one
      }
    } else if (name == "key") {
      next_ = Next::Key;
    } else if (name == "value") {
      next_ = Next::Value;
    } else {
      next_ = list_ == List::Float && name == "nonFinite" ? Next::NonFinite : Next::Skip;
    }
    return true;
  }

  bool end_object() {
    if (skipping_) return --skipping_, true;
    if (level_ == Level::Entry) {
      if (list_ == List::Float && nullValue_ && nonFinite_)
        data_._floatData.back().value = *nonFinite_;
      level_ = Level::List;
    } else {
      level_ = Level::Done;
    }
    return true;
  }

  bool end_array() {
    if (skipping_) return --skipping_, true;
    level_ = Level::Document;
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const Json::exception& e) {
    // Without the library's "[json.exception.parse_error.101] " in front.
    const std::string_view what = e.what();
    const std::size_t start = what.find("] ");
    return Fail(std::string(start == std::string_view::npos ? what : what.substr(start + 2)));
  }

 private:
  enum class List { Int, Float, String, Bool };
  enum class Level { Outside, Document, List, Entry, Done };  // where the parser is
  enum class Next { Skip, List, Key, Value, NonFinite };      // what the member being read is

  static std::optional<List> ListNamed(std::string_view name) {
    if (name == "_intData") return List::Int;
    if (name == "_floatData") return List::Float;
    if (name == "_stringData") return List::String;
    if (name == "_boolData") return List::Bool;
    return std::nullopt;
  }
  const char* ListName() const {
    static constexpr const char* kNames[] = {"_intData", "_floatData", "_stringData", "_boolData"};
    return kNames[static_cast<int>(list_)];
  }

  // Which member the value that has come belongs to; what follows it in its object is skipped
  // until the next key says otherwise.
  Next Take() { return std::exchange(next_, Next::Skip); }

  // Whether a value that is not text is the value of the entry being read. When not, `answer` is
  // what the parser is told: false where such a value makes the document wrong.
  bool AtValue(bool& answer) {
    if (skipping_) return false;
    if (level_ != Level::Entry) {
      answer = Misplaced();
      return false;
    }
    switch (Take()) {
      case Next::Key:
        answer = KeyNotText();
        return false;
      case Next::Value:
        return true;
      default:
        return false;
    }
  }

  // A value where the document has no place for one, or a member the document does not know.
  bool Misplaced() {
    switch (level_) {
      case Level::Outside:
        return Fail("the document must be an object");
      case Level::Document:
        if (next_ == Next::List) return Fail("the lists of the document must be arrays");
        return true;
      case Level::List:
        return Fail(std::string("the entries of ") + ListName() + " must be objects");
      default:
        return Fail("text after the end of the document");
    }
  }

  // An object or array as a member's value: skipped, unless the member needs something else.
  bool Container() {
    if (level_ == Level::Document && next_ == Next::List) return Misplaced();
    switch (Take()) {
      case Next::Key:
        return KeyNotText();
      case Next::Value:
        return ValueFail();
      default:
        skipping_ = 1;
        return true;
    }
  }

  template <class Number>
  bool Integer(Number value) {
    bool answer = true;
    if (!AtValue(answer)) return answer;
    if (list_ == List::Float) {
      SetFloat(true);
      data_._floatData.back().value = static_cast<float>(value);  // the nearest float
      return true;
    }
    if (list_ != List::Int) return ValueFail();
    if (!std::in_range<std::int32_t>(value))
      return Fail("the integer " + std::to_string(value) + " of " + Entry() + " is out of range");
    data_._intData.back().value = static_cast<std::int32_t>(value);
    return true;
  }

  // A number has come as the value of the float entry being read; `fits` when a float holds it.
  void SetFloat(bool fits) {
    nullValue_ = false;
    // By index: the entry's key may come after its value.
    if (!fits) unfit_.push_back(data_._floatData.size() - 1);
  }

  template <class F>
  decltype(auto) WithList(F&& f) {
    switch (list_) {
      case List::Int:
        return f(data_._intData);
      case List::Float:
        return f(data_._floatData);
      case List::String:
        return f(data_._stringData);
      case List::Bool:
        break;
    }
    return f(data_._boolData);
  }

  void ClearList() {
    if (list_ == List::Float) unfit_.clear();
    WithList([](auto& entries) { entries.clear(); });
  }

  void AddEntry() {
    WithList([](auto& entries) { entries.emplace_back(); });
    nullValue_ = false;
    nonFinite_.reset();
  }

  std::string& KeyOfLast() {
    return WithList([](auto& entries) -> std::string& { return entries.back().key; });
  }

  std::size_t Count() {
    return WithList([](auto& entries) { return entries.size(); });
  }

  // The entry being read, for a message: its list and place, and its key when read already.
  std::string Entry() {
    std::string out = std::string(ListName()) + "[" + std::to_string(Count() - 1) + "]";
    if (!KeyOfLast().empty()) out += " \"" + KeyOfLast() + "\"";
    return out;
  }

  bool ValueFail() {
    static constexpr const char* kExpected[] = {"an integer", "a number", "a string",
                                                "true or false"};
    return Fail("the value of " + Entry() + " must be " + kExpected[static_cast<int>(list_)]);
  }

  bool KeyNotText() { return Fail("the key of " + Entry() + " must be a string"); }

  bool Fail(std::string problem) {
    if (error_.empty()) error_ = std::move(problem);
    return false;
  }

  SaveData& data_;
  std::string error_;
  Level level_ = Level::Outside;
  Next next_ = Next::Skip;
  List list_ = List::Int;           // the list being read, or last read
  int skipping_ = 0;                // depth inside a value that is skipped
  bool nullValue_ = false;          // the float entry being read has a null value
  std::optional<float> nonFinite_;  // what its "nonFinite" member says
  std::vector<std::size_t> unfit_;
};

namespace {

struct Reading {
  std::optional<SaveData> data;
  std::string error;
  std::vector<std::size_t> unfit;  // see SaveDataReader::Unfit
};

Reading ReadDocument(std::string_view text) {
  SaveData data;
  SaveDataReader reader(data);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader))
    return {std::nullopt, reader.Error(), {}};
  return {std::move(data), {}, reader.Unfit()};
}

}  // namespace

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error,
                                           std::vector<std::string>* unfitFloats) {
  if (unfitFloats) unfitFloats->clear();
  Reading reading = ReadDocument(text);
  if (!reading.data) {
    // Rare, so only a failed reading looks for what the library refuses and mends it.
    if (std::optional<std::string> mended = Mended(text)) {
      Reading again = ReadDocument(*mended);
      if (again.data) reading = std::move(again);
    }
  }
  if (!reading.data) {
    if (error) *error = reading.error;
    return std::nullopt;
  }
  if (unfitFloats)
    for (std::size_t index : reading.unfit)
      unfitFloats->push_back(reading.data->_floatData[index].key);
  return std::move(reading.data);
}

}  // namespace Core::Tools::Saves
