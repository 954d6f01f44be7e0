// Scripted cloud storage for tests. Records every bucket address and
// lookup, and answers each lookup with the next scripted result (or with
// `result` once the script is used up). The answer comes from another
// thread, as a real service's may, but before GetDownloadUrl returns, so
// tests stay deterministic; `holdAnswers` keeps them until AnswerHeld().
#pragma once

#include <deque>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/cloud/CloudStorage.h"

namespace platform {

class FakeCloudStorage : public CloudStorage {
 public:
  DownloadUrlResult result = Failure("no download address scripted");
  std::deque<DownloadUrlResult> script;
  bool answerOnOtherThread = true;
  bool holdAnswers = false;

  std::vector<std::string> buckets;  // FromBucket, in order
  std::vector<Reference> lookups;    // GetDownloadUrl, in order
  std::vector<std::thread::id> answerThreads;

  static DownloadUrlResult Url(std::string url) { return {true, std::move(url), "", false}; }
  static DownloadUrlResult Failure(std::string error) { return {false, "", std::move(error), false}; }
  static DownloadUrlResult Cancelled() { return {false, "", "", true}; }

  Reference FromBucket(const std::string& bucketAddress) override {
    buckets.push_back(bucketAddress);
    return Reference(bucketAddress);
  }

  void GetDownloadUrl(const Reference& reference, DownloadUrlCallback callback) override {
    lookups.push_back(reference);
    DownloadUrlResult answer = result;
    if (!script.empty()) {
      answer = std::move(script.front());
      script.pop_front();
    }
    held_.emplace_back(std::move(answer), std::move(callback));
    if (!holdAnswers) AnswerHeld();
  }

  // Delivers the held answers in order; returns how many.
  size_t AnswerHeld() {
    std::vector<std::pair<DownloadUrlResult, DownloadUrlCallback>> pending;
    pending.swap(held_);
    for (auto& [answer, callback] : pending) {
      auto deliver = [this, answer = std::move(answer), callback = std::move(callback)]() mutable {
        answerThreads.push_back(std::this_thread::get_id());
        if (callback) callback(std::move(answer));
      };
      if (answerOnOtherThread) {
        std::thread(std::move(deliver)).join();
      } else {
        deliver();
      }
    }
    return pending.size();
  }

 private:
  std::vector<std::pair<DownloadUrlResult, DownloadUrlCallback>> held_;
};

}  // namespace platform
