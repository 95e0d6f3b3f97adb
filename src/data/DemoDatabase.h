#pragma once
// The demonstration database behind the built-in alias "DBDEMOS": an SQLite file built from
// the SQL scripts under demo/dbdemos and installed beside the library's data.
#include <string>

namespace pagepress {

// The installed file (share/pagepress/dbdemos.sqlite relative to the loaded library) when
// it exists, otherwise the file built in the build tree.
std::string DemoDatabaseFileName();

}  // namespace pagepress
