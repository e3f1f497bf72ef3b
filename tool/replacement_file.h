// An output written beside its target under a temporary name and renamed over it once complete,
// so that a failed or interrupted run leaves no partial file.
#pragma once

#include <string>

class ReplacementFile {
 public:
  // Creates the temporary file; throws ToolError when the target's folder takes no new file.
  explicit ReplacementFile(const std::string& target);
  ~ReplacementFile();  // removes the temporary file unless committed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  const std::string& target() const { return target_; }
  // The open descriptor; after release() its closing is the caller's.
  int descriptor() const { return descriptor_; }
  int release();
  // Closes the descriptor if still held and renames the file to the target.
  void commit();

 private:
  std::string target_;
  std::string temporary_;
  int descriptor_ = -1;
  bool committed_ = false;
};
