// Where an output goes, with the user's file kept whole: a symlink is followed to its target (a
// link of /proc, such as /dev/stdout's, designates the open file it stands for, which is written
// directly); a regular file (or a new one) is written beside the target under a temporary name,
// given the replaced file's mode, owner, access ACL and user.* extended attributes, flushed to the
// disk and renamed over it once complete; a FIFO, device or other non-regular file is written
// directly; a directory is refused. Names are taken relative to the folder's descriptor, so that
// a path that only just fits PATH_MAX keeps working with a longer temporary name.
//
// A file that has other hard links, whose folder takes no new file, whose attributes cannot be
// copied, or that cannot be renamed over (a mount point, another user's file in a sticky folder),
// keeps its inode: the complete temporary (in $TMPDIR, or /tmp, when the target's folder takes
// none) is copied into it under an exclusive lock, with its space reserved before any of it is
// overwritten and the terminating signals held until the copy is done. A failed or interrupted
// run leaves the target as it was.
#pragma once

#include <sys/stat.h>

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
  // The message (after "quorvanel: ") for a failed write to the descriptor: it names the
  // temporary folder when the new content is kept there rather than beside the target.
  std::string cannotWrite(const std::string& why) const;
  // Flushes and closes the descriptor and puts the file in place.
  void commit();

 private:
  // Creates the temporary in the folder open as `folder`, with `mode` less what the umask or the
  // folder's default ACL takes away; false (errno set) when the folder takes no new file.
  bool openTemporary(int folder, mode_t mode);
  // Opens a temporary in $TMPDIR (or /tmp) for a copy in place; throws when none can be made.
  void openTemporaryElsewhere();
  // Gives the temporary the replaced file's access ACL (or none) and user.* attributes; false
  // when one of them cannot be read or set.
  bool keepAttributes();
  // Both given the complete content, open for reading.
  void renameOverTarget(int content);
  void copyIntoTarget(int content);

  std::string path_;
  std::string target_;        // the path with every symlink followed
  std::string name_;          // the target's name in its folder
  int folder_ = -1;           // the target's folder (O_PATH)
  std::string temporary_;     // the temporary's name in its folder
  int temporaryFolder_ = -1;  // folder_, or $TMPDIR's
  std::string elsewhere_;     // the temporary folder's path when it is not the target's
  bool direct_ = false;
  bool inPlace_ = false;  // copied into the target, which keeps its inode
  int descriptor_ = -1;
  bool committed_ = false;
};
