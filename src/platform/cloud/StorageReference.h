// Names one object (or folder) in a cloud storage bucket: the bucket's
// address and a path of object names below it, "" for the bucket itself.
// Making one costs nothing and checks nothing; only the storage client
// finds out whether the object is there.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

class StorageReference {
 public:
  StorageReference() = default;
  explicit StorageReference(std::string bucket, std::string path = "")
      : bucket_(std::move(bucket)), path_(std::move(path)) {}

  const std::string& Bucket() const { return bucket_; }
  const std::string& Path() const { return path_; }
  // The last object name of the path.
  std::string_view Name() const {
    const size_t slash = path_.rfind('/');
    return slash == std::string::npos ? std::string_view(path_) : std::string_view(path_).substr(slash + 1);
  }

  // A reference below this one. "/" separates object names; empty names
  // (leading, trailing or doubled slashes) are dropped.
  StorageReference Child(std::string_view name) const {
    std::string path = path_;
    while (!name.empty()) {
      const size_t slash = name.find('/');
      const std::string_view segment = name.substr(0, slash);
      if (!segment.empty()) {
        if (!path.empty()) path += '/';
        path += segment;
      }
      if (slash == std::string_view::npos) break;
      name.remove_prefix(slash + 1);
    }
    return StorageReference(bucket_, std::move(path));
  }

  bool operator==(const StorageReference&) const = default;

 private:
  std::string bucket_;
  std::string path_;
};

}  // namespace platform
