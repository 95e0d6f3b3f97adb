#pragma once
// A PostgreSQL server socket that exists but on which nobody accepts: the server is "there"
// and refuses every connection. The socket lives in a private folder, which is the host a
// client names to reach it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/TempDir.h"

class TRefusingSocket {
public:
  static constexpr int Port = 5999;

  TRefusingSocket() {
    const std::string socketName = FFolder.Path() + "/.s.PGSQL." + std::to_string(Port);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    EXPECT_LT(socketName.size(), sizeof(address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(listener);  // bound, never listening: connecting is refused
  }

  // The folder of the socket: the host name of the server.
  std::string Host() const { return FFolder.Path(); }

private:
  TTempDir FFolder;
};
