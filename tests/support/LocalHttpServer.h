// A web server on 127.0.0.1 for download tests, on a free port the system
// picks. Routes:
//   /content        200 with Content(), its length known
//   /chunked        200 with Content(), sent in chunks (length unknown)
//   /missing        404 "not here"
//   /slow           answers only when the server stops
//   /malformed      200 "{not json"
//   /no-categories  200 content that parses but has no category
//   /empty          200 with an empty body
//   /big            200 with BigBytes() bytes, length known
//   /big-chunked    the same in chunks
//   /redirect       302 to /content (twice, through /redirect-2)
//   /redirect-loop  302 to itself
//   /redirect-file  302 to a file: address
//   /agent          200 with the User-Agent the request sent
// It stops when destroyed, or after a minute at the latest so a stuck test
// cannot keep it up.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
 public:
  static constexpr std::size_t kBigBytes = 64 * 1024;

  LocalHttpServer() {
    AddRoutes();
    server_.set_keep_alive_max_count(1);
    server_.set_read_timeout(std::chrono::seconds(5));
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind a port");
    listener_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only works on a running server; the port already queues clients.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the test server did not start");
      std::this_thread::yield();
    }
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!stopSignal_.wait_for(lock, std::chrono::minutes(1), [this] { return stopping_; })) {
        lock.unlock();
        server_.stop();
      }
    });
  }

  ~LocalHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stopSignal_.notify_all();  // releases /slow and the watchdog
    server_.stop();
    listener_.join();
    watchdog_.join();
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void SetContent(std::string content) {
    std::lock_guard lock(mutex_);
    content_ = std::move(content);
  }
  std::string Content() const {
    std::lock_guard lock(mutex_);
    return content_;
  }
  static std::string Big() { return std::string(kBigBytes, 'x'); }

  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  int TotalHits() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, count] : hits_) total += count;
    return total;
  }

 private:
  void Count(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    ++hits_[request.path];
  }

  // Sends `body` in pieces without a length.
  static void Chunked(httplib::Response& response, std::string body) {
    auto shared = std::make_shared<std::string>(std::move(body));
    response.set_chunked_content_provider("application/json", [shared](size_t offset, httplib::DataSink& sink) {
      if (offset < shared->size()) {
        sink.write(shared->data() + offset, std::min<size_t>(4096, shared->size() - offset));
      } else {
        sink.done();
      }
      return true;
    });
  }

  void AddRoutes() {
    auto route = [this](const char* path, std::function<void(httplib::Response&)> answer) {
      server_.Get(path, [this, answer](const httplib::Request& request, httplib::Response& response) {
        Count(request);
        answer(response);
      });
    };
    server_.Get("/agent", [this](const httplib::Request& request, httplib::Response& response) {
      Count(request);
      response.set_content(request.get_header_value("User-Agent"), "text/plain");
    });
    route("/content", [this](httplib::Response& r) { r.set_content(Content(), "application/json"); });
    route("/chunked", [this](httplib::Response& r) { Chunked(r, Content()); });
    route("/missing", [](httplib::Response& r) {
      r.status = 404;
      r.set_content("not here", "text/plain");
    });
    route("/slow", [this](httplib::Response& r) {
      std::unique_lock lock(mutex_);
      stopSignal_.wait_for(lock, std::chrono::minutes(1), [this] { return stopping_; });
      r.set_content("too late", "text/plain");
    });
    route("/malformed", [](httplib::Response& r) { r.set_content("{not json", "application/json"); });
    route("/no-categories", [](httplib::Response& r) {
      r.set_content(R"({"tasksData": [], "randomLetters": ["a"]})", "application/json");
    });
    route("/empty", [](httplib::Response& r) { r.set_content("", "application/json"); });
    route("/big", [](httplib::Response& r) { r.set_content(Big(), "text/plain"); });
    route("/big-chunked", [](httplib::Response& r) { Chunked(r, Big()); });
    route("/redirect", [](httplib::Response& r) { r.set_redirect("/redirect-2"); });
    route("/redirect-2", [](httplib::Response& r) { r.set_redirect("/content"); });
    route("/redirect-loop", [](httplib::Response& r) { r.set_redirect("/redirect-loop"); });
    route("/redirect-file", [](httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread listener_;
  std::thread watchdog_;
  mutable std::mutex mutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::string content_;
  std::map<std::string, int> hits_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening,
// so nobody else can take it while the test runs.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no free port to refuse connections on");
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
