// An export whose files belong together (a DBF table and its memo, an XML document and its
// schema, an HTML page and its style sheet) changes them together or not at all: a full disk at
// either file leaves every earlier file as it was and no new one, and two exports into one name
// at once never leave one's table with the other's memo.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4XML.h"
#include "tests/export/FileSizeLimit.h"
#include "tests/export/replacement/SharedFolder.h"
#include "tests/export/replacement/UserFileWriters.h"

using namespace QExport4Test;
namespace fs = std::filesystem;

namespace {

using TFolderBytes = std::map<std::string, std::string>;

TFolderBytes FolderBytes(const fs::path& Folder) {
  TFolderBytes files;
  for (const auto& entry : fs::directory_iterator(Folder)) files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// Rows 1..Rows named "<Writer> <ID>", each Every-th with a note of its name repeated Repeats times.
void FillNotes(TMemoryDataSet& Table, Integer Rows, Integer Every, const String& Writer = u"A", Integer Repeats = 20) {
  Table.AddFieldDef(u"ID", ftInteger);
  Table.AddFieldDef(u"Name", ftWideString, 20);
  Table.AddFieldDef(u"Note", ftMemo);
  for (Integer i = 1; i <= Rows; ++i) {
    const String name = Writer + u" " + IntToStr(i);
    String note;
    for (Integer k = 0; k < Repeats; ++k) note += name + u" ";
    Table.AddRow({Variant(i), Variant(name), i % Every == 1 || Every == 1 ? Variant(note) : Variant()});
  }
  Table.Open();
}

struct TPair {
  const char* Main;
  const char* Companion;
  std::function<std::unique_ptr<TQExport4Text>()> Make;
};

const TPair kPairs[] = {
    {"t.dbf", "t.dbt", [] { return std::make_unique<TQExport4DBF>(nullptr); }},
    {"t.xml", "t.xsd",
     [] {
       auto xml = std::make_unique<TQExport4XML>(nullptr);
       xml->Options()->SetExportXSDSchema(true);
       return xml;
     }},
    {"t.html", "t.css",
     [] {
       auto html = std::make_unique<TQExport4HTML>(nullptr);
       html->SetUsingCSS(usExternal);
       return html;
     }},
};

}  // namespace

TEST(CompanionFiles, AFullDiskAtEitherFileLeavesEveryEarlierFileAndNoNewOne) {
  TUserCodePages western("en_US");
  // Each failing file is the largest of its export: many rows make the main file so (one note in
  // many, for the memo); a few rows with long notes make the memo so, and no rows the schema and
  // the style sheet.
  struct TRows {
    Integer Rows, Every, Repeats;
  };
  struct TCase {
    const TPair& Pair;
    bool FailAtMain;
    TRows New;
  };
  const TCase cases[] = {
      {kPairs[0], true, {3000, 3000, 20}}, {kPairs[0], false, {30, 1, 60}},
      {kPairs[1], true, {3000, 1, 1}},     {kPairs[1], false, {0, 1, 1}},
      {kPairs[2], true, {3000, 1, 1}},     {kPairs[2], false, {0, 1, 1}},
  };
  for (const TCase& test : cases) {
    const std::string failing = test.FailAtMain ? test.Pair.Main : test.Pair.Companion;
    // The new export's sizes, from a folder of its own: the limit lets all but the failing file through.
    TMemoryDataSet rows(nullptr), earlierRows(nullptr);
    FillNotes(rows, test.New.Rows, test.New.Every, u"A", test.New.Repeats);
    FillNotes(earlierRows, 2, 1);
    std::uintmax_t limit = 0, failingSize = 0;
    {
      TTempFolder sizes("companion-sizes");
      auto exporter = test.Pair.Make();
      exporter->SetDataSet(&rows);
      exporter->SetFileName(sizes.Name(test.Pair.Main));
      exporter->Execute();
      for (const auto& [name, bytes] : FolderBytes(sizes.Path()))
        (name == failing ? failingSize : limit) = std::max<std::uintmax_t>(name == failing ? failingSize : limit, bytes.size());
    }
    ASSERT_GT(failingSize, limit) << failing << " must be the largest file of its export";
    for (bool earlier : {true, false}) {
      SCOPED_TRACE(std::string("full disk at ") + failing + (earlier ? ", earlier files" : ", none"));
      TTempFolder folder("companion");
      const String target = folder.Name(test.Pair.Main);
      auto exporter = test.Pair.Make();
      if (earlier) {
        exporter->SetDataSet(&earlierRows);
        exporter->SetFileName(target);
        exporter->Execute();
        ASSERT_TRUE(fs::exists(folder.Path() / test.Pair.Companion));
      }
      const TFolderBytes before = FolderBytes(folder.Path());
      exporter->SetDataSet(&rows);
      exporter->SetFileName(target);
      try {
        TFileSizeLimit full(limit);
        exporter->Execute();
        ADD_FAILURE() << "no error";
      } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(target), String::npos) << e.what();
      }
      EXPECT_EQ(FolderBytes(folder.Path()), before);
    }
  }
}

// Two processes export a table with memos into one name at once, again and again: each time the
// table read back has the memos of its own rows (one writer's notes take one memo block each, the
// other's two, so a table paired with the other's memo file reads wrong notes).
TEST(CompanionFiles, TwoDbfExportsIntoOneNameAtOnceLeaveAMatchingPair) {
  if (RunTool("/usr/bin/python3 -c 'import dbfread'").Status != 0) GTEST_SKIP() << "dbfread is not installed";
  TUserCodePages western("en_US");
  TTempFolder folder("companion-race");
  const String target = folder.Name("t.dbf");
  const std::string check =
      "/usr/bin/python3 -c 'import sys, dbfread\n"
      "rows = list(dbfread.DBF(sys.argv[1]))\n"
      "writers = {r[\"NAME\"].split()[0] for r in rows}\n"
      "bad = [r[\"ID\"] for r in rows if r[\"NOTE\"].split() != r[\"NAME\"].split() * (8 if r[\"NAME\"][0] == \"A\" else 150)]\n"
      "print(len(writers), len(rows), bad)' '" + (folder.Path() / "t.dbf").string() + "'";
  for (int run = 0; run < 100; ++run) {
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
      children[writer] = fork();
      ASSERT_GE(children[writer], 0);
      if (children[writer] == 0) {
        int status = 0;
        try {
          TMemoryDataSet rows(nullptr);
          FillNotes(rows, writer == 0 ? 40 : 30, 1, writer == 0 ? u"A" : u"B", writer == 0 ? 8 : 150);
          TQExport4DBF dbf(nullptr);
          dbf.SetDataSet(&rows);
          dbf.SetFileName(target);
          dbf.Execute();
        } catch (const Exception& e) {
          std::fprintf(stderr, "writer %d: %s\n", writer, e.what());
          status = 1;
        }
        _exit(status);
      }
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
    }
    const TToolResult read = RunTool(check);
    ASSERT_TRUE(read.Output == "1 40 []\n" || read.Output == "1 30 []\n") << "run " << run << ": " << read.Output;
  }
}

// The files that go with an export take their places beside the file it really writes: through a
// link of the writer's own, beside the link's end, so that the real table reads its own memos.
// And another user's link at a companion's name in a shared folder (as /tmp) is refused as one at
// the export's own name is: root's file where it leads is neither written nor made.
TEST(CompanionFiles, GoBesideTheFileWrittenAndNeverThroughAnotherUsersLink) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to make links of other users";
  TUserCodePages western("en_US");
  TMemoryDataSet rows(nullptr);
  FillNotes(rows, 3, 1);
  for (const TPair& pair : kPairs) {
    const std::string companionExtension = fs::path(pair.Companion).extension();
    {
      SCOPED_TRACE(std::string(pair.Main) + " through the writer's own link");
      TSharedFolder folders;
      const fs::path archive = folders.RootOnly(), link = folders.Shared() / pair.Main;
      const fs::path real = archive / ("o" + fs::path(pair.Main).extension().string());
      TSharedFolder::Plant(link, real, 0);
      // An earlier export there, of other rows.
      TMemoryDataSet earlierRows(nullptr);
      FillNotes(earlierRows, 5, 1, u"B", 3);
      auto exporter = pair.Make();
      exporter->SetDataSet(&earlierRows);
      exporter->SetFileName(AsTarget(real));
      exporter->Execute();
      exporter->SetDataSet(&rows);
      exporter->SetFileName(AsTarget(link));
      exporter->Execute();
      EXPECT_EQ(FolderNames(folders.Shared()), std::set<std::string>{pair.Main});
      EXPECT_EQ(FolderNames(archive), (std::set<std::string>{"o" + fs::path(pair.Main).extension().string(), "o" + companionExtension}));
      if (companionExtension == ".dbt" && RunTool("/usr/bin/python3 -c 'import dbfread'").Status == 0) {
        const TToolResult read = RunTool(
            "/usr/bin/python3 -c 'import sys, dbfread\n"
            "rows = list(dbfread.DBF(sys.argv[1]))\n"
            "print(len(rows), all(r[\"NOTE\"].split() == r[\"NAME\"].split() * 20 for r in rows))' '" + real.string() + "'");
        EXPECT_EQ(read.Output, "3 True\n");
      }
      // A page names its style sheet by the name it has beside it, never by one beside the link.
      const std::string text = ReadFile(real.string());
      EXPECT_EQ(text.find("\"t" + companionExtension), std::string::npos);
      if (companionExtension == ".css") {
        EXPECT_NE(text.find("\"o.css\""), std::string::npos);
      }
    }
    {
      SCOPED_TRACE(std::string(pair.Main) + " with another user's link at " + pair.Companion);
      TSharedFolder folders;
      const fs::path live = folders.RootOnly() / "live.conf", link = folders.Shared() / pair.Companion;
      WriteFile(live.string(), "root's settings\n");
      TSharedFolder::Plant(link, live, kNobody);
      auto exporter = pair.Make();
      exporter->SetDataSet(&rows);
      exporter->SetFileName(AsTarget(folders.Shared() / pair.Main));
      try {
        exporter->Execute();
        ADD_FAILURE() << "no error";
      } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(NameInMessage(AsTarget(link)) + u": it is a link that another user made"), String::npos) << e.what();
      }
      EXPECT_EQ(ReadFile(live.string()), "root's settings\n");
      EXPECT_EQ(FolderNames(folders.Shared()), std::set<std::string>{pair.Companion});
    }
  }
}
