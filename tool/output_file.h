// Where an output goes, with the user's file kept whole: a symlink is followed to its target; a
// regular file (or a new one) is written beside the target under a temporary name, given the
// replaced file's mode and owner and renamed over it once complete, or copied into it in place
// when it has other hard links; a FIFO, device or other non-regular file is written directly; a
// directory is refused. A failed or interrupted run leaves the target as it was.
#pragma once

#include <string>

class OutputFile {
 public:
  // Opens the temporary or the target; throws ToolError when that is not possible.
  explicit OutputFile(const std::string& path);
  ~OutputFile();  // removes the temporary unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }  // as the user gave it
  // Written in place: no temporary, and possibly not seekable (a FIFO).
  bool direct() const { return direct_; }
  bool seekable() const;
  // The open descriptor; after release() its closing is the caller's.
  int descriptor() const { return descriptor_; }
  int release();
  // Closes the descriptor if still held and puts the file in place.
  void commit();

 private:
  void openTemporary();
  void copyIntoTarget();

  std::string path_;
  std::string target_;  // the path with every symlink followed
  std::string temporary_;
  bool direct_ = false;
  bool existed_ = false;
  bool linked_ = false;  // the target has other hard links
  int descriptor_ = -1;
  bool committed_ = false;
};
