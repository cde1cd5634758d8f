// shellns: lists or watches a folder through the namespace provider, for checking it by hand.
//
//   shellns [-a] [-i] FOLDER     one line per item: attribute letters and bits, name, size, type,
//                                modified; -a includes dot files, -i prints each item's bytes
//   shellns -p PATH              the item-ID list PATH parses to, item by item
//   shellns -w [-r] [-n COUNT] FOLDER
//                                one line per change notification of FOLDER (-r: with its
//                                subfolders) until interrupted or until COUNT notifications

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "tools/common/CommandLine.h"
#include "tools/shellns/FolderListing.h"
#include "tools/shellns/FolderWatch.h"

namespace {

constexpr const char* kUsage = "usage: shellns [-a] [-i] FOLDER | shellns -p PATH | shellns -w [-r] [-n COUNT] FOLDER";

volatile std::sig_atomic_t gStop = 0;

void RequestStop(int) { gStop = 1; }

}  // namespace

int main(int argc, char** argv) {
  const char* program = "shellns";
  TListingOptions options;
  TWatchOptions watch;
  bool parseOnly = false, watching = false;
  for (int option; (option = getopt(argc, argv, "aipwrn:")) != -1;) {
    if (option == 'a') options.Hidden = true;
    else if (option == 'i') options.ItemIds = true;
    else if (option == 'p') parseOnly = true;
    else if (option == 'w') watching = true;
    else if (option == 'r') watch.Subtree = true;
    else if (option == 'n') watch.Count = ParseNumberOption(program, optarg, "-n (notifications to wait for)", 1, 1000000000);
    else FailCommand(program, kUsage);
  }
  if (optind + 1 != argc) FailCommand(program, std::string("give one absolute path; ") + kUsage);
  if (!watching && (watch.Subtree || watch.Count != 0)) FailCommand(program, std::string("-r and -n go with -w; ") + kUsage);
  std::string path = argv[optind];
  std::string error;
  bool done;
  if (watching) {
    // Interrupting ends the watch cleanly; each line shows as soon as it is printed.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    done = WatchFolder(path, watch, gStop, stdout, error);
  } else {
    done = parseOnly ? PrintParsedPath(path, stdout, error) : ListFolder(path, options, stdout, error);
  }
  if (!done) FailCommand(program, error);
  return 0;
}
