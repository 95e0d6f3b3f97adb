/*
 * Parses one sub-command's arguments in a single pass inside the constructor, sorting each into
 * the help flag, the positional list or an ordered list of (rule name, value) pairs. Options are
 * stored under the rule's Name even when written with its Alias, so Has, Value and Values only
 * ever look up the main spelling. Every mistake is thrown as EUsage while the object is being
 * built, so a TCommandLine that exists has read its whole argument list.
 */
#include "CommandLine.h"

TCommandLine::TCommandLine(const TArguments& Args, const std::vector<TOptionRule>& Rules) {
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& argument = Args[i];
    // Checked before rule lookup, so help works even when Rules does not list it; an earlier
    // argument that throws still stops the parse first.
    if (argument == "--help" || argument == "-h") {
      FHelpAsked = true;
      continue;
    }
    // "-" alone is a name like any other; so is a negative number where none is expected.
    if (argument.size() < 2 || argument[0] != '-') {
      FPositionals.push_back(argument);
      continue;
    }
    // Only long options are split at '=', and at the first one: "--pages=2-5" gives "--pages" and
    // "2-5", and "--a=b=c" gives value "b=c". "-o=x" is not split and is looked up whole, so it is
    // unknown.
    const size_t equals = argument.find('=');
    const bool inlineValue = argument.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = inlineValue ? argument.substr(0, equals) : argument;
    const TOptionRule* rule = Find(name, Rules);
    if (rule == nullptr) {
      std::string known;
      // Lists only the main names, not aliases, e.g. "unknown option '--x' (this command takes
      // --pages, -o)".
      for (const TOptionRule& s : Rules) known += (known.empty() ? "" : ", ") + s.Name;
      throw EUsage("unknown option '" + name + "'" +
                   (known.empty() ? "" : " (this command takes " + known + ")"));
    }
    if (!rule->TakesValue) {
      if (inlineValue) throw EUsage(rule->Name + " takes no value");
      // A flag is stored with an empty value so that Has finds it.
      FOptions.emplace_back(rule->Name, std::string());
      continue;
    }
    if (inlineValue) {
      FOptions.emplace_back(rule->Name, argument.substr(equals + 1));
    } else if (i + 1 < Args.size()) {
      // The next argument is taken as the value even if it starts with '-', so "--pages -3" gives
      // "-3"; ++i keeps it from being read again as an option.
      FOptions.emplace_back(rule->Name, Args[++i]);
    } else {
      throw EUsage(rule->Name + " needs a value");
    }
  }
}

const TOptionRule* TCommandLine::Find(const std::string& Name, const std::vector<TOptionRule>& Rules) const {
  for (const TOptionRule& rule : Rules)
    if (Name == rule.Name || (!rule.Alias.empty() && Name == rule.Alias)) return &rule;
  return nullptr;
}

bool TCommandLine::Has(const std::string& Name) const {
  for (const auto& option : FOptions)
    if (option.first == Name) return true;
  return false;
}

std::string TCommandLine::Value(const std::string& Name, const std::string& Default) const {
  std::string value = Default;
  // No early exit, so the last occurrence wins: "--pages 1 --pages 2" gives "2".
  for (const auto& option : FOptions)
    if (option.first == Name) value = option.second;
  return value;
}

std::vector<std::string> TCommandLine::Values(const std::string& Name) const {
  std::vector<std::string> values;
  for (const auto& option : FOptions)
    if (option.first == Name) values.push_back(option.second);
  return values;
}

void TCommandLine::ExpectPositionals(size_t Min, size_t Max, const std::string& What) const {
  if (FPositionals.size() < Min) throw EUsage("missing " + What);
  // FPositionals[Max] is the first one too many; with Max 1 and two positionals, the message names
  // the second.
  if (FPositionals.size() > Max) throw EUsage("unexpected argument '" + FPositionals[Max] + "'");
}
