// Builds the demonstration database file from the SQL scripts:
//   pagepress_make_dbdemos <script folder> <database file>
// The file is written under a temporary name and renamed into place when complete.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "DemoDatabaseBuilder.h"
#include "data/Database.h"
#include "platform/FileUtils.h"
#include "platform/Stream.h"

using namespace pagepress;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <script folder> <database file>\n", argv[0]);
    return 2;
  }
  const std::string output = argv[2];
  const std::string partial = output + ".partial-" + std::to_string(getpid());
  try {
    DeleteFile(partial);
    { TFileStream create(partial, fmCreate); }  // SQLite opens only existing files here
    {
      TDatabase database;
      database.SetDatabaseName("DBDEMOS (being built)");
      database.SetDriverName("QSQLITE");
      database.Params()->SetValues("DATABASE", partial);
      BuildDemoDatabase(database, argv[1]);
      database.Close();
    }
    // rename(2) replaces an older database in one step.
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
      std::fprintf(stderr, "%s: cannot rename %s to %s\n", argv[0], partial.c_str(), output.c_str());
      DeleteFile(partial);
      return 1;
    }
  } catch (const std::exception& error) {
    DeleteFile(partial);
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
