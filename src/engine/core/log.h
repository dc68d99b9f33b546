#pragma once
// Console log with two levels. Tests capture it with a LogCapture.

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Streams its arguments into one message: Log::Info(Cat("loaded ", n, " clips")).
  template <class... Args>
  static std::string Cat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }

  // Console output can be silenced (benchmarks, bots that print their own lines).
  static void SetConsoleEnabled(bool enabled);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every log entry written while it lives; it still lets the console print.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Errors() const;
  std::vector<std::string> Infos() const;
  bool Contains(std::string_view text) const;       // any level, substring match
  bool ContainsError(std::string_view text) const;  // error level, substring match
  void Clear();

 private:
  int sink_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
