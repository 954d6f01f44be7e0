// Keeps every log line of the run so the automation driver can hand them
// out, and still writes each one to stderr (stdout carries only answers).
// Lines may come from worker threads (downloads, storage answers), so the
// list is guarded. While it lives it is the log's sink; afterwards the
// default sink is back.
#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace app {

class LogCollector {
 public:
  explicit LogCollector(bool forwardToStderr = true);
  ~LogCollector();
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  std::vector<engine::LogLine> Lines() const;
  void Clear();

 private:
  void Add(engine::LogLevel level, std::string_view text);

  bool forward_;
  mutable std::mutex mutex_;
  std::vector<engine::LogLine> lines_;
};

}  // namespace app
