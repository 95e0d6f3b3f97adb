// pagepress: the command-line face of the report engine.
#include <cstdio>
#include <exception>
#include <string>

#include "Commands.h"
#include "engine/VXDefine.h"
#include "platform/Exceptions.h"

using namespace pagepress;

namespace {

// Pasted into both the convert and the sample help, so the two list the same render options.
const char* const RenderOptionsHelp =
    "  --format F        the format to write (see pagepress formats); by default the output's extension\n"
    "  --pages RANGE     pages to write: \"2-5\", \"1,3,7-\", \"-3\" (all when not given)\n"
    "  -o NAME=VALUE     a setting of the render, e.g. -o Author=Me -o UseCompression=no;\n"
    "                    pagepress formats lists every render's settings; text values may be UTF-8\n";

// Commands keeps the c_str() of this string and of SampleHelp. Both are defined above Commands in
// this file, so they are built first and last as long as it does.
const std::string ConvertHelp =
    std::string("Renders a snapshot (a recorded page stream) into another format.\n\nOptions:\n") +
    RenderOptionsHelp +
    "  --setup           shows the render's setup dialog first, set from the options above\n"
    "                    (needs a display)\n" +
    "\nThe output is written under a temporary name and takes its place only when the whole\n"
    "document was written; on failure an existing file of that name stays as it was.\n";
const std::string SampleHelp =
    std::string(
        "Records an example report and renders it to OUTPUT; an OUTPUT ending in .vsn keeps the\n"
        "recorded snapshot. Without arguments, lists the examples.\n\nOptions:\n") +
    RenderOptionsHelp;

// The order here is the order of the help listing. FindToolCommand returns the first entry whose
// name matches.
const std::vector<TCommand> Commands = {
    {"sample", "sample [NAME OUTPUT [OPTIONS]]",
     "records example report NAME and renders it to OUTPUT, or keeps it as a .vsn snapshot",
     SampleHelp.c_str(), SampleCommand},
    {"convert", "convert INPUT.vsn OUTPUT [OPTIONS]",
     "renders a snapshot into the format of OUTPUT's extension", ConvertHelp.c_str(), ConvertCommand},
    {"formats", "formats", "lists the formats convert and sample write, with each render's -o settings",
     "Lists every render: its formats (file extensions), its name and the settings -o takes.\n",
     FormatsCommand},
    {"dump", "dump FILE.vsn [--page N]", "prints a snapshot: its header, then the records of each page",
     "Prints the header of a snapshot, then each page with its records, one per line.\n\nOptions:\n"
     "  --page N          only page N\n",
     DumpCommand},
    {"printers", "printers", "lists the printers with their drivers, papers and bins (* the default)",
     "Lists the printers (the queues of the print service): each with its driver (make and model),\n"
     "where it prints, and the papers and bins it offers. \"*\" marks the default printer.\n",
     PrintersCommand},
    {"print", "print FILE.vsn [OPTIONS] | print --sample NAME [OPTIONS]",
     "prints a snapshot, or runs an example report straight onto a printer",
     "Prints a snapshot (a recorded page stream) on a printer with the settings it was recorded with,\n"
     "or runs example report NAME straight onto the printer.\n\nOptions:\n"
     "  --printer NAME    the printer (see pagepress printers); by default the default printer\n"
     "  --pages RANGE     pages to print: \"2-5\", \"1,3,7-\", \"E\" (even), \"O\" (odd); \",R\" prints\n"
     "                    them in reverse order (\"2-5,R\")\n"
     "  --copies N        the number of copies\n"
     "  --sample NAME     an example report instead of a snapshot (pagepress sample lists them)\n"
     "\nExit codes: 0 printed, 1 the snapshot could not be read or printed, 2 a mistake in the\n"
     "command line, 3 no printer (none defined, or none of that name).\n",
     PrintCommand},
    {"preview", "preview FILE.vsn", "shows a snapshot in the preview window (needs a display)",
     "Shows a snapshot (a recorded page stream) in the preview window, from which it can be\n"
     "printed or saved in any format.\n\nExit codes: 0 the window was closed, 1 the snapshot could\n"
     "not be read, 2 a mistake in the command line or no display.\n",
     PreviewCommand},
};

void PrintHelp() {
  std::printf("Usage: pagepress COMMAND [ARGUMENTS]\n\nCommands:\n");
  // Usage is padded to 34 columns so the summaries line up, including the two fixed lines below.
  for (const TCommand& c : Commands) std::printf("  %-34s %s\n", c.Usage, c.Summary);
  std::printf("  %-34s %s\n", "help [COMMAND]", "shows this text, or a command's options");
  std::printf("  %-34s %s\n", "--version", "shows the version");
  std::printf("\nEvery command takes --help. Options may be written --name VALUE or --name=VALUE.\n");
}

// Turns what a command throws into an exit code: EUsage gives 2 plus the usage line, and any other
// Exception or std::exception gives 1 with its message. EUsage is also a std::exception, so it
// must be caught first or it would end as 1.
int RunCommand(const TCommand& Command, const TArguments& Args) {
  try {
    return Command.Run(Args);
  } catch (const EUsage& e) {
    std::fprintf(stderr, "pagepress %s: %s\nusage: pagepress %s (pagepress %s --help for more)\n",
                 Command.Name, e.what(), Command.Usage, Command.Name);
    return 2;
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress %s: %s\n", Command.Name, e.Message().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pagepress %s: %s\n", Command.Name, e.what());
  }
  // Reached only after a non-usage exception; a command that returns normally gives its own code.
  return 1;
}

}  // namespace

const std::vector<TCommand>& ToolCommands() {
  return Commands;
}

const TCommand* FindToolCommand(const std::string& Name) {
  for (const TCommand& c : Commands)
    if (Name == c.Name) return &c;
  return nullptr;
}

void PrintCommandHelp(const TCommand& Command) {
  std::printf("usage: pagepress %s\n\n%s", Command.Usage, Command.Help);
}

int main(int argc, char** argv) {
  // argv[0], the program name, is left out, so args[0] is the command name.
  const TArguments args(argv + 1, argv + argc);
  // Without arguments the overview is printed but the exit code is 2, a command-line mistake; an
  // explicit help returns 0.
  if (args.empty()) {
    PrintHelp();
    return 2;
  }
  const std::string& name = args[0];
  // The version is recognised only as the first argument; after a command name it goes to that
  // command's own parser.
  if (name == "--version" || name == "-V") {
    std::printf("pagepress %s (engine %s)\n", PAGEPRESS_VERSION, PagePressVersion);
    return 0;
  }
  if (name == "help" || name == "--help" || name == "-h") {
    // "help X" prints X's help, and an unknown X exits 2. Anything after args[1] is ignored.
    if (args.size() > 1) {
      if (const TCommand* command = FindToolCommand(args[1])) {
        PrintCommandHelp(*command);
        return 0;
      }
      std::fprintf(stderr, "pagepress: unknown command '%s' (try pagepress help)\n", args[1].c_str());
      return 2;
    }
    PrintHelp();
    return 0;
  }
  const TCommand* command = FindToolCommand(name);
  if (command == nullptr) {
    std::fprintf(stderr, "pagepress: unknown command '%s' (try pagepress help)\n", name.c_str());
    return 2;
  }
  // The command gets only the arguments after its name: "pagepress dump a.vsn --page 2" passes
  // {"a.vsn", "--page", "2"}.
  return RunCommand(*command, TArguments(args.begin() + 1, args.end()));
}
