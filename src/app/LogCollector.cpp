/*
 * Installs itself as the log's sink and, under one mutex, appends lines, copies them out and
 * clears them.
 */
#include "app/LogCollector.h"

#include <cstdio>

namespace app {

LogCollector::LogCollector(bool forwardToStderr) : forward_(forwardToStderr) {
  engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) { Add(level, text); });
}

LogCollector::~LogCollector() { engine::Log::SetSink({}); }

void LogCollector::Add(engine::LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
  // Printing under the lock keeps stderr in the list's order. The length is passed because a
  // string_view need not end in a null character.
  if (forward_) {
    std::fprintf(stderr, "[%s] %.*s\n", engine::Log::LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

std::vector<engine::LogLine> LogCollector::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCollector::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace app
