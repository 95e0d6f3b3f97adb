#pragma once
// Fills an empty database with the demonstration tables: the SQL scripts of the script
// folder (every "*.sql" file, in name order) and then the fish pictures of biolife, drawn
// here. The same scripts serve SQLite and PostgreSQL.
#include <string>
#include <vector>

namespace pagepress {

class TDatabase;

// Runs in one transaction on Target (connected, reachable by its DatabaseName through its
// session). Raises EDatabaseError naming the script and statement that failed.
void BuildDemoDatabase(TDatabase& Target, const std::string& ScriptFolder);

// The statements of a script: split at semicolons outside quotes and comments, comments
// and blank statements left out.
std::vector<std::string> SplitSqlScript(const std::string& Script);

}  // namespace pagepress
