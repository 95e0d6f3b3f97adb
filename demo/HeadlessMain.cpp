// pagepress-demo-headless FOLDER: writes every catalogue report of the demonstration that
// needs no window as a PDF file into FOLDER and lists the files, for machines without a
// display.
#include <cstdio>
#include <string>

#include "CatalogueRecorder.h"
#include "MainDataMod.h"
#include "platform/Exceptions.h"

using namespace pagepress;

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: pagepress-demo-headless FOLDER\n");
    return 2;
  }
  try {
    TdmMain data;
    for (const std::string& file : WriteCatalogueAsPdf(data, argv[1])) std::printf("%s\n", file.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "pagepress-demo-headless: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
