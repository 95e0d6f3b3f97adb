/*
 * Builds the demonstration database by running every .sql script in a folder, statement by
 * statement, then storing a drawn picture in each biolife row, all inside one transaction.
 * ScriptFiles collects and sorts the scripts, RunScript splits each one with SplitSqlScript, and
 * Execute runs each statement through a fresh TQuery on Target's session and database name.
 * AddPictures runs last, so the biolife rows the scripts made already exist. Any failure rolls
 * back the open transaction and is passed on to the caller.
 */
#include "DemoDatabaseBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FishPicture.h"
#include "data/DBErrors.h"
#include "data/Database.h"
#include "data/Query.h"
#include "platform/StringUtils.h"

namespace pagepress {

namespace {

// The error_code overload keeps the directory iterator from throwing, so an unreadable folder
// reaches the message below. Sorting gives name order, which directory iteration does not promise.
std::vector<std::string> ScriptFiles(const std::string& Folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path().string());
  if (error) DatabaseError("Cannot read the script folder " + Folder + ": " + error.message());
  if (files.empty()) DatabaseError("No SQL scripts (*.sql) in " + Folder);
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) DatabaseError("Cannot read the script " + FileName);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Execute(TDatabase& Target, const std::string& Sql) {
  TQuery query;
  query.SetSessionName(Target.SessionName());
  query.SetDatabaseName(Target.DatabaseName());
  query.SQL()->SetText(Sql);
  query.ExecSQL();
}

void RunScript(TDatabase& Target, const std::string& FileName) {
  // A failing statement's error is reported again with the script's name in front, e.g. "Script
  // tables.sql: " followed by the engine's message.
  for (const std::string& statement : SplitSqlScript(ReadFile(FileName))) {
    try {
      Execute(Target, statement);
    } catch (const EDatabaseError& error) {
      DatabaseError("Script " + FileName + ": " + error.Message());
    }
  }
}

// Picture i goes to the i-th species in ascending order, so a fish's look follows its rank, not
// its species number. The select query lives in its own block and is gone before any update runs.
void AddPictures(TDatabase& Target) {
  std::vector<double> species;
  {
    TQuery query;
    query.SetSessionName(Target.SessionName());
    query.SetDatabaseName(Target.DatabaseName());
    query.SQL()->SetText("SELECT \"Species No\" FROM biolife ORDER BY \"Species No\"");
    query.Open();
    for (; !query.Eof(); query.Next()) species.push_back(query.Fields(0)->AsFloat());
  }
  TQuery update;
  update.SetSessionName(Target.SessionName());
  update.SetDatabaseName(Target.DatabaseName());
  update.SQL()->SetText("UPDATE biolife SET Graphic = :Picture WHERE \"Species No\" = :SpeciesNo");
  for (size_t i = 0; i < species.size(); ++i) {
    // Both parameters are set again on every pass; e.g. the third smallest species number gets
    // picture 2.
    update.ParamByName("Picture")->SetAsBlob(DrawFishPicture(static_cast<int>(i)));
    update.ParamByName("SpeciesNo")->SetAsFloat(species[i]);
    update.ExecSQL();
  }
}

}  // namespace

// Worked example: "-- note\nSELECT 'a;b'; ;" gives the single statement SELECT 'a;b'. The comment
// is skipped up to its newline, the semicolon inside the quotes is kept, and the blank statement
// after the first semicolon is dropped by finish.
std::vector<std::string> SplitSqlScript(const std::string& Script) {
  std::vector<std::string> statements;
  std::string current;
  auto finish = [&] {
    const std::string statement = Trim(current);
    if (!statement.empty()) statements.push_back(statement);
    current.clear();
  };
  size_t i = 0;
  while (i < Script.size()) {
    const char c = Script[i];
    if (c == '-' && i + 1 < Script.size() && Script[i + 1] == '-') {
      // A comment with no newline after it ends the scan; the text gathered before it is still
      // finished below.
      i = Script.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '\'' || c == '"') {
      // A quoted run; a doubled quote stays inside it.
      current += c;
      for (++i; i < Script.size(); ++i) {
        current += Script[i];
        if (Script[i] == c) {
          // A doubled quote, as in 'it''s', copies both characters and keeps scanning. An unclosed
          // quote runs to the end of the script.
          if (i + 1 < Script.size() && Script[i + 1] == c) {
            current += Script[++i];
            continue;
          }
          break;
        }
      }
      ++i;
    } else if (c == ';') {
      finish();
      ++i;
    } else {
      current += c;
      ++i;
    }
  }
  finish();
  return statements;
}

// catch (...) also catches errors that are not database errors. The rollback runs only while the
// transaction is still open, and the error is then rethrown unchanged.
void BuildDemoDatabase(TDatabase& Target, const std::string& ScriptFolder) {
  Target.Open();
  Target.StartTransaction();
  try {
    for (const std::string& file : ScriptFiles(ScriptFolder)) RunScript(Target, file);
    AddPictures(Target);
    Target.Commit();
  } catch (...) {
    if (Target.InTransaction()) Target.Rollback();
    throw;
  }
}

}  // namespace pagepress
