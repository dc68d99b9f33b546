/*
 * Writes each message to the console, if enabled, and then to every registered sink. LogCapture is
 * such a sink: it registers itself on construction, stores entries under its own mutex and answers
 * questions from a copy of them.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  // Atomic because Write reads it without taking the mutex.
  std::atomic<bool> console{true};
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  if (state.console.load()) {
    std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stream, "%s%.*s\n", level == LogLevel::Error ? "[error] " : "",
                 static_cast<int>(message.size()), message.data());
    std::fflush(stream);
  }
  // Sinks are copied under the lock and called after it is released, so a sink may itself log or
  // add and remove sinks without a deadlock.
  std::vector<Sink> sinks;
  {
    std::lock_guard lock(state.mutex);
    for (auto& [id, sink] : state.sinks) sinks.push_back(sink);
  }
  for (auto& sink : sinks) sink(level, message);
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Ids count up from 1 and are not reused after a removal.
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.erase(id);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must not be copied and has to remove the
  // sink when it ends.
  sink_ = Log::AddSink([this](LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  // Entries returns a copy, so the search runs without holding the lock.
  for (auto& e : Entries())
    if (e.level == LogLevel::Error) out.push_back(e.message);
  return out;
}

std::vector<std::string> LogCapture::Infos() const {
  std::vector<std::string> out;
  for (auto& e : Entries())
    if (e.level == LogLevel::Info) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : Entries())
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
  for (auto& e : Entries())
    if (e.level == LogLevel::Error && e.message.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
