/*
 * Checks how a web request turns answers, timeouts, size limits, redirects and bad addresses into
 * its final state, using a local test server. Table rows share one test body that creates,
 * configures, sends and waits before it reads a result, while single tests look at the states
 * before and between those calls. The later tests check which source the reachability answer comes
 * from and which addresses are handed to the URL opener. The provider, the override, the opener
 * and the user agent are process-wide settings, so the tests that set them also reset them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/OpenUrl.h"
#include "engine/io/Reachability.h"
#include "engine/io/WebRequest.h"
#include "support/LocalHttpServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kGenerous = 20s;  // only reached when something is broken

// One row of the table, filled by position, so a new or moved field shifts the values in the rows
// below. A row expects at most one of the two error flags: an HTTP error still has a code and a
// body, a network error has neither.
struct RequestCase {
  std::string name;
  std::string path;  // on the local server, or a whole address when it has "://"
  std::chrono::milliseconds timeout = WebRequest::kDefaultTimeout;
  std::size_t maxBytes = WebRequest::kDefaultMaxResponseBytes;
  bool networkError = false;
  bool httpError = false;
  long code = 200;
  std::optional<std::string> text;  // nullopt: the server's content
  std::string error;                // exact, or the start of it when it ends in "*"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const RequestCase& row, std::ostream* out) { *out << row.name; }

const std::vector<RequestCase>& RequestCases() {
  // Two rows fetch the same "/big" body: a cap of 1000 fails it, a cap of exactly kBigBytes lets
  // it through, so the limit is inclusive. The chunked variant has to fail with the same words as
  // the plain one.
  static const std::vector<RequestCase> cases = {
      {"ok", "/content", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, false, false, 200,
       std::nullopt, ""},
      {"chunked", "/chunked", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, false, false, 200,
       std::nullopt, ""},
      {"not_found", "/missing", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, false, true, 404,
       "not here", "HTTP/1.1 404 Not Found"},
      {"malformed_body_is_still_a_success", "/malformed", WebRequest::kDefaultTimeout,
       WebRequest::kDefaultMaxResponseBytes, false, false, 200, "{not json", ""},
      {"empty_body", "/empty", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, false, false, 200, "",
       ""},
      {"slow_times_out", "/slow", 200ms, WebRequest::kDefaultMaxResponseBytes, true, false, 0, "",
       "Operation timed out*"},
      {"oversized", "/big", WebRequest::kDefaultTimeout, 1000, true, false, 0, "",
       "the response is larger than 1000 bytes"},
      {"oversized_chunked", "/big-chunked", WebRequest::kDefaultTimeout, 1000, true, false, 0, "",
       "the response is larger than 1000 bytes"},
      {"at_the_cap", "/big", WebRequest::kDefaultTimeout, testsupport::LocalHttpServer::kBigBytes, false, false, 200,
       testsupport::LocalHttpServer::Big(), ""},
      {"redirects_are_followed", "/redirect", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, false,
       false, 200, std::nullopt, ""},
      {"redirect_loop_stops", "/redirect-loop", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, true,
       false, 0, "", "Maximum (5) redirects followed"},
      {"redirect_to_a_file_is_refused", "/redirect-file", WebRequest::kDefaultTimeout,
       WebRequest::kDefaultMaxResponseBytes, true, false, 0, "", "*"},
      {"other_protocols_are_refused", "ftp://127.0.0.1/riddles", WebRequest::kDefaultTimeout,
       WebRequest::kDefaultMaxResponseBytes, true, false, 0, "", "Protocol \"ftp\" not supported*"},
      {"malformed_address", "http://", WebRequest::kDefaultTimeout, WebRequest::kDefaultMaxResponseBytes, true, false,
       0, "", "*"},
  };
  return cases;
}

class WebRequestCaseTest : public ::testing::TestWithParam<RequestCase> {
 protected:
  // GoogleTest builds a new fixture for each row, so no content or state is carried from one row
  // to the next.
  testsupport::LocalHttpServer server;
};

TEST_P(WebRequestCaseTest, ReportsTheOutcome) {
  const RequestCase& row = GetParam();
  // The non-ASCII letter makes the body comparison cover multi-byte text too.
  const std::string content = R"({"tasksData": [], "randomLetters": ["é"]})";
  server.SetContent(content);
  auto request = WebRequest::Get(row.path.find("://") != std::string::npos ? row.path : server.Url(row.path));
  request->SetTimeout(row.timeout);
  // Both limits are set before Send, so the request runs under them from its start.
  request->SetMaxResponseBytes(row.maxBytes);
  request->Send();
  // Stops the test here if the request never ends, since the checks below are about a finished
  // request.
  ASSERT_TRUE(request->Wait(kGenerous));

  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->IsNetworkError(), row.networkError) << request->Error();
  EXPECT_EQ(request->IsHttpError(), row.httpError);
  // On a network error the row's code is not compared. A missing text stands for the server's
  // content, whereas "" is a real expectation of an empty body, which is why the field is
  // optional.
  if (!row.networkError) {
    EXPECT_EQ(request->ResponseCode(), row.code);
    EXPECT_EQ(request->Text(), row.text.value_or(content));
  } else if (row.text) {
    EXPECT_EQ(request->Text(), *row.text);
  }
  // The empty check must come first, because back() on an empty string is undefined. "Operation
  // timed out*" compares only the part before the star. A lone "*" leaves an empty prefix that
  // matches anything, so there the check for a non-empty error does the work.
  if (!row.error.empty() && row.error.back() == '*') {
    EXPECT_TRUE(request->Error().starts_with(row.error.substr(0, row.error.size() - 1))) << request->Error();
    EXPECT_FALSE(request->Error().empty());
  } else {
    EXPECT_EQ(request->Error(), row.error);
  }
  // Progress ends at 1 for failed requests as well, so it tells that a request is over, not that
  // it went well.
  EXPECT_EQ(request->Progress(), 1.0f);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(LocalServer, WebRequestCaseTest, ::testing::ValuesIn(RequestCases()),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(WebRequestTest, RefusedConnectionIsANetworkError) {
  testsupport::RefusingPort closed;
  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(closed.Port()) + "/content");
  request->SetConnectTimeout(2s);
  request->Send();
  ASSERT_TRUE(request->Wait(kGenerous));
  // Without a connection there is no status to report, so this must not count as an HTTP error.
  // The message only has to be there; its wording is left open.
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequestTest, ReadsAsEmptyUntilDone) {
  // Locals are destroyed in reverse order, so the request goes first, while the server it is still
  // talking to exists.
  testsupport::LocalHttpServer server;
  auto request = WebRequest::Get(server.Url("/slow"));
  EXPECT_EQ(request->Url(), server.Url("/slow"));
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Progress(), 0.0f);
  EXPECT_FALSE(request->Wait(0ms));  // never sent, never done

  request->Send();
  request->Send();  // a second send changes nothing
  // These checks rely on "/slow" holding its answer back; with a quick path they would race
  // against completion. Progress goes from 0 before sending to -1 while the size is unknown.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Progress(), -1.0f);  // no answer yet, so no size
  EXPECT_FALSE(request->IsNetworkError());
  EXPECT_FALSE(request->IsHttpError());
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(request->Error(), "");
}

TEST(WebRequestTest, AbortEndsARunningRequestAsCancelled) {
  testsupport::LocalHttpServer server;
  auto request = WebRequest::Get(server.Url("/slow"));
  request->Send();
  request->Abort();
  // The wait is still needed after Abort, as the final state is read only once the request reports
  // that it is done. A cancelled request counts as a network error with its own fixed message.
  ASSERT_TRUE(request->Wait(kGenerous));
  EXPECT_TRUE(request->IsNetworkError());
  EXPECT_EQ(request->Error(), "the request was cancelled");
}

TEST(WebRequestTest, DestroyingARunningRequestCancelsItAtOnce) {
  testsupport::LocalHttpServer server;
  const auto began = std::chrono::steady_clock::now();
  {
    auto request = WebRequest::Get(server.Url("/slow"));
    request->Send();
    // Makes sure the request is still running when the scope ends; otherwise the timing below
    // would prove nothing about cancelling.
    ASSERT_FALSE(request->IsDone());
  }
  // The worker is woken, not left to its next poll or to the 30 s timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 900ms);
}

TEST(WebRequestTest, DefaultsAreTheSafeOnes) {
  EXPECT_EQ(WebRequest::kDefaultConnectTimeout, 10s);
  EXPECT_EQ(WebRequest::kDefaultTimeout, 30s);
  // 20 * 1024 * 1024 is 20,971,520 bytes.
  EXPECT_EQ(WebRequest::kDefaultMaxResponseBytes, 20u * 1024u * 1024u);
  EXPECT_EQ(WebRequest::kMaxRedirects, 5);
}

TEST(WebRequestTest, ManyRequestsAtOnceEachGetTheirAnswer) {
  testsupport::LocalHttpServer server;
  server.SetContent("riddles");
  std::vector<std::unique_ptr<WebRequest>> requests;
  // All eight are sent before the first wait, so they can overlap. Even indexes ask for "/content"
  // and odd ones for "/missing", four of each, and the alternating bodies would reveal answers
  // that got swapped.
  for (int i = 0; i < 8; ++i) {
    requests.push_back(WebRequest::Get(server.Url(i % 2 == 0 ? "/content" : "/missing")));
    requests.back()->Send();
  }
  for (size_t i = 0; i < requests.size(); ++i) {
    ASSERT_TRUE(requests[i]->Wait(kGenerous));
    EXPECT_EQ(requests[i]->Text(), i % 2 == 0 ? "riddles" : "not here");
  }
  EXPECT_EQ(server.Hits("/content"), 4);
  EXPECT_EQ(server.Hits("/missing"), 4);
}

// Reachability ------------------------------------------------------------

class ReachabilityTest : public ::testing::Test {
 protected:
  // Runs after a failed check too, so neither setting leaks into later tests.
  void TearDown() override {
    Reachability::SetOverride(std::nullopt);
    Reachability::SetProvider(nullptr);
  }
};

TEST_F(ReachabilityTest, DefaultsToTheLocalNetwork) {
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, AsksTheProviderAndTheOverrideWins) {
  Reachability::SetProvider([] { return NetworkReachability::ViaCarrierData; });
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ViaCarrierData);
  // The override hides the provider without replacing it: once the override is cleared, the
  // provider answers again with carrier data. Only when both are gone does the local network
  // default return.
  Reachability::SetOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
  Reachability::SetOverride(std::nullopt);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ViaCarrierData);
  Reachability::SetProvider(nullptr);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ViaLocalAreaNetwork);
}

// OpenUrl -----------------------------------------------------------------

struct UrlCase {
  std::string url;
  // The expected result of both OpenUrl and IsOpenableUrl, which have to agree.
  bool opened;
};

// The quotes keep the empty address visible in a failure message.
void PrintTo(const UrlCase& row, std::ostream* out) { *out << '"' << row.url << '"'; }

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  void SetUp() override {
    // The opener records the address instead of launching anything. It reports success each time,
    // so a false from OpenUrl has to come from its own check of the address.
    SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
  LogCapture log;
};

TEST_P(OpenUrlTest, OpensOnlyWebAndMailAddresses) {
  const UrlCase& row = GetParam();
  EXPECT_EQ(OpenUrl(row.url), row.opened);
  EXPECT_EQ(IsOpenableUrl(row.url), row.opened);
  if (row.opened) {
    // The address has to arrive once and unaltered, including the spaces, quotes and semicolon in
    // one of the rows.
    EXPECT_EQ(opened, std::vector<std::string>{row.url});
    EXPECT_TRUE(log.Lines().empty());
  } else {
    EXPECT_TRUE(opened.empty());
    // Guards the index below. A refused address is logged as a single line even when it contains a
    // line break itself.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrlTest,
                         ::testing::Values(UrlCase{"https://quillmere.example.net/privacy", true},
                                           UrlCase{"http://quillmere.example.net/?q=a b&c=\"d\";rm -rf", true},
                                           UrlCase{"HTTPS://QUILLMERE.EXAMPLE.NET", true},
                                           UrlCase{"mailto:feedback@quillmere.example.net?subject=Riddles", true},
                                           UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"--help", false}, UrlCase{"/usr/bin/xterm", false},
                                           UrlCase{"", false}, UrlCase{"https://", false}, UrlCase{"mailto:", false},
                                           UrlCase{"https://quillmere.example.net/\nsecond line", false},
                                           UrlCase{"ftp://quillmere.example.net", false}));

}  // namespace
TEST(WebRequestAgentTest, SendsTheUserAgentTheApplicationNames) {
  testsupport::LocalHttpServer server;
  // The name applies to requests in the whole process, so the old one is kept and put back once
  // this request is done.
  const std::string before = WebRequest::CurrentUserAgent();
  WebRequest::SetUserAgent("Riddler/2.5");
  auto request = WebRequest::Get(server.Url("/agent"));
  request->Send();
  ASSERT_TRUE(request->Wait(std::chrono::seconds(10)));
  WebRequest::SetUserAgent(before);
  EXPECT_EQ(request->Text(), "Riddler/2.5");
}

}  // namespace engine
