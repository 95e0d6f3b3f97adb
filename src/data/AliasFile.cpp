/*
 * Parses an aliases file into TAliasEntry values. ReadAliasFile walks the trimmed lines and starts
 * a fresh entry at each [NAME] header. It hands each Key=Value line to SetKey and passes each
 * completed entry to Finish. Finish requires a Driver, makes a relative SQLite database path
 * absolute, and appends the entry. Every parse error goes through FileError, which raises
 * EDatabaseError with the file name and line number.
 */
#include "data/AliasFile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "data/DBErrors.h"
#include "platform/Conversions.h"
#include "platform/FileUtils.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// FileError never returns because DatabaseError throws, so callers do not fall through after
// calling it.
[[noreturn]] void FileError(const std::string& FileName, int Line, const std::string& What) {
  DatabaseError("Aliases file " + FileName + ", line " + std::to_string(Line) + ": " + What);
}

void SetKey(TAliasEntry& Entry, const std::string& Key, const std::string& Value, const std::string& FileName,
            int Line) {
  if (SameText(Key, "Driver"))
    Entry.Driver = Value;
  else if (SameText(Key, "Database"))
    Entry.Database = Value;
  else if (SameText(Key, "Host"))
    Entry.Host = Value;
  else if (SameText(Key, "User"))
    Entry.User = Value;
  else if (SameText(Key, "Port")) {
    // The value must parse as an integer within 0..65535, so "70000" and "abc" are both rejected.
    if (!TryStrToInt(Value, Entry.Port) || Entry.Port < 0 || Entry.Port > 65535)
      FileError(FileName, Line, "'" + Value + "' is not a port number");
  } else if (SameText(Key, "Password"))
    FileError(FileName, Line,
              "passwords do not belong in the aliases file; set " + PasswordVariableName(Entry.Name) +
                  " or answer the program's password request");
  else
    FileError(FileName, Line, "unknown key '" + Key + "' (known: Driver, Database, Host, Port, User)");
}

// A relative SQLite file is relative to the folder of the aliases file.
void ResolveDatabaseFile(TAliasEntry& Entry, const std::string& FileName) {
  // Only QSQLITE paths are resolved; an empty path, an absolute path or ":memory:" is kept as
  // written.
  if (!SameText(Entry.Driver, "QSQLITE") || Entry.Database.empty() || Entry.Database[0] == '/' ||
      Entry.Database == ":memory:")
    return;
  // The aliases file name is expanded first, so a relative aliases file also works. For example,
  // /home/u/.config/pagepress/aliases.conf with Database=data/o.db gives
  // /home/u/.config/pagepress/data/o.db.
  Entry.Database = ExpandFileName(ExtractFilePath(ExpandFileName(FileName)) + Entry.Database);
}

void Finish(TAliasEntry& Entry, const std::string& FileName, std::vector<TAliasEntry>& Entries) {
  // An empty name means no section has been opened yet: either keys came before any header, or the
  // file held only comments.
  if (Entry.Name.empty()) return;
  if (Entry.Driver.empty())
    DatabaseError("Aliases file " + FileName + ": alias '" + Entry.Name + "' has no Driver");
  ResolveDatabaseFile(Entry, FileName);
  Entries.push_back(Entry);
}

}  // namespace

std::vector<TAliasEntry> ReadAliasFile(const std::string& FileName) {
  std::vector<TAliasEntry> entries;
  // A missing file or an empty name yields no aliases rather than an error. A file that exists but
  // cannot be opened raises an error.
  if (FileName.empty() || !FileExists(FileName)) return entries;
  std::ifstream in(FileName);
  if (!in) DatabaseError("Cannot read the aliases file " + FileName);
  TAliasEntry entry;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    // A line counts as a comment only when '#' or ';' is its first character after trimming.
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      // "[]" (size 2) and "[x" are both rejected.
      if (line.back() != ']' || line.size() < 3)
        FileError(FileName, lineNo, "a section needs a name: [NAME]");
      // The previous section is finished before the duplicate check runs, so that check also
      // covers the section just closed.
      Finish(entry, FileName, entries);
      entry = TAliasEntry();
      entry.Name = Trim(line.substr(1, line.size() - 2));
      entry.Source = FileName + ":" + std::to_string(lineNo);
      // Names are compared case-insensitively, so [Orders] after [ORDERS] fails.
      for (const TAliasEntry& known : entries)
        if (SameText(known.Name, entry.Name))
          FileError(FileName, lineNo, "alias '" + entry.Name + "' appears twice");
      continue;
    }
    // The line is split at the first '=', so a value may itself contain '='.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) FileError(FileName, lineNo, "expected Key=Value, found '" + line + "'");
    if (entry.Name.empty()) FileError(FileName, lineNo, "a key outside of an [ALIAS] section");
    SetKey(entry, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), FileName, lineNo);
  }
  // The last section has no header after it to trigger Finish, so it is finished here.
  Finish(entry, FileName, entries);
  return entries;
}

std::string DefaultAliasFileName() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME is tried before HOME, and a variable set to an empty string counts as unset.
  if (config && *config) return std::string(config) + "/pagepress/aliases.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/pagepress/aliases.conf";
  return "";
}

std::string PasswordVariableName(const std::string& AliasName) {
  std::string name = "PAGEPRESS_PASSWORD_";
  // Each letter or digit is uppercased and any other character becomes '_'. For example, "a.b"
  // gives PAGEPRESS_PASSWORD_A_B.
  for (char c : AliasName)
    name += std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                : '_';
  return name;
}

}  // namespace pagepress
