#pragma once
// Checks made before anything is opened, so that a mistaken command line never touches a
// user's file: the output must not be a folder or the input itself, and its folder must exist
// and be writable. Every message names the file.
#include <string>

// What is wrong with writing Output when reading Input (Input may be empty); empty when
// nothing is. Raises EUsage for outputs the command line names wrongly (a folder, the input).
std::string CheckOutputFile(const std::string& Output, const std::string& Input);
