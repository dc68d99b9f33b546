#include "game/core/save/save_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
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

// Reads the stored text straight into a SaveData: a strict JSON reader that understands the four
// lists and skips any other value. Floats are read from their own text, so a stored 0.7 becomes
// the float nearest to 0.7.
class SaveDataReader {
 public:
  SaveDataReader(std::string_view text, SaveData& data) : s_(text), data_(data) {}

  const std::string& Error() const { return error_; }
  // The indices of the float entries whose numbers did not fit.
  const std::vector<std::size_t>& Unfit() const { return unfit_; }

  bool Read() {
    SkipSpace();
    if (!Expect('{', "the document must be an object")) return false;
    if (!Members([&](std::string_view name) { return TopMember(name); })) return false;
    SkipSpace();
    if (p_ != s_.size()) return Fail("text after the end of the document");
    return true;
  }

 private:
  enum class List { Int, Float, String, Bool };
  static constexpr int kMaxDepth = 256;

  // ---- structure ----

  // The members of an object whose '{' has been read, each handed to `member` after its ':'.
  template <class Member>
  bool Members(Member&& member) {
    SkipSpace();
    if (Peek() == '}') return ++p_, true;
    for (;;) {
      SkipSpace();
      if (Peek() != '"') return Fail("a member name is expected");
      if (!String(name_)) return false;
      SkipSpace();
      if (!Expect(':', "':' is expected after a member name")) return false;
      SkipSpace();
      if (!member(std::string_view(name_))) return false;
      SkipSpace();
      if (Peek() == ',') {
        ++p_;
        continue;
      }
      return Expect('}', "',' or '}' is expected in an object");
    }
  }

  bool TopMember(std::string_view name) {
    List list;
    if (name == "_intData")
      list = List::Int;
    else if (name == "_floatData")
      list = List::Float;
    else if (name == "_stringData")
      list = List::String;
    else if (name == "_boolData")
      list = List::Bool;
    else
      return SkipValue(1);
    ClearList(list);                   // a repeated member replaces the earlier one
    if (Literal("null")) return true;  // a null list reads as an empty one
    if (!Expect('[', "the lists of the document must be arrays")) return false;
    SkipSpace();
    if (Peek() == ']') return ++p_, true;
    for (;;) {
      SkipSpace();
      if (!Expect('{', "the entries of a list must be objects")) return false;
      AddEntry(list);
      nullValue_ = false;
      nonFinite_.reset();
      if (!Members([&](std::string_view field) { return EntryMember(list, field); })) return false;
      if (list == List::Float && nullValue_ && nonFinite_)
        data_._floatData.back().value = *nonFinite_;
      SkipSpace();
      if (Peek() == ',') {
        ++p_;
        continue;
      }
      return Expect(']', "',' or ']' is expected in a list");
    }
  }

  bool EntryMember(List list, std::string_view field) {
    if (field == "key") {
      if (Peek() != '"') return Fail("the key of an entry must be a string");
      return String(KeyOfLast(list));
    }
    if (list == List::Float && field == "nonFinite" && Peek() == '"') {
      if (!String(scratch_)) return false;
      nonFinite_ = NonFinite(scratch_);
      return true;
    }
    if (field != "value") return SkipValue(1);
    switch (list) {
      case List::Int:
        return IntValue(data_._intData.back());
      case List::Float:
        return FloatValue(data_._floatData.back());
      case List::String:
        if (Peek() != '"') return ValueFail(list, "a string");
        return String(data_._stringData.back().value);
      case List::Bool:
        if (Literal("true"))
          data_._boolData.back().value = true;
        else if (Literal("false"))
          data_._boolData.back().value = false;
        else
          return ValueFail(list, "true or false");
        return true;
    }
    return false;
  }

  bool IntValue(SaveData::IntData& entry) {
    std::string_view text;
    bool integral = false;
    if (!Number(text, integral) || !integral) return ValueFail(List::Int, "an integer");
    auto result = std::from_chars(text.data(), text.data() + text.size(), entry.value);
    if (result.ec != std::errc())
      return Fail("the integer " + std::string(text) + " of \"" + entry.key + "\" is out of range");
    return true;
  }

  bool FloatValue(SaveData::FloatData& entry) {
    if (Literal("null")) {  // how a float that was not finite is written
      entry.value = std::numeric_limits<float>::quiet_NaN();
      nullValue_ = true;
      return true;
    }
    std::string_view text;
    bool integral = false;
    if (!Number(text, integral)) return ValueFail(List::Float, "a number");
    nullValue_ = false;
    // By index: the entry's key may come after its value.
    if (!NearestFloat(text, entry.value)) unfit_.push_back(data_._floatData.size() - 1);
    return true;
  }

  bool SkipValue(int depth) {
    if (depth > kMaxDepth) return Fail("values nested too deeply");
    SkipSpace();
    const char c = Peek();
    if (c == '"') return String(scratch_);
    if (c == '{') return ++p_, Members([&](std::string_view) { return SkipValue(depth + 1); });
    if (c == '[') {
      ++p_;
      SkipSpace();
      if (Peek() == ']') return ++p_, true;
      for (;;) {
        if (!SkipValue(depth + 1)) return false;
        SkipSpace();
        if (Peek() == ',') {
          ++p_;
          continue;
        }
        return Expect(']', "',' or ']' is expected in an array");
      }
    }
    if (Literal("true") || Literal("false") || Literal("null")) return true;
    std::string_view text;
    bool integral = false;
    if (Number(text, integral)) return true;
    return Fail("a value is expected");
  }

  // ---- tokens ----

  char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
  bool AtEnd() const { return p_ >= s_.size(); }

  void SkipSpace() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\n' || s_[p_] == '\r' || s_[p_] == '\t'))
      ++p_;
  }

  bool Expect(char c, const char* problem) {
    if (Peek() != c || AtEnd()) return Fail(problem);
    ++p_;
    return true;
  }

  bool Literal(std::string_view word) {
    if (s_.substr(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  // A JSON number; `integral` when it has neither fraction nor exponent.
  bool Number(std::string_view& text, bool& integral) {
    const std::size_t start = p_;
    auto digits = [&] {
      const std::size_t from = p_;
      while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
      return p_ > from;
    };
    if (Peek() == '-') ++p_;
    if (Peek() == '0') {
      ++p_;
    } else if (!digits()) {
      p_ = start;
      return false;
    }
    integral = true;
    if (Peek() == '.') {
      ++p_;
      integral = false;
      if (!digits()) return Fail("a digit is expected after '.'");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++p_;
      integral = false;
      if (Peek() == '+' || Peek() == '-') ++p_;
      if (!digits()) return Fail("a digit is expected in an exponent");
    }
    text = s_.substr(start, p_ - start);
    return true;
  }

  // A JSON string at '"', unescaped into `out`.
  bool String(std::string& out) {
    out.clear();
    ++p_;  // the opening quote
    for (;;) {
      std::size_t run = p_;
      while (run < s_.size()) {
        const unsigned char c = static_cast<unsigned char>(s_[run]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++run;
      }
      out.append(s_.data() + p_, run - p_);
      p_ = run;
      if (AtEnd()) return Fail("a string is not closed");
      const char c = s_[p_++];
      if (c == '"') return true;
      if (c != '\\') return Fail("a control character inside a string must be escaped");
      if (AtEnd()) return Fail("a string is not closed");
      switch (s_[p_++]) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          if (!Unicode(out)) return false;
          break;
        default:
          return Fail("an unknown escape inside a string");
      }
    }
  }

  bool Hex4(unsigned& value) {
    if (p_ + 4 > s_.size()) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[p_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  bool Unicode(std::string& out) {
    unsigned code = 0;
    if (!Hex4(code)) return Fail("\\u needs four hexadecimal digits");
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone low surrogate in \\u");
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (!Literal("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
        return Fail("a high surrogate in \\u without its low surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    return true;
  }

  // ---- the document ----

  // Calls f with the entry vector of the list.
  template <class F>
  decltype(auto) WithList(List list, F&& f) {
    switch (list) {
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

  void ClearList(List list) {
    if (list == List::Float) unfit_.clear();
    WithList(list, [](auto& entries) { entries.clear(); });
  }

  void AddEntry(List list) {
    WithList(list, [](auto& entries) { entries.emplace_back(); });
  }

  std::string& KeyOfLast(List list) {
    return WithList(list, [](auto& entries) -> std::string& { return entries.back().key; });
  }

  bool ValueFail(List list, const char* expected) {
    static constexpr const char* kNames[] = {"_intData", "_floatData", "_stringData", "_boolData"};
    return Fail(std::string("the value of \"") + KeyOfLast(list) + "\" in " +
                kNames[static_cast<int>(list)] + " must be " + expected);
  }

  bool Fail(std::string problem) {
    if (!error_.empty()) return false;
    error_ = AtEnd() ? "the text ends early: " + std::move(problem)
                     : "at byte " + std::to_string(p_) + ": " + std::move(problem);
    return false;
  }

  std::string_view s_;
  std::size_t p_ = 0;
  SaveData& data_;
  std::vector<std::size_t> unfit_;
  bool nullValue_ = false;          // the float entry being read has a null value
  std::optional<float> nonFinite_;  // what its "nonFinite" member says
  std::string error_;
  std::string name_;     // the member name being read
  std::string scratch_;  // strings that are skipped
};

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::string* error,
                                           std::vector<std::string>* unfitFloats) {
  if (unfitFloats) unfitFloats->clear();
  SaveData data;
  SaveDataReader reader(text, data);
  if (!reader.Read()) {
    if (error) *error = reader.Error();
    return std::nullopt;
  }
  if (unfitFloats)
    for (std::size_t index : reader.Unfit()) unfitFloats->push_back(data._floatData[index].key);
  return data;
}

}  // namespace Core::Tools::Saves
