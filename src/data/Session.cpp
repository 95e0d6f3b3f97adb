/*
 * Keeps a process-wide list of sessions, and for each session its aliases and attached databases.
 * Alias lookups reread the aliases file on every call. They add the built-in demo alias unless the
 * file has one of that name. OpenDatabase prefers an attached TDatabase; otherwise it makes a
 * temporary one from the alias, which the session owns. Databases the program made are only
 * referenced, and they are handed to the default session when this session dies.
 */
#include "data/Session.h"

#include <algorithm>
#include <cstdlib>

#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/DemoDatabase.h"
#include "platform/FileUtils.h"
#include "platform/StringList.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

const char* const DemoAlias = "DBDEMOS";

// Every live session. Never freed: sessions may be unregistered during program exit.
std::vector<TSession*>& SessionList() {
  static auto* list = new std::vector<TSession*>();
  return *list;
}

// "*" stands for any run of characters, "?" for one; letters match without regard to case.
bool MatchesPattern(const std::string& Name, const std::string& Pattern) {
  // Backtracking match: starP and starN remember the last "*" and where in Name it began. On a
  // later mismatch the star takes one more character and matching resumes.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  while (n < Name.size()) {
    if (p < Pattern.size() &&
        (Pattern[p] == '?' || UpperCase(std::string(1, Pattern[p])) == UpperCase(std::string(1, Name[n])))) {
      ++n;
      ++p;
    } else if (p < Pattern.size() && Pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // Example: "orders" against "o*s" works like this. After "o", the star takes nothing, then
      // "r", "rd" and so on, until "s" meets the last letter.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < Pattern.size() && Pattern[p] == '*') ++p;
  // Trailing stars match an empty rest, so "ab" matches "ab*" but not "ab?".
  return p == Pattern.size();
}

void FillSorted(TStrings* List, std::vector<std::string> Names) {
  // Sorts without regard to case. The list is cleared and refilled inside one update.
  std::sort(Names.begin(), Names.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  List->BeginUpdate();
  List->Clear();
  for (const std::string& name : Names) List->Add(name);
  List->EndUpdate();
}

}  // namespace

TSession* Session = [] {
  // The default session lives as long as the process: datasets and databases anywhere may
  // refer to it until the very end.
  auto* session = new TSession();
  session->SetSessionName("Default");
  return session;
}();

TSession::TSession(TComponent* AOwner) : TComponent(AOwner), FAliasFile(DefaultAliasFileName()) {
  SessionList().push_back(this);
}

TSession::~TSession() {
  // Temporaries are freed first. The loop below walks a copy of FDatabases, so moving a database
  // to another session may change the list safely mid-loop.
  DropConnections();
  // Databases made by the program stay usable: they move to the default session.
  const std::vector<TDatabase*> databases = FDatabases;
  for (TDatabase* database : databases) {
    database->Close();
    database->SetSession(pagepress::Session);
  }
  auto& list = SessionList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TSession* TSession::FindSession(const std::string& Name) {
  // An empty name and "Default" in any case both give the default session without searching the
  // list.
  if (Name.empty() || SameText(Name, "Default")) return pagepress::Session;
  for (TSession* session : SessionList())
    if (SameText(session->SessionName(), Name)) return session;
  return nullptr;
}

std::vector<TAliasEntry> TSession::Aliases() {
  std::vector<TAliasEntry> aliases = ReadAliasFile(FAliasFile);
  // A file entry named DBDEMOS, in any case, replaces the built-in entry rather than adding a
  // second one.
  const bool overridden = std::any_of(aliases.begin(), aliases.end(), [](const TAliasEntry& alias) {
    return SameText(alias.Name, DemoAlias);
  });
  if (!overridden) {
    TAliasEntry demo;
    demo.Name = DemoAlias;
    demo.Driver = "QSQLITE";
    demo.Database = DemoDatabaseFileName();
    demo.Source = "built-in";
    aliases.push_back(demo);
  }
  return aliases;
}

void TSession::GetAliasNames(TStrings* List) {
  std::vector<std::string> names;
  for (const TAliasEntry& alias : Aliases()) names.push_back(alias.Name);
  FillSorted(List, names);
}

bool TSession::IsAlias(const std::string& Name) {
  for (const TAliasEntry& alias : Aliases())
    if (SameText(alias.Name, Name)) return true;
  return false;
}

TAliasEntry TSession::FindAlias(const std::string& Name) {
  const std::vector<TAliasEntry> aliases = Aliases();
  std::string known;
  for (const TAliasEntry& alias : aliases) {
    if (SameText(alias.Name, Name)) return alias;
    known += (known.empty() ? "" : ", ") + alias.Name;
  }
  // The message says whether an aliases file is set and whether it exists.
  std::string file = FAliasFile.empty() ? "no aliases file" : "aliases file " + FAliasFile;
  if (!FAliasFile.empty() && !FileExists(FAliasFile)) file += ", which does not exist";
  DatabaseError("Unknown database alias '" + Name + "' (known aliases: " + known + "; " + file + ")");
}

std::string TSession::GetAliasDriverName(const std::string& AliasName) {
  return FindAlias(AliasName).Driver;
}

void TSession::GetAliasParams(const std::string& AliasName, TStrings* List) {
  const TAliasEntry alias = FindAlias(AliasName);
  List->BeginUpdate();
  List->Clear();
  List->Add("DATABASE=" + alias.Database);
  if (!alias.Host.empty()) List->Add("HOST=" + alias.Host);
  // Only a positive port is listed.
  if (alias.Port > 0) List->Add("PORT=" + std::to_string(alias.Port));
  if (!alias.User.empty()) List->Add("USER=" + alias.User);
  List->EndUpdate();
}

void TSession::GetDatabaseNames(TStrings* List) {
  std::vector<std::string> names;
  for (const TAliasEntry& alias : Aliases()) names.push_back(alias.Name);
  // Attached databases whose names are not already aliases are added, so each name appears once.
  // Unnamed databases are left out.
  for (TDatabase* database : FDatabases) {
    const std::string& name = database->DatabaseName();
    const bool known =
        std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
    if (!name.empty() && !known) names.push_back(name);
  }
  FillSorted(List, names);
}

void TSession::GetTableNames(const std::string& DatabaseName, const std::string& Pattern, bool Extensions,
                             bool SystemTables, TStrings* List) {
  (void)Extensions;
  // Extensions is ignored. All names are gathered first, then filtered by Pattern, and an empty
  // pattern keeps them all.
  TStringList all;
  OpenDatabase(DatabaseName)->GetTableNames(&all, SystemTables);
  std::vector<std::string> names;
  for (int i = 0; i < all.Count(); ++i)
    if (Pattern.empty() || MatchesPattern(all[i], Pattern)) names.push_back(all[i]);
  FillSorted(List, names);
}

TDatabase* TSession::FindDatabase(const std::string& DatabaseName) const {
  for (TDatabase* database : FDatabases)
    if (SameText(database->DatabaseName(), DatabaseName)) return database;
  return nullptr;
}

TDatabase* TSession::OpenDatabase(const std::string& DatabaseName) {
  if (DatabaseName.empty()) DatabaseError("No database name given (session '" + FSessionName + "')");
  // An attached database of that name wins over an alias of the same name, and Open is called on
  // it each time.
  if (TDatabase* database = FindDatabase(DatabaseName)) {
    database->Open();
    return database;
  }
  // Raises EDatabaseError when no alias has this name.
  const TAliasEntry alias = FindAlias(DatabaseName);
  auto database = std::make_unique<TDatabase>();
  database->SetSession(this);
  database->SetDatabaseName(DatabaseName);
  database->SetAliasName(alias.Name);
  // The database is owned through FTemporaries, so DropConnections frees it and the returned
  // pointer dies with it.
  database->SetTemporary(true);
  database->Open();
  FTemporaries.push_back(std::move(database));
  return FTemporaries.back().get();
}

TDatabase* TSession::Databases(int Index) const {
  // A bad index raises EDatabaseError here, not the EListError that TParams::Items raises.
  if (Index < 0 || Index >= DatabaseCount())
    DatabaseError("Database index out of range (session '" + FSessionName + "')");
  return FDatabases[static_cast<size_t>(Index)];
}

void TSession::DropConnections() {
  FTemporaries.clear();
}

std::string TSession::AliasPassword(const std::string& AliasName) {
  // A non-empty environment variable wins; an empty one falls through to OnPassword.
  const char* fromEnvironment = std::getenv(PasswordVariableName(AliasName).c_str());
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  std::string password;
  if (OnPassword) OnPassword(this, AliasName, password);
  return password;
}

void TSession::AddDatabase(TDatabase* Database) {
  // Adding the same database twice keeps one entry.
  if (std::find(FDatabases.begin(), FDatabases.end(), Database) == FDatabases.end())
    FDatabases.push_back(Database);
}

void TSession::RemoveDatabase(TDatabase* Database) {
  FDatabases.erase(std::remove(FDatabases.begin(), FDatabases.end(), Database), FDatabases.end());
}

}  // namespace pagepress
