// The browser build's WebRequest: the browser's fetch, which answers on the
// main thread between frames. Redirects, certificates and decoding are the
// browser's; the scheme check, the timeout and the size cap are ours.
#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstring>
#include <string_view>
#include <utility>

#include "engine/io/WebRequest.h"

namespace engine {

// fetch is non-null only while a request is running; whoever closes it also clears it, so it is
// closed once.
struct WebRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::size_t maxBytes = 0;
};

namespace {

// Send() stores the request in userData, because callbacks without captures have no other way back
// to it.
WebRequest* Owner(emscripten_fetch_t* fetch) { return static_cast<WebRequest*>(fetch->userData); }

}  // namespace

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() { Abort(); }

void WebRequest::Abort() {
  // Does nothing before Send() or after completion, so a finished result is not overwritten by a
  // cancel.
  if (!transfer_ || transfer_->fetch == nullptr || IsDone()) return;
  // Closing a running fetch cancels it; its callbacks do not come any more.
  emscripten_fetch_close(transfer_->fetch);
  transfer_->fetch = nullptr;
  networkError_ = true;
  error_ = "the request was cancelled";
  Finish();
}

// Completion arrives on this same thread, so blocking here would hold back the very callback being
// waited for.
bool WebRequest::Wait(std::chrono::milliseconds) const { return IsDone(); }

void WebRequest::Send() {
  if (sent_.exchange(true)) return;
  const std::string_view url(url_);
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    networkError_ = true;
    error_ = "only http and https addresses are fetched";
    Finish();
    return;
  }
  transfer_ = std::make_unique<Transfer>();
  transfer_->maxBytes = maxResponseBytes_;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // Makes the whole body available in fetch->data when Completed() runs.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeout_.count());
  attr.userData = this;
  attr.onsuccess = [](emscripten_fetch_t* fetch) { Owner(fetch)->Completed(fetch); };
  attr.onerror = [](emscripten_fetch_t* fetch) { Owner(fetch)->Completed(fetch); };
  attr.onprogress = [](emscripten_fetch_t* fetch) {
    WebRequest* request = Owner(fetch);
    // The total is 0 when the server gives no length, which Progress() reports as -1.
    request->expected_.store(static_cast<int64_t>(fetch->totalBytes));
    request->received_.store(static_cast<int64_t>(fetch->dataOffset + fetch->numBytes));
  };
  transfer_->fetch = emscripten_fetch(&attr, url_.c_str());
}

// Serves success and error alike, since a 404 arrives through onerror although it is a full
// response. The status decides which it is.
void WebRequest::Completed(emscripten_fetch_t* fetch) {
  transfer_->fetch = nullptr;
  responseCode_ = fetch->status;
  // Status 0 means no HTTP response came back.
  if (fetch->status == 0) {
    networkError_ = true;
    error_ = "the request failed or timed out";
  } else if (static_cast<std::size_t>(fetch->numBytes) > transfer_->maxBytes) {
    networkError_ = true;
    error_ = fmt::format("the response is larger than {} bytes", transfer_->maxBytes);
  } else {
    // Copied because closing the fetch frees its data. An error response keeps its body too.
    text_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    if (responseCode_ >= 400) error_ = fmt::format("HTTP {} {}", responseCode_, fetch->statusText);
  }
  // Comes after the last read of fetch, and before Finish() announces the results.
  emscripten_fetch_close(fetch);
  Finish();
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
