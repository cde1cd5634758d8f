#pragma once
// The demo's database: a db.mdb laid out like the program's (the project's schema) holding a few
// stored tests and their samples, made in a temporary folder that becomes the current one, so the
// form's connection string finds it by the program's own relative name. Once the form has opened
// it, Discard removes both (the open connection keeps reading the file): the demo usually ends by
// a signal, which leaves no destructor to run.

#include <filesystem>

class TDemoDatabase {
public:
  // Raises EADOError or a file-system error when the folder or the file cannot be made.
  TDemoDatabase();
  ~TDemoDatabase() { Discard(); }
  TDemoDatabase(const TDemoDatabase&) = delete;
  TDemoDatabase& operator=(const TDemoDatabase&) = delete;

  // Goes back to the previous folder and removes the database's.
  void Discard();

private:
  std::filesystem::path FFolder;
  std::filesystem::path FPrevious;
};
