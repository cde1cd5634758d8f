#pragma once
// Runs an independent checker program for the export tests and gives back what it printed; reads
// and writes the files the checks look at.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace QExport4Test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct TToolResult {
  int Status = -1;
  std::string Output;
};

// Runs a shell command; its standard output and standard error together.
inline TToolResult RunTool(const std::string& command) {
  TToolResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  const int status = pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Each piece found in text after the one before it.
inline ::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = text.find(piece, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << piece << "\" not found after offset " << at << " in:\n"
                                           << text.substr(0, 4000);
    at = found + piece.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace QExport4Test
