// Cloud storage on a desktop: the content is published on a plain web
// server, so an object's download address is the bucket address joined
// with the object's path. Accepted bucket addresses:
//   http(s)://host[:port][/prefix]  ->  http(s)://host[:port][/prefix]/<object path>
//   gs://name[/prefix]              ->  https://name[/prefix]/<object path>
//                                       (the bucket name is the host), or
//                                       https://<bucketHost>/name[/prefix]/<object path>
//                                       when a bucket host is given
// Every object name is percent-encoded on its own (letters, digits and
// "-._~" stay), the "/" between names stays. An empty or other address, a
// query or fragment in it, or a "." or ".." object name fails the lookup.
// Answers come from a worker thread of the client, like a real service's.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/CloudStorage.h"

namespace platform {

class DesktopCloudStorage : public CloudStorage {
 public:
  explicit DesktopCloudStorage(std::string bucketHost = "");
  // Waits for the answers still under way.
  ~DesktopCloudStorage() override;
  DesktopCloudStorage(const DesktopCloudStorage&) = delete;
  DesktopCloudStorage& operator=(const DesktopCloudStorage&) = delete;

  void GetDownloadUrl(const Reference& reference, DownloadUrlCallback callback) override;

  // What a lookup answers: the address, or nullopt and the reason.
  static std::optional<std::string> ResolveDownloadUrl(const Reference& reference, const std::string& bucketHost,
                                                       std::string* error = nullptr);

 private:
  // ResolveDownloadUrl as the callback receives it.
  static DownloadUrlResult Lookup(const Reference& reference, const std::string& bucketHost);

  struct Answer {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  std::string bucketHost_;
  std::mutex mutex_;
  std::vector<Answer> answers_;
};

}  // namespace platform
