/*
 * Checks the file-name and file-system helpers. They split a name into folder, file and extension,
 * make names absolute, and create, size, rename and delete files. The tests also cover the
 * temporary folder, temporary file names and the login name. Paths use "/" only, and the tests
 * that touch the disk work inside a TTempDir folder.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/SysUtils.h"

using namespace pagepress;

namespace {

TEST(FileUtilsTest, FileNameParts) {
  struct Case {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
  };
  const Case cases[] = {
      {"/a/b/c.txt", "/a/b/", "/a/b", "c.txt", ".txt"},     {"c.tar.gz", "", "", "c.tar.gz", ".gz"},
      {"/a.dir/file", "/a.dir/", "/a.dir", "file", ""},     {"/root.pdf", "/", "/", "root.pdf", ".pdf"},
      {"rel/.hidden", "rel/", "rel", ".hidden", ".hidden"}, {"/a/b/", "/a/b/", "/a/b", "", ""},
  };
  // ExtractFilePath keeps the trailing "/" and ExtractFileDir drops it except for the root. The
  // extension starts at the last dot after the last "/", so a dot in a folder name never counts
  // and ".hidden" is all extension.
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
    EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
    EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(ChangeFileExt("/a/report.vrp", ".pdf"), "/a/report.pdf");
  // The dot is in the folder name, so the extension is added rather than replaced.
  EXPECT_EQ(ChangeFileExt("/a.b/report", ".pdf"), "/a.b/report.pdf");
  EXPECT_EQ(ChangeFileExt("report.vrp", ""), "report");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(FileUtilsTest, ExpandFileNameIsAbsoluteAndNormal) {
  const std::string cwd = GetCurrentDir();
  EXPECT_EQ(ExpandFileName("x/../y.txt"), cwd + "/y.txt");
  EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
  // "." expands to the current folder without a trailing "/".
  EXPECT_EQ(ExpandFileName("."), cwd);
}

TEST(FileUtilsTest, FilesAndFolders) {
  TTempDir dir;
  const std::string deep = dir.File("one/two/three");
  EXPECT_FALSE(DirectoryExists(deep));
  // ForceDirectories creates every missing level and accepts a trailing "/".
  EXPECT_TRUE(ForceDirectories(deep + "/"));
  EXPECT_TRUE(DirectoryExists(deep));
  EXPECT_FALSE(FileExists(deep));
  EXPECT_FALSE(CreateDir(deep));  // exists already
  // CreateDir fails on an existing folder but makes one new level below it.
  EXPECT_TRUE(CreateDir(deep + "/four"));

  const std::string file = dir.File("one/data.txt");
  { std::ofstream(file) << "12345"; }
  EXPECT_TRUE(FileExists(file));
  EXPECT_EQ(FileSize(file), 5);
  // A missing file has size -1, not 0.
  EXPECT_EQ(FileSize(dir.File("none")), -1);
  const std::string moved = dir.File("one/moved.txt");
  EXPECT_TRUE(RenameFile(file, moved));
  EXPECT_FALSE(FileExists(file));
  { std::ofstream(file) << "x"; }
  EXPECT_FALSE(RenameFile(file, moved));  // no silent replacement
  EXPECT_TRUE(DeleteFile(moved));
  EXPECT_FALSE(DeleteFile(moved));
  // An empty name cannot be created.
  EXPECT_FALSE(ForceDirectories(""));
}

TEST(FileUtilsTest, TempPathFollowsTmpdir) {
  const char* old = std::getenv("TMPDIR");
  std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", "/var/tmp", 1);
  // GetTempPath takes TMPDIR and adds the trailing "/", and falls back to /tmp/ when TMPDIR is
  // unset.
  EXPECT_EQ(GetTempPath(), "/var/tmp/");
  unsetenv("TMPDIR");
  EXPECT_EQ(GetTempPath(), "/tmp/");
  // TMPDIR is put back only if it was set, otherwise it stays unset from the line above.
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1);
}

TEST(FileUtilsTest, TempFileNamesAreUniqueAndCreated) {
  TTempDir dir;
  const std::string first = GetTempFileName(dir.Path(), "LxVR");
  const std::string second = GetTempFileName(dir.Path(), "LxVR");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    // Each name is created as an empty file, so a later call cannot hand out the same name.
    EXPECT_EQ(access(name.c_str(), F_OK), 0) << name;  // created, as the platform does
    EXPECT_EQ(FileSize(name), 0);
    EXPECT_EQ(ExtractFilePath(name), dir.Path() + "/");
    EXPECT_EQ(ExtractFileName(name).rfind("LxV", 0), 0u) << name;
    // Only the first three characters of the prefix are used, so "LxVR" never appears whole.
    EXPECT_EQ(ExtractFileName(name).find("LxVR"), std::string::npos) << "three prefix characters only";
    EXPECT_EQ(ExtractFileExt(name), ".tmp");
  }
  // A folder that does not exist gives an empty name.
  EXPECT_EQ(GetTempFileName(dir.File("missing-folder"), "x"), "");
}

TEST(FileUtilsTest, UserNameIsTheLoginName) {
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  // The name is the one that belongs to the effective user id.
  EXPECT_EQ(GetUserName(), entry->pw_name);
}

}  // namespace
