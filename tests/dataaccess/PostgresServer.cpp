/*
 * Sets up a PostgreSQL server for one test by running the server's own programs: it finds initdb
 * and pg_ctl, makes a private folder under the temporary directory, creates a cluster there and
 * starts it listening only on a Unix socket in that folder. Each program runs through Run in a
 * forked child, as an unprivileged user when the process is root, with its output in a log whose
 * tail goes into the problem text on failure. A failing step records its problem through Fail and
 * returns with FRunning still false; the destructor stops a running server and removes the folder.
 */
#include "PostgresServer.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The folder that holds initdb and pg_ctl: on the PATH, else the newest installed version.
std::string FindServerPrograms() {
  // PATH is searched first; a folder counts only when both programs in it are executable.
  if (const char* path = std::getenv("PATH")) {
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':'))
      if (!folder.empty() && access((folder + "/initdb").c_str(), X_OK) == 0 &&
          access((folder + "/pg_ctl").c_str(), X_OK) == 0)
        return folder;
  }
  std::vector<fs::path> versions;
  std::error_code error;
  // With an error_code, a missing /usr/lib/postgresql gives no entries instead of an exception.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error))
    if (access((entry.path() / "bin/initdb").c_str(), X_OK) == 0) versions.push_back(entry.path() / "bin");
  // Sorted by the version folder's name read as a number, so 9 comes before 16 and the last entry
  // is the newest.
  std::sort(versions.begin(), versions.end(), [](const fs::path& a, const fs::path& b) {
    return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
  });
  return versions.empty() ? "" : versions.back().string();
}

}  // namespace

TPostgresServer::TPostgresServer(const std::string& Password) {
  FBinaries = FindServerPrograms();
  if (FBinaries.empty()) {
    Fail("the PostgreSQL server programs (initdb, pg_ctl) are not installed");
    return;
  }
  // When running as root, the postgres user is preferred and nobody is the fallback.
  if (geteuid() == 0) {
    // The server refuses to run as root: run it as an unprivileged system user.
    const passwd* user = getpwnam("postgres");
    if (!user) user = getpwnam("nobody");
    if (!user) {
      Fail("running as root and no unprivileged user (postgres, nobody) to run the server");
      return;
    }
    FSwitchUser = true;
    FUid = user->pw_uid;
    FGid = user->pw_gid;
  }
  // The process id and a counter give each server of this process a folder of its own; a leftover
  // folder of that name is removed first.
  static int counter = 0;
  FFolder = (fs::temp_directory_path() /
             ("pagepress-pg-" + std::to_string(getpid()) + "-" + std::to_string(++counter)))
                .string();
  std::error_code error;
  fs::remove_all(FFolder, error);
  // The folder is private (0700) and, when switching users, owned by the server's user, who must
  // write the cluster into it.
  if (mkdir(FFolder.c_str(), 0700) != 0 || (FSwitchUser && chown(FFolder.c_str(), FUid, FGid) != 0)) {
    Fail("cannot create the server folder " + FFolder);
    return;
  }
  const std::string passwordFile = FFolder + "/password";
  // The file is given to initdb through --pwfile as the password of User().
  std::ofstream(passwordFile) << Password << "\n";
  if (FSwitchUser && chown(passwordFile.c_str(), FUid, FGid) != 0) {
    Fail("cannot hand the password file to the server's user");
    return;
  }
  const std::string data = FFolder + "/data";
  // The cluster's superuser is User(), with SCRAM password authentication, UTF8 encoding, no
  // locale and no sync to disk.
  if (Run({FBinaries + "/initdb", "-D", data, "-U", User(), "--pwfile=" + passwordFile, "-A", "scram-sha-256",
           "-E", "UTF8", "--no-locale", "--no-sync"},
          FFolder + "/initdb.log") != 0) {
    Fail("initdb failed: " + Tail(FFolder + "/initdb.log"));
    return;
  }
  // A port of this process's own: the socket file's name holds it.
  FPort = 20000 + static_cast<int>(getpid() % 20000);
  // -k puts the socket in the folder, an empty listen_addresses opens no TCP port, and -F turns
  // off fsync.
  const std::string options = "-k " + FFolder + " -p " + std::to_string(FPort) + " -c listen_addresses='' -F";
  // -w makes pg_ctl wait, for up to 60 seconds, until the server accepts connections.
  if (Run({FBinaries + "/pg_ctl", "-D", data, "-l", FFolder + "/server.log", "-w", "-t", "60", "-o", options,
           "start"},
          FFolder + "/pg_ctl.log") != 0) {
    Fail("the server did not start: " + Tail(FFolder + "/server.log") + Tail(FFolder + "/pg_ctl.log"));
    return;
  }
  FRunning = true;
}

// An immediate stop, waited for; the folder is removed even when the server never started.
TPostgresServer::~TPostgresServer() {
  if (FRunning)
    Run({FBinaries + "/pg_ctl", "-D", FFolder + "/data", "-m", "immediate", "-w", "stop"},
        FFolder + "/stop.log");
  if (!FFolder.empty()) {
    std::error_code error;
    fs::remove_all(FFolder, error);
  }
}

void TPostgresServer::Fail(const std::string& Problem) {
  FProblem = "no PostgreSQL server for this test: " + Problem;
}

// Keeps at most the last 2000 characters of the log, trimmed from the front after each line.
std::string TPostgresServer::Tail(const std::string& LogFile) const {
  std::ifstream in(LogFile);
  std::string line, text;
  while (std::getline(in, line)) {
    text += line + "\n";
    if (text.size() > 2000) text.erase(0, text.size() - 2000);
  }
  return text;
}

int TPostgresServer::Run(const std::vector<std::string>& Arguments, const std::string& LogFile) {
  const pid_t child = fork();
  if (child < 0) return -1;
  // In the child: the log becomes stdout and stderr, /dev/null becomes stdin, then supplementary
  // groups are dropped and the group set before the user, because after setuid the process may no
  // longer change its group; 126 reports a failed switch or chdir.
  if (child == 0) {
    const int log = open(LogFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
      close(log);
    }
    const int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) dup2(nothing, STDIN_FILENO);
    if (FSwitchUser && (setgroups(0, nullptr) != 0 || setgid(FGid) != 0 || setuid(FUid) != 0)) _exit(126);
    if (chdir(FFolder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // execv does not search PATH, so Arguments[0] must be a path, as FBinaries + "/..." gives; 127
    // means it could not run.
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal counts as -1, like a program that could not be started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
