/*
 * Keeps notifications and their channels in memory and mirrors them to one JSON file. The
 * constructor loads the file, and each change rewrites it whole through Store(). A channel must be
 * registered before Send() or Update() can name it. Delivery is judged by comparing fire times
 * with the clock, and OnLateFrame() logs each notification once when its time has come. Damaged
 * entries in the file are dropped one by one and reported together by FileReader.
 */
#include "engine/device/local_notifications.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Held in 64 bits so that kLastId + 1, the value of nextId_ once the last id is used, does not
// overflow.
constexpr std::int64_t kLastId = std::numeric_limits<int>::max();

std::string Describe(int id, const Notification& n) {
  return Log::Cat("#", id, " \"", n.title, "\" at ", FormatUtc(n.fireTime));
}

// The whole number in [low, high] that `value` holds; nullopt for anything else (text, a number
// with a fraction or an exponent, a number out of the range).
std::optional<std::int64_t> WholeNumber(const Json& value, std::int64_t low, std::int64_t high) {
  std::int64_t n = 0;
  // Unsigned comes first because the library's is_number_integer() is true for unsigned numbers as
  // well. Values above the signed maximum must be refused before the cast, which would make them
  // negative.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    n = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    n = value.get<std::int64_t>();
  } else {
    return std::nullopt;
  }
  if (n < low || n > high) return std::nullopt;
  return n;
}

// A damaged value as the log shows it: numbers and short text as written, anything else by kind.
std::string Shown(const Json& value) {
  constexpr std::size_t kLongest = 40;
  // The length limit keeps a long text out of the log; it appears as "a string". Invalid UTF-8 is
  // replaced, since dump() would otherwise throw.
  if (value.is_number() ||
      (value.is_string() && value.get_ref<const std::string&>().size() <= kLongest))
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return std::string("a ") + value.type_name();
}

// Reads one file's values; what is damaged is noted and left out.
class FileReader {
 public:
  // The member `name` of `object` as T, `fallback` when it is absent; nullopt (noted) when it
  // has another type.
  template <class T>
  std::optional<T> Member(const Json& object, const char* name, const std::string& where,
                          T fallback) {
    // An absent member is not damage: the fallback comes back and nothing is noted. Callers take
    // nullopt as already noted.
    auto it = object.find(name);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
      if (it->is_boolean()) return it->get<bool>();
      Note(where, Log::Cat(name, " ", Shown(*it), " is not true or false"));
    } else {
      if (it->is_string()) return it->get<std::string>();
      Note(where, Log::Cat(name, " ", Shown(*it), " is not text"));
    }
    return std::nullopt;
  }

  // Calls read(object, where) for each object in the list member `name` of the document; what
  // is not an object, or a member that is not a list, is noted.
  template <class Read>
  void EachObject(const Json& document, const char* name, Read&& read) {
    auto list = document.find(name);
    if (list == document.end()) return;
    if (!list->is_array()) return Note(name, "is not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string where = Log::Cat(name, "[", i, "]");
      if ((*list)[i].is_object())
        read((*list)[i], where);
      else
        Note(where, "is not an object");
    }
  }

  void Note(const std::string& where, const std::string& problem) {
    constexpr std::size_t kShown = 3;
    // All problems are counted but only the first three are spelled out, so five give a count of
    // 5, three descriptions and "; ...".
    if (++count_ <= kShown) shown_ += (shown_.empty() ? "" : "; ") + where + ": " + problem;
  }

  // One line for the whole file, however much of it is damaged.
  void Report(const std::filesystem::path& file) const {
    if (count_ == 0) return;
    Log::Error(Log::Cat("Notifications: ", file.string(), " holds ", count_,
                        " damaged value(s), left out and the rest kept (", shown_,
                        count_ > 3 ? "; ..." : "", ")"));
  }

 private:
  std::size_t count_ = 0;
  std::string shown_;
};

}  // namespace

// The clock is kept by address and must outlive this object.
LocalNotifications::LocalNotifications(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(&clock) {
  Load();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = channels_.find(channel.id);
  // Registering an identical channel again costs no write; a changed one replaces the old under
  // the same id.
  if (it != channels_.end() && it->second.name == channel.name &&
      it->second.description == channel.description && it->second.importance == channel.importance)
    return;
  channels_[channel.id] = channel;
  Store();
}

bool LocalNotifications::HasChannel(std::string_view id) const { return channels_.contains(id); }

// A fire time already past is accepted: Status() then gives Delivered at once, and the next
// OnLateFrame() logs it.
int LocalNotifications::Send(const Notification& notification, std::string_view channelId) {
  if (!available_) {
    Log::Error("Notifications: turned off on this device; nothing scheduled");
    return kNoNotification;
  }
  if (!HasChannel(channelId)) {
    Log::Error(Log::Cat("Notifications: no channel \"", channelId, "\"; nothing scheduled"));
    return kNoNotification;
  }
  // Id 2147483647 can still be given out; nextId_ then becomes 2147483648 and later calls stop
  // here. Cancelling does not free an id.
  if (nextId_ > kLastId) {
    Log::Error("Notifications: every notification id has been given out; nothing scheduled");
    return kNoNotification;
  }
  const int id = static_cast<int>(nextId_++);
  entries_[id] = Entry{std::string(channelId), notification, false};
  Store();
  return id;
}

// Worked out from the clock, not from `announced`, so setting the clock back can turn Delivered
// into Scheduled again. At exactly the fire time it is Delivered. A cancelled id is Unknown.
NotificationStatus LocalNotifications::Status(int id) const {
  if (!available_) return NotificationStatus::Unavailable;
  auto it = entries_.find(id);
  if (it == entries_.end()) return NotificationStatus::Unknown;
  return clock_->UtcNow() < it->second.notification.fireTime ? NotificationStatus::Scheduled
                                                             : NotificationStatus::Delivered;
}

bool LocalNotifications::Update(int id, const Notification& notification,
                                std::string_view channelId) {
  // The Scheduled test also refuses changes while notifications are turned off, and once the fire
  // time has been reached.
  if (Status(id) != NotificationStatus::Scheduled || !HasChannel(channelId)) return false;
  entries_[id] = Entry{std::string(channelId), notification, false};
  Store();
  return true;
}

void LocalNotifications::Cancel(int id) {
  if (entries_.erase(id) > 0) Store();
}

// Channels and nextId_ stay, so ids handed out before are not used again.
void LocalNotifications::CancelAll() {
  if (entries_.empty()) return;
  entries_.clear();
  Store();
}

// Entries are kept while turned off. Those that fall due meanwhile are logged in the first late
// frame after turning on again.
void LocalNotifications::SetAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  Store();
}

std::vector<std::pair<int, Notification>> LocalNotifications::Pending() const {
  std::vector<std::pair<int, Notification>> out;
  // Entries leave the map only by Cancel() or CancelAll(), so ones whose time has passed are
  // listed too.
  for (const auto& [id, entry] : entries_) out.emplace_back(id, entry.notification);
  return out;
}

void LocalNotifications::OnLateFrame(World&) {
  if (!available_) return;
  const auto now = clock_->UtcNow();
  bool changed = false;
  for (auto& [id, entry] : entries_) {
    // `announced` is saved with the entry, so a restart does not log it again. However many fall
    // due in one frame, the file is written once.
    if (entry.announced || now < entry.notification.fireTime) continue;
    entry.announced = true;
    changed = true;
    Log::Info(
        Log::Cat("Notification ", Describe(id, entry.notification), ": ", entry.notification.text));
  }
  if (changed) Store();
}

void LocalNotifications::Store() {
  if (file_.empty()) return;
  Json doc;
  doc["available"] = available_;
  doc["nextId"] = nextId_;
  Json channels = Json::array();
  for (const auto& [id, c] : channels_)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", static_cast<int>(c.importance)}});
  doc["channels"] = std::move(channels);
  // FormatUtc() drops fractions of a second, so a fire time of 12:00:00.7 comes back after a
  // restart as 12:00:00.
  Json list = Json::array();
  for (const auto& [id, e] : entries_)
    list.push_back({{"id", id},
                    {"channel", e.channel},
                    {"title", e.notification.title},
                    {"text", e.notification.text},
                    {"smallIcon", e.notification.smallIcon},
                    {"largeIcon", e.notification.largeIcon},
                    {"fireTime", FormatUtc(e.notification.fireTime)},
                    {"announced", e.announced}});
  doc["notifications"] = std::move(list);
  std::string error;
  // Titles and texts come from the caller: invalid UTF-8 is replaced, because dump() would
  // otherwise throw. If the write fails, memory keeps the change and the next Store() writes
  // everything again.
  std::string text = doc.dump(1, ' ', false, Json::error_handler_t::replace);
  if (!WriteFileAtomically(file_, text, {}, &error))
    Log::Error(Log::Cat("Notifications: could not save: ", error));
}

void LocalNotifications::Load() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::string error;
  auto text = ReadWholeFile(file_, &error);
  // With exceptions off, bad JSON parses to a discarded value and a failed read gives null.
  // Neither is an object, so both take the branch below.
  const Json doc = text ? Json::parse(*text, nullptr, false) : Json();
  if (!doc.is_object()) {
    // Moved away before anything else, since the next Store() writes to this same path.
    auto aside = SetFileAside(file_);
    Log::Error(Log::Cat("Notifications: ", file_.string(), " is unreadable; kept as ",
                        aside.string(), ", starting empty"));
    return;
  }

  FileReader read;
  available_ = read.Member(doc, "available", "available", true).value_or(true);
  if (auto it = doc.find("nextId"); it != doc.end()) {
    // One past the last id is a valid saved value: it means that all ids are used up.
    if (auto next = WholeNumber(*it, 1, kLastId + 1))
      nextId_ = *next;
    else
      read.Note("nextId", Log::Cat(Shown(*it), " is not a whole number from 1 to ", kLastId + 1));
  }

  read.EachObject(doc, "channels", [&](const Json& c, const std::string& where) {
    // All three are read before any early return, so each damaged one is noted.
    auto id = read.Member<std::string>(c, "id", where, "");
    auto name = read.Member<std::string>(c, "name", where, "");
    auto description = read.Member<std::string>(c, "description", where, "");
    // A missing importance counts as 3; one that is present but wrong drops the channel.
    const Json importanceValue = c.value("importance", Json(3));
    auto importance = WholeNumber(importanceValue, 0, 4);
    if (!importance || *importance == 1) {  // the numbers of NotificationImportance
      read.Note(where, Log::Cat("importance ", Shown(importanceValue), " is not 0, 2, 3 or 4"));
      return;
    }
    if (!id || !name || !description) return;
    if (id->empty()) {
      read.Note(where, "has no id");
      return;
    }
    // If two entries share an id, the later one wins, unlike notifications, where the first is
    // kept.
    channels_[*id] = NotificationChannel{*id, std::move(*name), std::move(*description),
                                         static_cast<NotificationImportance>(*importance)};
  });

  // The id is settled before the other members are judged: a saved nextId of 5 and a notification
  // with id 9 leave nextId_ at 10, even if that notification is then left out.
  read.EachObject(doc, "notifications", [&](const Json& n, const std::string& where) {
    const Json id = n.value("id", Json());
    const auto number = WholeNumber(id, 1, kLastId);
    if (!number) {
      read.Note(where, Log::Cat("id ", Shown(id), " is not a whole number from 1 to ", kLastId));
      return;
    }
    if (entries_.contains(static_cast<int>(*number))) {
      read.Note(where, Log::Cat("id ", *number, " is used twice"));
      return;
    }
    // Even a reminder left out keeps its id from being given out again: the game may hold it.
    nextId_ = std::max(nextId_, *number + 1);  // 64 bits: no overflow past the largest id
    const Json fireText = n.value("fireTime", Json());
    const auto fire =
        fireText.is_string() ? ParseUtc(fireText.get_ref<const std::string&>()) : std::nullopt;
    if (!fire) {
      read.Note(where, Log::Cat("fireTime ", Shown(fireText),
                                " is not a moment the clock holds, as YYYY-MM-DDTHH:MM:SSZ"));
      return;
    }
    auto channel = read.Member<std::string>(n, "channel", where, "");
    auto title = read.Member<std::string>(n, "title", where, "");
    auto body = read.Member<std::string>(n, "text", where, "");
    auto smallIcon = read.Member<std::string>(n, "smallIcon", where, "");
    auto largeIcon = read.Member<std::string>(n, "largeIcon", where, "");
    auto announced = read.Member(n, "announced", where, false);
    // Nothing is noted here, as Member() has already done so; one damaged member drops the whole
    // notification.
    if (!channel || !title || !body || !smallIcon || !largeIcon || !announced) return;
    entries_[static_cast<int>(*number)] =
        Entry{std::move(*channel),
              Notification{std::move(*title), std::move(*body), std::move(*smallIcon),
                           std::move(*largeIcon), *fire},
              *announced};
  });
  // Loading does not rewrite the file, so damaged values stay in it, and are reported at each
  // load, until the next Store().
  read.Report(file_);
}

}  // namespace engine
