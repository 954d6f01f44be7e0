/*
 * Checks how a bucket and an object name become a download address, and how lookups deliver their
 * answers. The table of address cases calls the static resolver directly, so it needs no client
 * and no callback. The client test runs two lookups and reads the answers only after the client
 * has been destroyed. The last two tests cover swapping the installed storage for a fake and the
 * order in which that fake hands out its results.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Services.h"
#include "platform/cloud/DesktopCloudStorage.h"
#include "platform/cloud/FakeCloudStorage.h"
#include "support/HostOnly.h"

namespace platform {
namespace {

struct AddressCase {
  std::string bucket;
  std::string object;
  std::string bucketHost;
  std::string url;  // empty: the lookup fails
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// AddressCase. It makes a failing row show its bucket and object instead of raw bytes.
void PrintTo(const AddressCase& row, std::ostream* out) { *out << '"' << row.bucket << "\" + \"" << row.object << '"'; }

class DesktopCloudStorageAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DesktopCloudStorageAddressTest, JoinsTheBucketAndTheEncodedObjectPath) {
  const AddressCase& row = GetParam();
  const StorageReference reference = StorageReference(row.bucket).Child(row.object);
  std::string error;
  const auto url = DesktopCloudStorage::ResolveDownloadUrl(reference, row.bucketHost, &error);
  if (row.url.empty()) {
    // The streamed value is evaluated only when the expectation fails, which is when url holds
    // something to dereference.
    EXPECT_FALSE(url) << *url;
    EXPECT_FALSE(error.empty());
  } else {
    // Fatal, because the next line dereferences url.
    ASSERT_TRUE(url) << error;
    EXPECT_EQ(*url, row.url);
  }
}

// An http or https bucket is kept as written, upper case included, while the object is
// percent-encoded as UTF-8 bytes with its slashes left alone: É becomes %C3%89 and a space %20. A
// path inside a gs: bucket is encoded too, so a%b turns into a%25b. The rows with an empty url
// must be refused: other schemes, a missing host, a query in the bucket, an empty object and steps
// up through "..".
INSTANTIATE_TEST_SUITE_P(
    Forms, DesktopCloudStorageAddressTest,
    ::testing::Values(
        AddressCase{"https://storage.example.net/quillmere-content", "Riddles.json", "",
                    "https://storage.example.net/quillmere-content/Riddles.json"},
        AddressCase{"https://storage.example.net/quillmere-content/", "Riddles.json", "",
                    "https://storage.example.net/quillmere-content/Riddles.json"},
        AddressCase{"http://127.0.0.1:8080", "Riddles.json", "", "http://127.0.0.1:8080/Riddles.json"},
        AddressCase{"HTTPS://Storage.Example.NET/c", "Riddles.json", "", "HTTPS://Storage.Example.NET/c/Riddles.json"},
        AddressCase{"https://storage.example.net/c", "fr/Énigmes v2.json", "",
                    "https://storage.example.net/c/fr/%C3%89nigmes%20v2.json"},
        AddressCase{"https://storage.example.net/c", "a?b#c%d&e+f", "",
                    "https://storage.example.net/c/a%3Fb%23c%25d%26e%2Bf"},
        AddressCase{"gs://quillmere-content", "Riddles.json", "", "https://quillmere-content/Riddles.json"},
        AddressCase{"gs://quillmere-content/published", "Riddles.json", "storage.example.net",
                    "https://storage.example.net/quillmere-content/published/Riddles.json"},
        AddressCase{"gs://content.example.net/a%b", "Riddles.json", "",
                    "https://content.example.net/a%25b/Riddles.json"},
        AddressCase{"gs://content.example.net/a b", "Riddles.json", "", ""}, AddressCase{"", "Riddles.json", "", ""},
        AddressCase{"storage.example.net/c", "Riddles.json", "", ""},
        AddressCase{"ftp://storage.example.net/c", "Riddles.json", "", ""},
        AddressCase{"file:///home/player", "Riddles.json", "", ""}, AddressCase{"https://", "Riddles.json", "", ""},
        AddressCase{"https:///c", "Riddles.json", "", ""},
        AddressCase{"https://storage.example.net/c?key=1", "Riddles.json", "", ""},
        AddressCase{"https://storage.example.net/c", "", "", ""},
        AddressCase{"https://storage.example.net/c", "../secrets", "", ""},
        AddressCase{"gs://", "Riddles.json", "", ""}, AddressCase{"gs://bad:name", "Riddles.json", "", ""},
        AddressCase{"gs://b/..", "Riddles.json", "", ""}));

TEST(StorageReferenceTest, ChildrenJoinObjectNames) {
  const StorageReference root("gs://b");
  EXPECT_EQ(root.Path(), "");
  EXPECT_EQ(root.Child("Riddles.json").Path(), "Riddles.json");
  // Leading, trailing and doubled slashes leave no empty segments behind, so "/a//b/" counts as
  // a/b before c.json is added.
  EXPECT_EQ(root.Child("/a//b/").Child("c.json").Path(), "a/b/c.json");
  EXPECT_EQ(root.Child("a").Child("c.json").Name(), "c.json");
  EXPECT_EQ(root.Child("a").Bucket(), "gs://b");
  EXPECT_EQ(root.Child(""), root);
}

TEST(DesktopCloudStorageTest, AnswersOnceFromAnotherThread) {
  SKIP_WITHOUT_HOST("threads");
  // These four are declared outside the client's block because the callbacks hold references to
  // them and may still run while the client is being destroyed.
  std::mutex mutex;
  std::condition_variable answered;
  std::vector<CloudStorage::DownloadUrlResult> results;
  std::vector<std::thread::id> threads;
  {
    DesktopCloudStorage storage;
    const auto good = storage.FromBucket("https://storage.example.net/c").Child("Riddles.json");
    const auto bad = storage.FromBucket("").Child("Riddles.json");
    for (const auto& reference : {good, bad}) {
      storage.GetDownloadUrl(reference, [&](CloudStorage::DownloadUrlResult result) {
        // The callbacks run off the test's thread, so both vectors are changed under the lock.
        std::lock_guard lock(mutex);
        results.push_back(std::move(result));
        threads.push_back(std::this_thread::get_id());
        answered.notify_all();
      });
    }
  }  // the client waits for its answers when it goes
  // Read without the lock: the client is gone by now, so no callback can still be writing.
  ASSERT_EQ(results.size(), 2u);
  for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
  // The two answers may arrive in either order, so they are told apart by their ok flag. If both
  // had succeeded or both had failed, one of the ok checks below would catch it.
  const auto& ok = results[0].ok ? results[0] : results[1];
  const auto& failed = results[0].ok ? results[1] : results[0];
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.url, "https://storage.example.net/c/Riddles.json");
  EXPECT_FALSE(ok.cancelled);
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.cancelled);
  EXPECT_EQ(failed.error, "no bucket address is set");
}

TEST(CloudStorageServicesTest, DesktopClientUntilOneIsInstalled) {
  CloudStorage& desktop = Services::GetCloudStorage();
  EXPECT_NE(dynamic_cast<DesktopCloudStorage*>(&desktop), nullptr);
  FakeCloudStorage fake;
  Services::SetCloudStorage(&fake);
  EXPECT_EQ(&Services::GetCloudStorage(), &fake);
  // The fake is a local variable, so it has to be uninstalled before the test returns. Installing
  // null brings back the same desktop client as before, which the address comparison proves.
  Services::SetCloudStorage(nullptr);
  EXPECT_EQ(&Services::GetCloudStorage(), &desktop);
}

TEST(FakeCloudStorageTest, PlaysTheScriptThenTheStandingResult) {
  SKIP_WITHOUT_HOST("threads");
  FakeCloudStorage fake;
  fake.script = {FakeCloudStorage::Url("http://a"), FakeCloudStorage::Cancelled()};
  fake.result = FakeCloudStorage::Failure("gone");
  std::vector<CloudStorage::DownloadUrlResult> results;
  // Two scripted answers and three lookups: the first two use up the script and the third falls
  // back to the standing failure. The results are read without waiting, so all three must be in
  // when the loop ends.
  for (int i = 0; i < 3; ++i)
    fake.GetDownloadUrl(StorageReference("b").Child("o"),
                        [&](CloudStorage::DownloadUrlResult result) { results.push_back(std::move(result)); });
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[0].url, "http://a");
  EXPECT_TRUE(results[1].cancelled);
  EXPECT_EQ(results[2].error, "gone");
  EXPECT_EQ(fake.lookups.size(), 3u);
  EXPECT_EQ(fake.answerThreads.size(), 3u);
}

}  // namespace
}  // namespace platform
