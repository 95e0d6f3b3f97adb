#include "CommandLine.h"

TCommandLine::TCommandLine(const TArguments& Args, const std::vector<TOptionSpec>& Specs) {
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& argument = Args[i];
    if (argument == "--help" || argument == "-h") {
      FHelpAsked = true;
      continue;
    }
    // "-" alone is a name like any other; so is a negative number where none is expected.
    if (argument.size() < 2 || argument[0] != '-') {
      FPositionals.push_back(argument);
      continue;
    }
    const size_t equals = argument.find('=');
    const bool inlineValue = argument.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = inlineValue ? argument.substr(0, equals) : argument;
    const TOptionSpec* spec = Find(name, Specs);
    if (spec == nullptr) {
      std::string known;
      for (const TOptionSpec& s : Specs) known += (known.empty() ? "" : ", ") + s.Name;
      throw EUsage("unknown option '" + name + "'" +
                   (known.empty() ? "" : " (this command takes " + known + ")"));
    }
    if (!spec->TakesValue) {
      if (inlineValue) throw EUsage(spec->Name + " takes no value");
      FOptions.emplace_back(spec->Name, std::string());
      continue;
    }
    if (inlineValue) {
      FOptions.emplace_back(spec->Name, argument.substr(equals + 1));
    } else if (i + 1 < Args.size()) {
      FOptions.emplace_back(spec->Name, Args[++i]);
    } else {
      throw EUsage(spec->Name + " needs a value");
    }
  }
}

const TOptionSpec* TCommandLine::Find(const std::string& Name, const std::vector<TOptionSpec>& Specs) const {
  for (const TOptionSpec& spec : Specs)
    if (Name == spec.Name || (!spec.Alias.empty() && Name == spec.Alias)) return &spec;
  return nullptr;
}

bool TCommandLine::Has(const std::string& Name) const {
  for (const auto& option : FOptions)
    if (option.first == Name) return true;
  return false;
}

std::string TCommandLine::Value(const std::string& Name, const std::string& Default) const {
  std::string value = Default;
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
  if (FPositionals.size() > Max) throw EUsage("unexpected argument '" + FPositionals[Max] + "'");
}
