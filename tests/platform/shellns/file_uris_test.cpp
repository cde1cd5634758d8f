// File URIs, URI lists and the copied-files text: paths with spaces, Chinese, bytes that are not
// UTF-8 and URI punctuation go out as URIs that Python's URL parser reads back to the same bytes,
// and come back from URIs other programs write; what names no local file is refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/shellns/FileUris.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace shellns;

const std::vector<std::string> kPaths = {
    "/tmp/plain.txt",
    "/tmp/with space/and  two.txt",
    "/home/\xE6\xB5\x8B\xE8\xAF\x95/\xE6\x95\xB0\xE6\x8D\xAE.csv",  // Chinese
    "/tmp/bad\xFF\xFE.txt",                                           // not UTF-8
    "/tmp/50%#1?x=y&z;+,@!$'()*[]:.txt",
    "/tmp/tab\tnew\nline\r.txt",
    "/",
};

// Lines of bytes as hex, so that any byte survives the trip through a pipe and a file.
std::string Hex(const std::string& Bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : Bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

// Runs Python's URL parser over each line of a file and returns its answers, one a line.
std::vector<std::string> Python(const std::string& Script, const std::vector<std::string>& Lines) {
  TTempFolder folder("uris");
  const std::string input = (folder.Path() / "in").string();
  std::ofstream(input) << [&] {
    std::string text;
    for (const std::string& line : Lines) text += line + "\n";
    return text;
  }();
  std::vector<std::string> answers;
  FILE* pipe = popen(("/usr/bin/python3 -c '" + Script + "' " + input).c_str(), "r");
  if (pipe == nullptr) return answers;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    answers.push_back(line);
  }
  pclose(pipe);
  return answers;
}

TEST(FileUris, PythonReadsOurUrisBackToThePathsBytesAndWeReadItsUris) {
  std::vector<std::string> ours;
  for (const std::string& path : kPaths) ours.push_back(FileUri(path));
  // Python's reading of our URIs: the path part, unquoted to bytes, as hex.
  const std::vector<std::string> read = Python(
      "import sys, urllib.parse as u\n"
      "for line in open(sys.argv[1]):\n"
      "  p = u.urlparse(line.rstrip(\"\\n\"))\n"
      "  print(p.scheme, p.netloc or \"-\", u.unquote_to_bytes(p.path).hex())",
      ours);
  ASSERT_EQ(read.size(), kPaths.size()) << "python3 did not run";
  for (std::size_t i = 0; i < kPaths.size(); ++i) EXPECT_EQ(read[i], "file - " + Hex(kPaths[i])) << ours[i];

  // Python's URIs of the same bytes (its own choice of what to escape) come back to the paths.
  std::vector<std::string> hexes;
  for (const std::string& path : kPaths) hexes.push_back(Hex(path));
  const std::vector<std::string> theirs = Python(
      "import sys, urllib.parse as u\n"
      "for line in open(sys.argv[1]):\n"
      "  print(\"file://\" + u.quote(bytes.fromhex(line.strip())))",
      hexes);
  ASSERT_EQ(theirs.size(), kPaths.size());
  for (std::size_t i = 0; i < kPaths.size(); ++i) EXPECT_EQ(PathOfFileUri(theirs[i]), kPaths[i]) << theirs[i];
}

TEST(FileUris, WhatOtherProgramsWriteIsReadAndWhatNamesNoLocalFileIsRefused) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  struct TCase {
    std::string Uri;
    std::optional<std::string> Path;
  } cases[] = {
      {"file:///a/b%20c", "/a/b c"},
      {"FILE:///a", "/a"},
      {"file://localhost/a%2fb", "/a/b"},
      {"file://" + std::string(host) + "/x", "/x"},
      {"file:/short/form", "/short/form"},
      {"file:///%e6%b5%8B", "/\xE6\xB5\x8B"},
      {"file://elsewhere.example/a", std::nullopt},
      {"http://localhost/a", std::nullopt},
      {"file://", std::nullopt},
      {"file:relative/path", std::nullopt},
      {"file:///a%2", std::nullopt},
      {"file:///a%zz", std::nullopt},
      {"file:///a%00b", std::nullopt},
      {"", std::nullopt},
      // Raw control bytes: a NUL would cut the path where the system reads it.
      {std::string("file:///victim\0.txt", 19), std::nullopt},
      {"file:///a\tb", std::nullopt},
      {"file:///a\rb", std::nullopt},
      {"file:///a\x7F" "b", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(PathOfFileUri(c.Uri), c.Path) << c.Uri;
}

TEST(FileUris, ListsKeepOrderSkipCommentsAndForeignEntries) {
  EXPECT_EQ(UriList({"/a b", "/c"}), "file:///a%20b\r\nfile:///c\r\n");
  EXPECT_EQ(PathsOfUriList(UriList(kPaths)), kPaths);
  // LF ends as well as CRLF, comments, blank lines and web links are passed over, no end at all.
  EXPECT_EQ(PathsOfUriList("# from a browser\r\nhttps://example.com/x\nfile:///one\r\n\r\nfile:///two"),
            (std::vector<std::string>{"/one", "/two"}));
  EXPECT_TRUE(PathsOfUriList("").empty());
  // An entry with a raw NUL is refused whole, the others still taken; a NUL ending the text (a C
  // string's end) is no part of the last entry.
  using namespace std::string_literals;
  EXPECT_EQ(PathsOfUriList("file:///keep\r\nfile:///victim\0.txt\r\nfile:///last\0"s),
            (std::vector<std::string>{"/keep", "/last"}));
}

TEST(FileUris, CopiedFilesTextSaysCutOrCopyAndIsRefusedOtherwise) {
  const std::string text = CopiedFilesText({{"/a b", "/\xE6\xB5\x8B"}, true});
  EXPECT_EQ(text, "cut\nfile:///a%20b\nfile:///%E6%B5%8B");
  std::optional<TCopiedFiles> files = ParseCopiedFiles(text);
  ASSERT_TRUE(files.has_value());
  EXPECT_TRUE(files->Cut);
  EXPECT_EQ(files->Paths, (std::vector<std::string>{"/a b", "/\xE6\xB5\x8B"}));
  files = ParseCopiedFiles("copy\r\nfile:///x\r\n");
  ASSERT_TRUE(files.has_value());
  EXPECT_FALSE(files->Cut);
  EXPECT_EQ(files->Paths, std::vector<std::string>{"/x"});
  using namespace std::string_literals;
  files = ParseCopiedFiles("cut\nfile:///victim\0.txt\nfile:///x"s);
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(files->Paths, std::vector<std::string>{"/x"}) << "an entry with a raw NUL was taken";
  for (const char* refused : {"", "move\nfile:///x", "file:///x", "Copy\nfile:///x"})
    EXPECT_FALSE(ParseCopiedFiles(refused).has_value()) << refused;
}

}  // namespace
