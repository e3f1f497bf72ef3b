// Where an output goes, with the user's file kept whole: a symlink is followed to its target; a
// regular file (or a new one) is written beside the target under a temporary name, given the
// replaced file's mode and owner, flushed to the disk and renamed over it once complete; a FIFO,
// device or other non-regular file is written directly; a directory is refused.
//
// A file that has other hard links, or whose folder takes no new file, keeps its inode: the
// complete temporary (in the folder of $TMPDIR when the target's takes none) is copied into it
// under an exclusive lock, with its space reserved before any of it is overwritten and the
// terminating signals held until the copy is done. A failed or interrupted run leaves the target
// as it was.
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
  // The open descriptor, the object's to close.
  int descriptor() const { return descriptor_; }
  // Flushes and closes the descriptor and puts the file in place.
  void commit();

 private:
  // Creates the temporary in `folder`; false (errno set) when the folder takes no new file.
  bool openTemporary(const std::string& folder);
  void renameOverTarget();
  void copyIntoTarget();

  std::string path_;
  std::string target_;  // the path with every symlink followed
  std::string temporary_;
  bool direct_ = false;
  bool inPlace_ = false;  // copied into the target, which keeps its inode
  int descriptor_ = -1;
  bool committed_ = false;
};
