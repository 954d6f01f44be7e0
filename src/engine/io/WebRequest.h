// One HTTP(S) GET into memory. libcurl runs it on a worker thread so the
// frame loop never blocks (in the browser build the browser's fetch runs it
// and answers between frames, with the same scheme check, timeout and size
// cap; Wait() cannot block there and only reports whether it is done); the game polls IsDone() once a frame (a sequence
// waits with WaitUntil) and reads the results on its own thread afterwards.
// The defaults are the safe ones: peers and host names are verified against
// the system's CA bundle, only http and https are spoken (redirects too, at
// most five of them), connecting and the whole transfer are timed out, and
// a response larger than the cap is aborted. Destroying a request that is
// still running cancels it and waits for its thread: nothing outlives it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WebRequest {
 public:
  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
  static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
  static constexpr std::size_t kDefaultMaxResponseBytes = 20u * 1024u * 1024u;
  static constexpr int kMaxRedirects = 5;

  static std::unique_ptr<WebRequest> Get(std::string url);
  // What every later request calls itself to servers (a browser sends its own).
  static void SetUserAgent(std::string userAgent);
  static std::string CurrentUserAgent();

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return url_; }

  // Read when the request is sent; later changes do nothing.
  void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
  void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  void SetMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }

  // Starts the transfer; calling it again does nothing.
  void Send();
  // Ends a running transfer soon as a network error; the request still
  // becomes done.
  void Abort();
  // Blocks until done or the timeout passes; for tools and tests, never
  // the frame loop. A request never sent is never done.
  bool Wait(std::chrono::milliseconds timeout) const;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Received share of the body: 0 before sending, 0..1 while receiving,
  // -1 while the size is not known, 1 once done.
  float Progress() const;

  // Results; before IsDone() they read as false, 0 and empty.
  bool IsNetworkError() const { return IsDone() && networkError_; }
  bool IsHttpError() const { return IsDone() && !networkError_ && responseCode_ >= 400; }
  long ResponseCode() const { return IsDone() ? responseCode_ : 0; }
  // Why it failed: the transfer's error, or the status line of an error
  // response ("HTTP/1.1 404 Not Found"). Empty on success.
  const std::string& Error() const;
  const std::string& Text() const;

 private:
  struct Transfer;  // the curl handles, known only to the source file

  explicit WebRequest(std::string url);
  void Run();
  void Finish();
#ifdef __EMSCRIPTEN__
  void Completed(struct emscripten_fetch_t* fetch);
#endif

  std::string url_;
  std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;

  std::unique_ptr<Transfer> transfer_;
  std::thread worker_;
  std::atomic<bool> sent_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::atomic<int64_t> received_{0};
  std::atomic<int64_t> expected_{0};  // 0 while unknown
  mutable std::mutex doneMutex_;
  mutable std::condition_variable doneSignal_;

  // Written by the worker before done_ is set, read only after.
  bool networkError_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::string text_;
};

}  // namespace engine
