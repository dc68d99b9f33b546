#include "engine/device/local_notifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

std::string Describe(int id, const Notification& n) {
  return Log::Cat("#", id, " \"", n.title, "\" at ", FormatUtc(n.fireTime));
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(&clock) {
  Load();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = channels_.find(channel.id);
  if (it != channels_.end() && it->second.name == channel.name &&
      it->second.description == channel.description && it->second.importance == channel.importance)
    return;
  channels_[channel.id] = channel;
  Store();
}

bool LocalNotifications::HasChannel(std::string_view id) const { return channels_.contains(id); }

int LocalNotifications::Send(const Notification& notification, std::string_view channelId) {
  if (!available_) {
    Log::Error("Notifications: turned off on this device; nothing scheduled");
    return kNoNotification;
  }
  if (!HasChannel(channelId)) {
    Log::Error(Log::Cat("Notifications: no channel \"", channelId, "\"; nothing scheduled"));
    return kNoNotification;
  }
  int id = nextId_++;
  entries_[id] = Entry{std::string(channelId), notification, false};
  Store();
  return id;
}

NotificationStatus LocalNotifications::Status(int id) const {
  if (!available_) return NotificationStatus::Unavailable;
  auto it = entries_.find(id);
  if (it == entries_.end()) return NotificationStatus::Unknown;
  return clock_->UtcNow() < it->second.notification.fireTime ? NotificationStatus::Scheduled
                                                             : NotificationStatus::Delivered;
}

bool LocalNotifications::Update(int id, const Notification& notification,
                                std::string_view channelId) {
  if (Status(id) != NotificationStatus::Scheduled || !HasChannel(channelId)) return false;
  entries_[id] = Entry{std::string(channelId), notification, false};
  Store();
  return true;
}

void LocalNotifications::Cancel(int id) {
  if (entries_.erase(id) > 0) Store();
}

void LocalNotifications::CancelAll() {
  if (entries_.empty()) return;
  entries_.clear();
  Store();
}

void LocalNotifications::SetAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  Store();
}

std::vector<std::pair<int, Notification>> LocalNotifications::Pending() const {
  std::vector<std::pair<int, Notification>> out;
  for (const auto& [id, entry] : entries_) out.emplace_back(id, entry.notification);
  return out;
}

void LocalNotifications::OnLateFrame(World&) {
  if (!available_) return;
  const auto now = clock_->UtcNow();
  bool changed = false;
  for (auto& [id, entry] : entries_) {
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
  std::string text = doc.dump(1, ' ', false, Json::error_handler_t::replace);
  if (!WriteFileAtomically(file_, text, {}, &error))
    Log::Error(Log::Cat("Notifications: could not save: ", error));
}

void LocalNotifications::Load() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::string error;
  auto text = ReadWholeFile(file_, &error);
  Json doc = text ? Json::parse(*text, nullptr, false) : Json();
  bool ok = doc.is_object();
  try {
    if (ok) {
      available_ = doc.value("available", true);
      nextId_ = std::max(1, doc.value("nextId", 1));
      for (const Json& c : doc.value("channels", Json::array()))
        channels_[c.at("id").get<std::string>()] = NotificationChannel{
            c.at("id").get<std::string>(), c.value("name", ""), c.value("description", ""),
            static_cast<NotificationImportance>(c.value("importance", 3))};
      for (const Json& n : doc.value("notifications", Json::array())) {
        auto fire = ParseUtc(n.at("fireTime").get<std::string>());
        int id = n.at("id").get<int>();
        if (!fire || id < 1) throw std::runtime_error("bad notification");
        entries_[id] =
            Entry{n.at("channel").get<std::string>(),
                  Notification{n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                               n.value("largeIcon", ""), *fire},
                  n.value("announced", false)};
        nextId_ = std::max(nextId_, id + 1);
      }
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (ok) return;
  channels_.clear();
  entries_.clear();
  available_ = true;
  nextId_ = 1;
  auto aside = SetFileAside(file_);
  Log::Error(Log::Cat("Notifications: ", file_.string(), " is unreadable; kept as ", aside.string(),
                      ", starting empty"));
}

}  // namespace engine
