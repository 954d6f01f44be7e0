// The cloud storage client the game talks to: references to stored objects
// and an asynchronous lookup of an object's download address. The answer
// arrives exactly once, possibly before GetDownloadUrl returns and possibly
// on another thread, as a real service's does; callers only record it there
// and act on it from their own thread.
#pragma once

#include <functional>
#include <string>

#include "platform/cloud/StorageReference.h"

namespace platform {

class CloudStorage {
 public:
  using Reference = StorageReference;

  struct DownloadUrlResult {
    bool ok = false;
    std::string url;    // set when ok
    std::string error;  // why not, when neither ok nor cancelled
    bool cancelled = false;
  };
  using DownloadUrlCallback = std::function<void(DownloadUrlResult)>;

  virtual ~CloudStorage() = default;

  // The root of the bucket at that address (a setting).
  virtual Reference FromBucket(const std::string& bucketAddress) { return Reference(bucketAddress); }

  virtual void GetDownloadUrl(const Reference& reference, DownloadUrlCallback callback) = 0;
};

}  // namespace platform
