#pragma once
// The sub-commands of the pagepress tool. Each takes the arguments after its name and
// returns the process exit code: 0 done, 1 failed (the input could not be read or the output
// could not be written), 2 a mistake in the command line, 3 no printer to print on (print).
// Mistakes are raised as EUsage.
#include <string>
#include <vector>

#include "CommandLine.h"

struct TCommand {
  const char* Name;
  const char* Usage;    // "convert INPUT.vsn OUTPUT [OPTIONS]"
  const char* Summary;  // one line for the command list
  const char* Help;     // the options and details --help adds
  int (*Run)(const TArguments&);
};

// Every command, in the order the help lists them.
const std::vector<TCommand>& ToolCommands();
const TCommand* FindToolCommand(const std::string& Name);
// "usage: pagepress USAGE" and the command's help text.
void PrintCommandHelp(const TCommand& Command);

int SampleCommand(const TArguments& Args);
int DumpCommand(const TArguments& Args);
int ConvertCommand(const TArguments& Args);
int FormatsCommand(const TArguments& Args);
int PrintersCommand(const TArguments& Args);
int PrintCommand(const TArguments& Args);
int PreviewCommand(const TArguments& Args);
