/*
 * Performs one GET and publishes its outcome once. Send() sets up the transfer on the caller's
 * thread and starts a worker; Run() drives it, sorts the outcome into error or response, and ends
 * with Finish(). The result fields are plain members, so readers must go through done_, which is
 * set after the last of them is written. Cancelling is a flag the worker and its callbacks watch.
 */
#include "engine/io/WebRequest.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {

// What both transports share: making the request, its results, its progress.

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<WebRequest>(new WebRequest(std::move(url)));
}

namespace {

struct Agent {
  std::mutex mutex;
  std::string name = "app";
};

Agent& UserAgent() {
  static Agent agent;
  return agent;
}

}  // namespace

void WebRequest::SetUserAgent(std::string userAgent) {
  std::lock_guard lock(UserAgent().mutex);
  UserAgent().name = std::move(userAgent);
}

// Returns a copy, since a reference would be read after the lock is released.
std::string WebRequest::CurrentUserAgent() {
  std::lock_guard lock(UserAgent().mutex);
  return UserAgent().name;
}

// The worker may still be writing error_ before done, so callers get a shared empty string until
// then.
const std::string& WebRequest::Error() const {
  static const std::string empty;
  return IsDone() ? error_ : empty;
}

const std::string& WebRequest::Text() const {
  static const std::string empty;
  return IsDone() ? text_ : empty;
}

float WebRequest::Progress() const {
  if (IsDone()) return 1.0f;
  if (!sent_.load()) return 0.0f;
  const int64_t expected = expected_.load();
  if (expected <= 0) return -1.0f;
  // 512 of 2048 bytes gives 0.25. The clamp covers a received count that passes the announced
  // size.
  return std::clamp(static_cast<float>(static_cast<double>(received_.load()) / static_cast<double>(expected)), 0.0f,
                    1.0f);
}

void WebRequest::Finish() {
  {
    // Setting the flag under the mutex keeps Wait() from testing it, finding it false, and then
    // missing the notification before it sleeps.
    std::lock_guard lock(doneMutex_);
    done_.store(true, std::memory_order_release);
  }
  doneSignal_.notify_all();
}

}  // namespace engine

// The transfer itself: libcurl here, the browser's fetch in the browser
// build (WebRequestFetch.cpp).
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
// Upper bound of one wait of the worker; Abort() wakes it at once anyway.
constexpr int kPollMilliseconds = 1000;

// The static runs the library's global setup once, even with several threads, and remembers a
// failure for later requests.
bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

struct WebRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  bool added = false;
  std::size_t maxBytes = 0;  // copied at Send(): the worker never reads the request's settings
  bool tooLarge = false;
  std::string statusLine;  // of the last response, redirects included
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle must leave the multi handle before either is freed. The checks allow for a
  // setup that stopped halfway.
  ~Transfer() {
    if (added) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
  }
};

// Here, where the transfer's type is known.
WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

// Abort first, or the join could last until the transfer's own timeout. The join is needed because
// the worker uses this object until Run() returns.
WebRequest::~WebRequest() {
  Abort();
  if (worker_.joinable()) worker_.join();
}

void WebRequest::Abort() {
  // Set before the wake-up so that the woken worker sees it. Before Send() this is all that
  // happens, and a later Send() then ends as cancelled.
  cancel_.store(true);
  if (transfer_ && transfer_->multi != nullptr) curl_multi_wakeup(transfer_->multi);
}

bool WebRequest::Wait(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(doneMutex_);
  return doneSignal_.wait_for(lock, timeout, [this] { return IsDone(); });
}

void WebRequest::Send() {
  if (sent_.exchange(true)) return;
  // For failures before the worker exists: nobody else would call Finish(), so the request becomes
  // done on the caller's thread.
  auto fail = [this](std::string why) {
    networkError_ = true;
    error_ = std::move(why);
    Finish();
  };
  if (!GlobalInit()) return fail("the network library could not be initialised");

  transfer_ = std::make_unique<Transfer>();
  Transfer& t = *transfer_;
  t.maxBytes = maxResponseBytes_;
  t.multi = curl_multi_init();
  t.easy = curl_easy_init();
  if (t.multi == nullptr || t.easy == nullptr) return fail("the network library could not start a transfer");

  // Every option matters for safety, so a refused one refuses the request.
  CURLcode set = CURLE_OK;
  // The first error is kept and later options are skipped. curl_easy_setopt is variadic, so each
  // value must already have the exact type libcurl expects, hence the 1L and the casts.
  auto option = [&](CURLoption which, auto value) {
    if (set == CURLE_OK) set = curl_easy_setopt(t.easy, which, value);
  };
  option(CURLOPT_URL, url_.c_str());
  option(CURLOPT_HTTPGET, 1L);
  option(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  option(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  option(CURLOPT_FOLLOWLOCATION, 1L);
  option(CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  option(CURLOPT_SSL_VERIFYPEER, 1L);
  option(CURLOPT_SSL_VERIFYHOST, 2L);
  option(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
  option(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
  // Stops a response whose announced size is too big; the write callback catches those that
  // announce none or grow when decoded.
  option(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));
  option(CURLOPT_ACCEPT_ENCODING, "");               // whatever libcurl can decode; the cap applies to the decoded body
  const std::string userAgent = CurrentUserAgent();  // curl copies it
  option(CURLOPT_USERAGENT, userAgent.c_str());
  option(CURLOPT_NOSIGNAL, 1L);      // timeouts must not use signals on a worker thread
  option(CURLOPT_FORBID_REUSE, 1L);  // one request per handle: close the connection when done
  option(CURLOPT_ERRORBUFFER, t.errorBuffer);
  option(
      CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* request = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        // Returning less than given makes libcurl abort the transfer.
        const std::size_t cap = request->transfer_->maxBytes;
        // Compares with the room left, so no sum can overflow. With a cap of 1000 and 900 bytes
        // held, 100 more fit and 200 are refused; the min keeps the subtraction from wrapping.
        if (bytes > cap - std::min(request->text_.size(), cap)) {
          request->transfer_->tooLarge = true;
          return 0;
        }
        request->text_.append(data, bytes);
        return bytes;
      });
  option(CURLOPT_WRITEDATA, this);
  option(
      CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* transfer = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) transfer->statusLine = std::string(Trim(line));
        return size * count;
      });
  option(CURLOPT_HEADERDATA, &t);
  // Without this libcurl does not call the progress callback, which feeds Progress() and notices a
  // cancel during the transfer.
  option(CURLOPT_NOPROGRESS, 0L);
  option(
      CURLOPT_XFERINFOFUNCTION,
      +[](void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) -> int {
        auto* request = static_cast<WebRequest*>(user);
        request->expected_.store(static_cast<int64_t>(downloadTotal));
        request->received_.store(static_cast<int64_t>(downloaded));
        // Nonzero ends the transfer with CURLE_ABORTED_BY_CALLBACK, which Run() reports as
        // cancelled.
        return request->cancel_.load() ? 1 : 0;
      });
  option(CURLOPT_XFERINFODATA, this);
  if (set != CURLE_OK) return fail(fmt::format("the request could not be set up: {}", curl_easy_strerror(set)));

  if (curl_multi_add_handle(t.multi, t.easy) != CURLM_OK) return fail("the network library refused the transfer");
  t.added = true;
  // Started last: from here the worker uses the handles and the result fields.
  worker_ = std::thread([this] { Run(); });
}

void WebRequest::Run() {
  Transfer& t = *transfer_;
  int running = 1;
  CURLMcode multiResult = CURLM_OK;
  while (!cancel_.load()) {
    multiResult = curl_multi_perform(t.multi, &running);
    if (multiResult != CURLM_OK || running == 0 || cancel_.load()) break;
    multiResult = curl_multi_poll(t.multi, nullptr, 0, kPollMilliseconds, nullptr);
    if (multiResult != CURLM_OK) break;
  }

  bool finished = false;
  CURLcode result = CURLE_OK;
  int queued = 0;
  // A transfer cut short by a cancel leaves no done message, so finished stays false.
  while (CURLMsg* message = curl_multi_info_read(t.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    finished = true;
    result = message->data.result;
  }

  auto fail = [this](std::string why) {
    networkError_ = true;
    error_ = std::move(why);
  };
  // Tested first, because a refusal by the write callback reaches libcurl as a general write
  // error. The partial body is dropped.
  if (t.tooLarge || (finished && result == CURLE_FILESIZE_EXCEEDED)) {
    fail(fmt::format("the response is larger than {} bytes", t.maxBytes));
    text_.clear();
    text_.shrink_to_fit();
  } else if (!finished && multiResult != CURLM_OK) {
    fail(curl_multi_strerror(multiResult));
  } else if (!finished || (cancel_.load() && result == CURLE_ABORTED_BY_CALLBACK)) {
    // A cancel that arrives after the transfer completed does not spoil its result.
    fail("the request was cancelled");
  } else if (result != CURLE_OK) {
    const std::string_view detail = Trim(t.errorBuffer);
    fail(detail.empty() ? curl_easy_strerror(result) : std::string(detail));
  } else {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    // An HTTP error is not a network error: the body stays readable, and error_ holds the status
    // line, or "HTTP 404" when there is none.
    if (responseCode_ >= 400) error_ = t.statusLine.empty() ? fmt::format("HTTP {}", responseCode_) : t.statusLine;
  }
  Finish();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
