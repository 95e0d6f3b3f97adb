#pragma once
// TSession: the aliases a program knows and the databases it has open.
//
// Aliases come from the aliases file (see AliasFile.h) and the built-in "DBDEMOS", the
// demonstration database; an alias of that name in the file takes its place. A dataset
// that names an alias rather than a TDatabase gets a database the session makes and keeps
// open for the next dataset.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AliasFile.h"
#include "platform/Component.h"

namespace pagepress {

class TDatabase;
class TStrings;

// Asked for the password of an alias when the environment does not give one; leaving
// Password empty connects without a password.
using TPasswordEvent =
    std::function<void(TObject* Sender, const std::string& AliasName, std::string& Password)>;

class TSession : public TComponent {
public:
  explicit TSession(TComponent* AOwner = nullptr);
  ~TSession() override;
  std::string ClassName() const override { return "TSession"; }

  const std::string& SessionName() const { return FSessionName; }
  void SetSessionName(const std::string& Value) { FSessionName = Value; }
  // The session of that name (case-insensitive); the default session for "" and
  // "Default"; nullptr when there is none.
  static TSession* FindSession(const std::string& Name);

  const std::string& AliasFile() const { return FAliasFile; }
  void SetAliasFile(const std::string& FileName) { FAliasFile = FileName; }

  // Sorted alias names.
  void GetAliasNames(TStrings* List);
  bool IsAlias(const std::string& Name);
  // Raises EDatabaseError naming the alias, the known aliases and the aliases file.
  TAliasEntry FindAlias(const std::string& Name);
  std::string GetAliasDriverName(const std::string& AliasName);
  // NAME=VALUE lines: DATABASE, HOST, PORT, USER.
  void GetAliasParams(const std::string& AliasName, TStrings* List);
  // The names of the databases of this session and of every alias, sorted.
  void GetDatabaseNames(TStrings* List);
  // The tables of a database (a database's or an alias's name), sorted. Pattern may hold
  // "*" and "?" wildcards ("" or "*" for all); Extensions is accepted for compatibility
  // (SQL tables have no file extensions).
  void GetTableNames(const std::string& DatabaseName, const std::string& Pattern, bool Extensions,
                     bool SystemTables, TStrings* List);

  // The database datasets name DatabaseName: a TDatabase of this session with that name,
  // else one the session makes for the alias of that name. Connects it. Raises
  // EDatabaseError when the name is neither.
  TDatabase* OpenDatabase(const std::string& DatabaseName);
  TDatabase* FindDatabase(const std::string& DatabaseName) const;
  int DatabaseCount() const { return static_cast<int>(FDatabases.size()); }
  TDatabase* Databases(int Index) const;
  // Closes and frees the databases the session made.
  void DropConnections();

  // The password for an alias: the environment variable PasswordVariableName(AliasName),
  // else what OnPassword answers, else empty.
  std::string AliasPassword(const std::string& AliasName);
  TPasswordEvent OnPassword;

  // Databases join and leave their session.
  void AddDatabase(TDatabase* Database);
  void RemoveDatabase(TDatabase* Database);

private:
  std::vector<TAliasEntry> Aliases();

  std::string FSessionName;
  std::string FAliasFile;
  std::vector<TDatabase*> FDatabases;
  std::vector<std::unique_ptr<TDatabase>> FTemporaries;
};

// The default session ("Default"); it lives as long as the process.
extern TSession* Session;

}  // namespace pagepress
