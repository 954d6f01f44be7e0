#include "game/services/Cloud_Storage.h"

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Reachability.h"
#include "engine/io/Resources.h"
#include "game/common/SceneNames.h"
#include "game/data/ContentFiles.h"
#include "game/data/ContentReader.h"
#include "game/data/ContentRules.h"
#include "platform/Services.h"

namespace game {
namespace {

// Content files run to megabytes: the log gets their beginning and size.
constexpr std::size_t kLoggedCharacters = 200;

std::string Preview(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cut only in front of a lead byte so no character is split.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > kLoggedCharacters)
      return fmt::format("{}… ({} bytes)", std::string_view(text).substr(0, i), text.size());
  }
  return text;
}

// Findings that do not stop play are logged, this many one by one.
constexpr std::size_t kLoggedFindings = 10;

// Why a download cannot be played (the first reason, and how many more),
// or empty when it can; what it plays with despite is logged as warnings.
std::string Refusal(const std::string& language, const std::string& text) {
  ContentReader::Result read = ContentReader::Read(text);
  if (!read.data) return read.error;
  const std::string file = "The downloaded " + content::FileName(language);
  std::vector<std::string> warnings = std::move(read.warnings);
  std::string first;
  std::size_t blocking = 0;
  for (const content::RuleFinding& finding : content::Judge(*read.data, {language, content::BoardTiles()})) {
    if (!finding.blocks) {
      warnings.push_back(content::Describe(finding));
    } else if (blocking++ == 0) {
      first = content::Describe(finding);
    }
  }
  if (blocking > 0) return blocking == 1 ? first : fmt::format("{} (and {} more)", first, blocking - 1);
  for (std::size_t i = 0; i < warnings.size() && i < kLoggedFindings; ++i)
    engine::Log::Warning(file + ": " + warnings[i]);
  if (warnings.size() > kLoggedFindings)
    engine::Log::Warning(fmt::format("{}: {} more findings", file, warnings.size() - kLoggedFindings));
  return {};
}

}  // namespace

bool Cloud_Storage::RegisterRunReset() {
  return engine::RunState::OnNewRun([] { Instance.Reset(); });
}

std::string Cloud_Storage::ContentPath() { return content::Path(content::ChosenLanguage()); }

void Cloud_Storage::SaveDataToJson(const std::string& path, const std::string& saveData) {
  std::string error;
  if (!engine::FileSystem::WriteAllText(path, saveData, &error))
    engine::Log::Error("Could not write " + path + ": " + error);
}

void Cloud_Storage::Awake() {
  if (Instance) return;
  Instance = this;
  storage = &platform::Services::GetCloudStorage();
  storage_ref = storage->FromBucket(bucketAddress).Child(content::FileName(content::ChosenLanguage()));
}

void Cloud_Storage::Start() {
  EnsureUsableContent();
  DownloadJsonFile();
}

void Cloud_Storage::EnsureUsableContent() {
  const std::string chosen = content::ChosenLanguage();
  content::EnsureUsable(chosen);
  if (chosen != content::kFallbackLanguage) content::EnsureUsable(content::kFallbackLanguage);
}

void Cloud_Storage::DownloadJsonFile() { Keep(StartSequence(Refresh())); }

engine::Sequence Cloud_Storage::Refresh() {
  // Without a bucket there is nothing to ask for: no lookup, nothing logged.
  const bool noBucket = bucketAddress.find_first_not_of(" \t\r\n") == std::string::npos;
  if (noBucket || engine::Reachability::Current() == engine::NetworkReachability::NotReachable) {
    engine::SceneManager::LoadScene(kStartMenuScene);
    co_return;
  }

  // The answer may come on the client's thread, even after this object is
  // gone: it only lands in shared state, the main thread acts on it.
  auto answer = std::make_shared<UrlAnswer>();
  auto answered = [answer] {
    std::lock_guard lock(answer->mutex);
    return answer->answered;
  };
  if (storage != nullptr) {
    storage->GetDownloadUrl(storage_ref, [answer](platform::CloudStorage::DownloadUrlResult result) {
      std::lock_guard lock(answer->mutex);
      answer->result = std::move(result);
      answer->answered = true;
    });
  } else {
    // A second refresh object is never configured: it has nowhere to ask.
    answer->answered = true;
  }
  // Awaiters are named: g++ 12 destroys a temporary awaiter twice.
  engine::WaitUntil untilAnswered{answered};
  if (!answered()) co_await untilAnswered;

  platform::CloudStorage::DownloadUrlResult result;
  {
    std::lock_guard lock(answer->mutex);
    result = std::move(answer->result);
  }
  std::string address;
  if (!result.ok || result.cancelled) {
    engine::Log::Error("Error Downloading URL");
  } else {
    engine::Log::Info("Download URL: " + result.url);
    address = std::move(result.url);
  }
  if (address.empty()) {
    engine::SceneManager::LoadScene(kStartMenuScene);
    co_return;
  }
  Keep(StartSequence(
      JsonFileRequest(std::move(address), [this](engine::WebRequest& request) { HandleDownload(request); })));
}

engine::Sequence Cloud_Storage::JsonFileRequest(std::string url, std::function<void(engine::WebRequest&)> callback) {
  // Destroying the frame (this object gone or deactivated) cancels the transfer.
  std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
  struct ForgetDownload {
    const engine::WebRequest*& slot;
    ~ForgetDownload() { slot = nullptr; }
  } forget{download_};
  download_ = request.get();
  request->Send();
  engine::WaitUntil untilDone{[&request] { return request->IsDone(); }};
  co_await untilDone;
  if (callback) callback(*request);
}

void Cloud_Storage::HandleDownload(engine::WebRequest& request) {
  handled_ = true;
  if (request.IsNetworkError() || request.IsHttpError()) {
    engine::Log::Error(request.Error() + ": " + Preview(request.Text()));
  } else {
    const std::string& text = request.Text();
    engine::Log::Info("this is the json text " + Preview(text));
    // A broken upload must not cost the player the puzzles they have.
    const std::string language = content::ChosenLanguage();
    const std::string refusal = Refusal(language, text);
    if (refusal.empty()) {
      content::ReplaceWithDownload(language, text);
    } else {
      engine::Log::Error(std::string("The downloaded content was not used and the cached ") +
                         content::FileName(language) + " was kept: " + refusal);
    }
  }
  engine::SceneManager::LoadScene(kStartMenuScene);
}

float Cloud_Storage::Progress() const {
  if (handled_) return 1.0f;
  if (download_ != nullptr) return download_->Progress();
  return 0.0f;
}

}  // namespace game
