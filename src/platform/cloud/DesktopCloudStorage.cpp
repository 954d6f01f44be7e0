/*
 * Turns a storage reference into a web address and hands it to the caller's callback. Outside the
 * browser build, GetDownloadUrl starts a thread for each request; it runs Lookup, which wraps
 * ResolveDownloadUrl, on its own copies of the reference, callback and host. No network is used,
 * so a good answer does not say whether the object exists. The list of threads is shared state
 * under the mutex: a new request clears out the finished ones and the destructor joins the rest.
 */
#include "platform/cloud/DesktopCloudStorage.h"

#include <string_view>
#include <utility>

#include "engine/core/Utf8.h"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return engine::Utf8::StartsWithAsciiNoCase(text, prefix);
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Appends "/<name>" for every object name of `path`, each percent-encoded.
bool AppendEncoded(std::string& url, std::string_view path, std::string* error) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Takes one name per round, up to the next slash. With no slash left, substr takes the rest and
  // the loop ends at the break below. Empty names add nothing, so "a//b c" becomes "/a/b%20c".
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Web clients resolve these as steps within the path, which would lead away from the named
    // folder. url may already hold earlier names at this point, so callers discard it on failure.
    if (name == "." || name == "..") {
      if (error != nullptr) *error = "object names \".\" and \"..\" are not allowed";
      return false;
    }
    if (!name.empty()) {
      url += '/';
      for (const unsigned char c : name) {
        if (IsUnreserved(c)) {
          url += static_cast<char>(c);
        } else {
          // The digits are the byte's high and low half: a space, 0x20, gives "%20". c is
          // unsigned, so bytes from 0x80 up still index the table correctly.
          url += '%';
          url += kHex[c >> 4];
          url += kHex[c & 0x0F];
        }
      }
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return true;
}

bool IsBucketName(std::string_view name) {
  if (name.empty()) return false;
  for (const unsigned char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_'))
      return false;
  return true;
}

}  // namespace

DesktopCloudStorage::DesktopCloudStorage(std::string bucketHost) : bucketHost_(std::move(bucketHost)) {}

DesktopCloudStorage::~DesktopCloudStorage() {
  std::lock_guard lock(mutex_);
  // Destroying a thread that is still joinable would end the program, so each one is waited for,
  // its callback included.
  for (Answer& answer : answers_)
    if (answer.thread.joinable()) answer.thread.join();
}

std::optional<std::string> DesktopCloudStorage::ResolveDownloadUrl(const Reference& reference,
                                                                   const std::string& bucketHost, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  // Trailing slashes go because AppendEncoded puts one before each name.
  std::string_view bucket = reference.Bucket();
  while (!bucket.empty() && bucket.back() == '/') bucket.remove_suffix(1);
  if (bucket.empty()) return fail("no bucket address is set");
  for (const unsigned char c : bucket)
    if (c <= 0x20 || c == 0x7F || c == '?' || c == '#')
      return fail("the bucket address \"" + std::string(bucket) + "\" is not usable");
  if (reference.Path().empty()) return fail("the reference names no object");

  std::string url;
  if (StartsWithNoCase(bucket, "http://") || StartsWithNoCase(bucket, "https://")) {
    const size_t hostStart = bucket.find("://") + 3;
    if (hostStart >= bucket.size() || bucket[hostStart] == '/') return fail("the bucket address has no host");
    url = std::string(bucket);
  } else if (StartsWithNoCase(bucket, "gs://")) {
    const std::string_view rest = bucket.substr(5);
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    if (!IsBucketName(name)) return fail("the bucket name \"" + std::string(name) + "\" is not usable");
    url = bucketHost.empty() ? "https://" + std::string(name) : "https://" + bucketHost + "/" + std::string(name);
    if (slash != std::string_view::npos && !AppendEncoded(url, rest.substr(slash + 1), error)) return std::nullopt;
  } else {
    return fail("unsupported bucket address \"" + std::string(bucket) + "\"");
  }
  if (!AppendEncoded(url, reference.Path(), error)) return std::nullopt;
  return url;
}

DesktopCloudStorage::DownloadUrlResult DesktopCloudStorage::Lookup(const Reference& reference,
                                                                   const std::string& bucketHost) {
  DownloadUrlResult result;
  if (std::optional<std::string> url = ResolveDownloadUrl(reference, bucketHost, &result.error)) {
    result.ok = true;
    result.url = std::move(*url);
    result.error.clear();
  }
  return result;
}

void DesktopCloudStorage::GetDownloadUrl(const Reference& reference, DownloadUrlCallback callback) {
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: the address is worked out at once.
  if (callback) callback(Lookup(reference, bucketHost_));
  return;
#endif
  std::lock_guard lock(mutex_);
  // Answers already given leave their threads to be collected here.
  std::erase_if(answers_, [](Answer& answer) {
    // The flag is set after the callback has returned, so the join only waits for the thread to
    // wind up.
    if (!answer.finished->load()) return false;
    answer.thread.join();
    return true;
  });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The thread works on copies, since the caller's reference may be gone by the time it runs.
  std::thread thread([reference, callback = std::move(callback), bucketHost = bucketHost_, finished] {
    if (callback) callback(Lookup(reference, bucketHost));
    finished->store(true);
  });
  answers_.push_back({std::move(thread), std::move(finished)});
}

}  // namespace platform
