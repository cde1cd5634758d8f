// shellns: lists a folder through the namespace provider, for checking the provider by hand.
//
//   shellns [-a] [-i] FOLDER     one line per item: attribute letters and bits, name, size, type,
//                                modified; -a includes dot files, -i prints each item's bytes
//   shellns -p PATH              the item-ID list PATH parses to, item by item

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/common/CommandLine.h"
#include "tools/shellns/FolderListing.h"

int main(int argc, char** argv) {
  const char* program = "shellns";
  TListingOptions options;
  bool parseOnly = false;
  for (int option; (option = getopt(argc, argv, "aip")) != -1;) {
    if (option == 'a') options.Hidden = true;
    else if (option == 'i') options.ItemIds = true;
    else if (option == 'p') parseOnly = true;
    else FailCommand(program, "usage: shellns [-a] [-i] FOLDER | shellns -p PATH");
  }
  if (optind + 1 != argc) FailCommand(program, "give one absolute path; usage: shellns [-a] [-i] FOLDER | shellns -p PATH");
  std::string path = argv[optind];
  std::string error;
  bool done = parseOnly ? PrintParsedPath(path, stdout, error) : ListFolder(path, options, stdout, error);
  if (!done) FailCommand(program, error);
  return 0;
}
