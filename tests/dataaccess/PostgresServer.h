#pragma once
// A throw-away PostgreSQL server for one test: a new cluster (initdb) in a private
// temporary folder, listening only on a Unix socket in that folder, run by an unprivileged
// user (the server refuses to run as root), stopped and removed afterwards.
//
// Where the machine cannot run one (no server programs, no unprivileged user, initdb or
// start failing), Running() is false and Problem() says why, so the test can skip.
#include <string>
#include <vector>

class TPostgresServer {
public:
  // Password is the password of the database user; the server asks for it.
  explicit TPostgresServer(const std::string& Password);
  ~TPostgresServer();
  TPostgresServer(const TPostgresServer&) = delete;
  TPostgresServer& operator=(const TPostgresServer&) = delete;

  bool Running() const { return FRunning; }
  const std::string& Problem() const { return FProblem; }

  // Where clients connect: the socket folder as host, and the port.
  const std::string& SocketFolder() const { return FFolder; }
  int Port() const { return FPort; }
  static const char* User() { return "pagepress"; }
  static const char* Database() { return "postgres"; }

private:
  // Runs a program as the server's user and waits; the exit status, or -1 when it could
  // not be started. Its output goes to LogFile.
  int Run(const std::vector<std::string>& Arguments, const std::string& LogFile);
  std::string Tail(const std::string& LogFile) const;
  void Fail(const std::string& Problem);

  std::string FBinaries;
  std::string FFolder;
  int FPort = 0;
  bool FSwitchUser = false;
  unsigned FUid = 0;
  unsigned FGid = 0;
  bool FRunning = false;
  std::string FProblem;
};
