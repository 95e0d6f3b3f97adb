// pagepress dump: a page stream (snapshot file) in words: the header, then each page with
// its records, one per line.
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "platform/Conversions.h"
#include "platform/Exceptions.h"
#include "platform/Stream.h"
#include "stream/VXStreamDump.h"
#include "stream/VXStreamReader.h"

using namespace pagepress;

int DumpCommand(const TArguments& Args) {
  const TCommandLine line(Args, {{"--page", "", true}});
  if (line.HelpAsked()) {
    PrintCommandHelp(*FindToolCommand("dump"));
    return 0;
  }
  line.ExpectPositionals(1, 1, "FILE.vsn");
  const std::string fileName = line.Positionals()[0];
  // page stays 0 (the whole stream) without --page; a value that is not a number, or is below 1,
  // is an EUsage and so exit code 2.
  int page = 0;
  if (line.Has("--page") && (!TryStrToInt(line.Value("--page"), page) || page < 1))
    throw EUsage("--page needs a page number from 1 on, not '" + line.Value("--page") + "'");
  try {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    // The header is read first so that a page past the end gets a plain message instead of an
    // empty dump.
    if (page > 0) {
      TPageStreamReader reader(&stream);
      const int count = reader.ReadHeader().PageCount;
      if (page > count) {
        std::fprintf(stderr, "pagepress dump: '%s' has %d page%s; there is no page %d\n", fileName.c_str(),
                     count, count == 1 ? "" : "s", page);
        return 1;
      }
      // Reading the header moved the stream, so it is put back at 0 for DumpPageStream, which
      // reads from the header on.
      stream.SetPosition(0);
    }
    DumpPageStream(&stream, page, [](const std::string& Text) { std::printf("%s\n", Text.c_str()); });
  } catch (const Exception& e) {
    // Lines already dumped are flushed before the error, so on a shared terminal they appear
    // before it.
    std::fflush(stdout);
    std::fprintf(stderr, "pagepress dump: cannot read '%s': %s\n", fileName.c_str(), e.Message().c_str());
    return 1;
  }
  return 0;
}
