#pragma once
// A folder listed through the namespace provider as a reader checks it by hand: each item's name,
// attributes and detail columns, and optionally its item-ID list taken apart byte by byte.

#include <cstdio>
#include <string>

struct TListingOptions {
  bool Hidden = false;     // include dot files
  bool ItemIds = false;    // print each item's parsed item-ID list
};

// Lists the folder at Path to Out; false, with the reason on Error, when it cannot be listed.
bool ListFolder(const std::string& Path, const TListingOptions& Options, std::FILE* Out, std::string& Error);
// The absolute item-ID list of Path, item by item.
bool PrintParsedPath(const std::string& Path, std::FILE* Out, std::string& Error);
