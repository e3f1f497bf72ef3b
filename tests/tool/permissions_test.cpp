// What a render keeps of the permissions of the file it writes, with the tool run as a command
// (as root, and as nobody where a permission check must fail): a replaced file keeps its access
// ACL and its user.* attributes, as cp --preserve=mode,xattr does, and never gains a folder's
// default ACL; a new file gets what touch would give it; a file that may be written but not
// replaced is rewritten in place; the rewrite in place keeps its new content in $TMPDIR, or in
// /tmp, and names that folder when it fails there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/sound_reading.h"
#include "tests/tool/test_conditions.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string acl(const fs::path& path) {
  return commandOutput("getfacl --omit-header " + shellWord(path.string()) + " 2>&1");
}

std::string userAttributes(const fs::path& path) {
  return commandOutput("getfattr --absolute-names -d -m '^user\\.' " + shellWord(path.string()) +
                       " 2>&1");
}

void run(const std::string& command) {
  ASSERT_EQ(commandOutput(command + " 2>&1"), "") << command;
}

TEST(Permissions, AReplacedFileKeepsItsAccessAclAndUserAttributesAndNothingElse) {
  if (!isRoot()) {
    GTEST_SKIP() << "setting another owner's ACL entries and a security attribute needs root";
  }
  struct Row {
    const char* name;
    const char* setUp;  // run in the work folder, with old.wav rendered in d/
  };
  const Row rows[] = {
      // The mask (rw-) is what the mode's group bits show: copying the mode alone would give the
      // owning group write.
      {"an ACL and user attributes",
       "chmod 0640 d/old.wav && setfacl -m u:nobody:rw- d/old.wav && "
       "setfattr -n user.take -v 3 d/old.wav && setfattr -n user.empty d/old.wav"},
      // The temporary inherits the folder's default ACL; the replaced file had none.
      {"no ACL, in a folder with a default ACL",
       "chmod 0644 d/old.wav && setfacl -d -m u:nobody:rwx d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    fs::create_directory(scratch.file("d"));
    ASSERT_EQ(scratch.run("render --samples 100 d/old.wav").status, 0);
    const std::string in = "cd " + shellWord(scratch.work().string()) + " && ";
    run(in + row.setUp);
    // A label the system gives (an LSM's), never copied; where the kernel takes one.
    const bool labelled =
        commandOutput("setfattr -n security.quorvanel -v label " +
                      shellWord(scratch.file("d/old.wav").string()) + " 2>&1") == "";
    const std::string aclBefore = acl(scratch.file("d/old.wav"));
    const std::string attributesBefore = userAttributes(scratch.file("d/old.wav"));
    const ino_t inode = inodeOf(scratch.file("d/old.wav"));
    const ToolRun render = scratch.run("render --samples 300 d/old.wav");
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_NE(inodeOf(scratch.file("d/old.wav")), inode) << "not replaced by a rename";
    EXPECT_EQ(readSound(scratch.file("d/old.wav")).values.size(), 300u);
    EXPECT_EQ(acl(scratch.file("d/old.wav")), aclBefore);
    EXPECT_EQ(userAttributes(scratch.file("d/old.wav")), attributesBefore);
    if (labelled) {
      EXPECT_EQ(commandOutput("getfattr -n security.quorvanel " +
                              shellWord(scratch.file("d/old.wav").string()) + " 2>/dev/null")
                    .rfind("failed", 0),
                0u);
    }
  }
}

// touch, run beside the tool under the same umask, is the oracle: a default ACL of the folder
// replaces the umask, and its mask is not narrowed.
TEST(Permissions, ANewFileGetsTheModeOrAclThatTouchGives) {
  struct Row {
    const char* name;
    const char* umask;
    const char* folderAcl;  // setfacl arguments for the folder, or nothing
  };
  const Row rows[] = {
      {"a default ACL", "022", "-d -m u:nobody:rwx,g::rwx"},
      {"a default ACL with a narrow mask", "077", "-d -m u:nobody:rw-,m::r--"},
      {"no ACL", "027", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    fs::create_directory(scratch.file("d"));
    if (*row.folderAcl != '\0') {
      run(std::string("setfacl ") + row.folderAcl + " " + shellWord(scratch.file("d").string()));
    }
    const std::string script = std::string("umask ") + row.umask + " && touch d/touched && " +
                               shellWord(QUORVANEL_TOOL_PATH) +
                               " render --samples 100 d/new.wav && " +
                               shellWord(QUORVANEL_TOOL_PATH) + " plot d/new.png";
    const ToolRun render = scratch.runProgram("bash", "-c " + shellWord(script));
    EXPECT_EQ(render.status, 0) << render.err;
    const std::string touched = acl(scratch.file("d/touched"));
    EXPECT_EQ(acl(scratch.file("d/new.wav")), touched);
    EXPECT_EQ(acl(scratch.file("d/new.png")), touched);
  }
}

// Files that nobody may write but not replace by a rename: one whose user attribute cannot be
// read to copy it (write-only), another user's world-writable file in a sticky folder. Each is
// rewritten in place, keeping its inode, owner, mode and attributes.
TEST(Permissions, AWritableFileThatCannotBeReplacedIsRewrittenInPlace) {
  if (!isRoot()) {
    GTEST_SKIP() << "running the tool as another user (nobody) needs root";
  }
  struct Row {
    const char* name;
    uid_t owner;
    unsigned folderMode;
    unsigned fileMode;
  };
  const Row rows[] = {
      {"a write-only file with a user attribute", AsNobody::ID, 0755, 0200},
      {"another user's file in a sticky folder", 0, 01777, 0666},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    const AsNobody nobody(scratch);
    const fs::path folder = scratch.file("d");
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), row.owner, row.owner), 0);
    fs::permissions(folder, fs::perms(row.folderMode));
    const fs::path file = folder / "x.wav";
    std::ofstream(file) << "the old file";
    ASSERT_EQ(chown(file.c_str(), row.owner, row.owner), 0);
    fs::permissions(file, fs::perms(row.fileMode));
    run("setfattr -n user.take -v 3 " + shellWord(file.string()));
    const ino_t inode = inodeOf(file);
    const ToolRun render = nobody.run("render --samples 300 d/x.wav");
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(render.err, "");
    EXPECT_EQ(readSound(file).values.size(), 300u);
    EXPECT_EQ(inodeOf(file), inode);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, row.owner);
    EXPECT_EQ(status.st_mode & 07777, row.fileMode);
    EXPECT_EQ(commandOutput("getfattr --absolute-names --only-values -n user.take " +
                            shellWord(file.string())),
              "3");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  }
}

// A file that nobody may write in a folder where nobody may create one is rewritten in place,
// its new content kept meanwhile in $TMPDIR: or in /tmp, as the C library's temporary files
// are, when TMPDIR is empty or names no folder. A $TMPDIR that takes no file, or fills up, is
// named in the error, and the file is left as it was.
TEST(Permissions, TheRewriteInPlaceKeepsItsContentInTmpdirOrTmpAndNamesIt) {
  if (!isRoot()) {
    GTEST_SKIP() << "running the tool as another user (nobody) and mounting a tmpfs need root";
  }
  struct Row {
    const char* name;
    const char* tmpdir;  // relative to the scratch folder's root, or as it is when absolute
    int status;
    const char* error;  // after "quorvanel: locked/mine.wav: "; $TMPDIR stands for the folder
  };
  const Row rows[] = {
      {"empty", "", 0, ""},
      {"no such folder", "/nonexistent/quorvanel", 0, ""},
      {"a folder nobody may not write", "closed", 1,
       "cannot write the new content to $TMPDIR ($TMPDIR) for the rewrite in place: Permission "
       "denied\n"},
      {"a full disk", "full", 1,
       "cannot write the new content to $TMPDIR ($TMPDIR) for the rewrite in place: No space left "
       "on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    const AsNobody nobody(scratch);
    const fs::path root = scratch.work().parent_path();
    const fs::path locked = scratch.file("locked");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0755));
    const fs::path file = locked / "mine.wav";
    std::ofstream(file) << "nobody's old file";
    ASSERT_EQ(chown(file.c_str(), AsNobody::ID, AsNobody::ID), 0);
    fs::create_directory(root / "closed");
    fs::permissions(root / "closed", fs::perms(0755));
    const SmallDisk disk(root / "full", "64k");
    ASSERT_TRUE(disk.mounted());
    fs::permissions(root / "full", fs::perms(01777));
    const std::string tmpdir =
        *row.tmpdir == '/' || *row.tmpdir == '\0' ? row.tmpdir : (root / row.tmpdir).string();
    const ToolRun render =
        nobody.run("render --samples 100000 locked/mine.wav", "TMPDIR=" + shellWord(tmpdir));
    EXPECT_EQ(render.status, row.status);
    std::string error = row.error;
    for (std::size_t at; (at = error.find("$TMPDIR)")) != std::string::npos;) {
      error.replace(at, 7, tmpdir);
    }
    EXPECT_EQ(render.err, *row.error == '\0' ? "" : "quorvanel: locked/mine.wav: " + error);
    if (row.status == 0) {
      EXPECT_EQ(readSound(file).values.size(), 100000u);
    } else {
      EXPECT_EQ(readText(file), "nobody's old file");
    }
    EXPECT_TRUE(fs::is_empty(root / "full"));
    EXPECT_TRUE(fs::is_empty(root / "closed"));
  }
}

}  // namespace
