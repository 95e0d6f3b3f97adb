#pragma once
// Database aliases: a name that stands for a Qt SQL driver and a database.
//
// The aliases file is plain text, one section per alias:
//
//   # comment
//   [ORDERS]
//   Driver=QPSQL          (a Qt SQL driver: QSQLITE, QPSQL, ...)
//   Database=orders       (for QSQLITE a file, relative to the aliases file's folder)
//   Host=db.example.com   (a name, an address, or for PostgreSQL a socket folder)
//   Port=5432
//   User=report
//
// Names are case-insensitive. A password never goes into the file: it comes from the
// environment (PAGEPRESS_PASSWORD_<ALIAS>) or from the session's OnPassword callback.
#include <string>
#include <vector>

namespace pagepress {

struct TAliasEntry {
  std::string Name;
  std::string Driver;
  std::string Database;
  std::string Host;
  int Port = 0;
  std::string User;
  // Where the alias comes from: "<file>:<line>" or "built-in".
  std::string Source;
};

// The aliases of FileName, in file order; none when the file does not exist. Raises
// EDatabaseError naming the file and line for a line it cannot read, a key it does not
// know, a password, or an alias without a driver.
std::vector<TAliasEntry> ReadAliasFile(const std::string& FileName);

// $XDG_CONFIG_HOME/pagepress/aliases.conf, or ~/.config/pagepress/aliases.conf; empty when
// neither variable is set.
std::string DefaultAliasFileName();

// The environment variable that holds an alias's password: PAGEPRESS_PASSWORD_ and the
// alias name in capitals, every character other than a letter or digit written as "_".
std::string PasswordVariableName(const std::string& AliasName);

}  // namespace pagepress
