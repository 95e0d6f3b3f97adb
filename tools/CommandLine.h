#pragma once
// The arguments of one sub-command: positional arguments and options, each option written
// "--name value", "--name=value" or (for the short ones) "-o value". Every mistake is an
// EUsage naming the argument, so each command reports it the same way.
#include <stdexcept>
#include <string>
#include <vector>

using TArguments = std::vector<std::string>;

// A mistake in the command line (exit code 2).
class EUsage : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TOptionRule {
  std::string Name;   // "--pages", "-o"
  std::string Alias;  // another spelling ("--option"), or empty
  bool TakesValue = true;
};

class TCommandLine {
public:
  // Reads Args against Rules; "--help" and "-h" are always understood.
  TCommandLine(const TArguments& Args, const std::vector<TOptionRule>& Rules);

  bool HelpAsked() const { return FHelpAsked; }
  const std::vector<std::string>& Positionals() const { return FPositionals; }
  bool Has(const std::string& Name) const;
  // The value of the last occurrence of Name, or Default.
  std::string Value(const std::string& Name, const std::string& Default = std::string()) const;
  // Every value given for Name, in order (options that may repeat, like -o).
  std::vector<std::string> Values(const std::string& Name) const;
  // Raises EUsage unless there are between Min and Max positional arguments.
  void ExpectPositionals(size_t Min, size_t Max, const std::string& What) const;

private:
  const TOptionRule* Find(const std::string& Name, const std::vector<TOptionRule>& Rules) const;

  bool FHelpAsked = false;
  std::vector<std::string> FPositionals;
  std::vector<std::pair<std::string, std::string>> FOptions;  // rule name, value
};
