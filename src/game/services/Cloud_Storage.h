// Folder services, above data: content refresh, sharing, reminders, the store page.
// Folders include only their own and lower ones: common -> data -> services ->
// rewards -> puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// The loading screen's content refresh. It makes sure the content file of
// the chosen language (and the English one every language falls back to)
// in the persistent folder is usable (the shipped copy on a first launch,
// and in place of a cached file that is not valid content, which is kept
// aside under a dated name; see data/ContentFiles), downloads the latest
// copy of the chosen language's file from the cloud storage bucket when the
// network is reachable and a bucket is set, and then opens the start menu.
// A download replaces the cached file only when the game can play it (the
// rules of data/ContentRules; what it plays despite is logged) and once the
// cached file is kept aside as the last good copy; whatever goes wrong (no
// network, no address, a failed or unplayable download) the start menu
// opens on the cached file.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/io/WebRequest.h"
#include "platform/cloud/CloudStorage.h"

namespace game {

class Cloud_Storage : public engine::Behaviour {
 public:
  // The configured refresh object of this run.
  inline static engine::Ref<Cloud_Storage> Instance;
  platform::CloudStorage* storage = nullptr;  // installed by the application, outlives scenes
  platform::CloudStorage::Reference storage_ref;
  // Set by the scene builder, before Awake.
  std::string bucketAddress;

  // Writes the whole text to the file, replacing it atomically.
  static void SaveDataToJson(const std::string& path, const std::string& saveData);
  // Starts the refresh and returns at once.
  void DownloadJsonFile();
  // GETs the address, waits for the answer and hands it to the callback.
  engine::Sequence JsonFileRequest(std::string url, std::function<void(engine::WebRequest&)> callback);

  // For the loading bar: 0 before the download, its share while it runs
  // (-1 while the size is unknown), 1 once it has been handled.
  float Progress() const;
  // Whether a download of the content is under way.
  bool Fetching() const { return download_ != nullptr; }

  // The cached content file of the chosen language.
  static std::string ContentPath();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The lookup's answer, which may come from another thread.
  struct UrlAnswer {
    std::mutex mutex;
    bool answered = false;
    platform::CloudStorage::DownloadUrlResult result;
  };

  void EnsureUsableContent();
  engine::Sequence Refresh();
  void HandleDownload(engine::WebRequest& request);

  const engine::WebRequest* download_ = nullptr;  // while JsonFileRequest runs
  bool handled_ = false;

  static bool RegisterRunReset();
  inline static const bool runResetRegistered_ = RegisterRunReset();
};

}  // namespace game
