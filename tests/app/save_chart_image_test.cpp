// "save as": the chart stored as a JPEG picture under the name typed in the toolkit's save
// dialog, read back by ImageMagick and jpeginfo; Cancel writes nothing; a file that cannot be
// written is reported; and the program's files still resolve from its working folder after the
// dialog closed in another one.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/controls/DialogScript.h"
#include "tests/app/AppFixture.h"
#include "widgets/RzEdit.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

std::string OutputOf(const std::string& Command) {
  std::string out;
  std::FILE* pipe = popen((Command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) out += buffer;
  const int status = pclose(pipe);
  if (status != 0) out += "[exit " + std::to_string(status) + "]";
  return out;
}

class SaveChartImage : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ResetDialogScript();
  }
  void TearDown() override {
    ResetDialogScript();
    ProgramTest::TearDown();
  }
  // Types Name into the dialog and presses Enter; notes whether the chart's tool bar was hidden.
  void QueueTypedName(const String& Name) {
    QueueDialogStep([this, Name](TForm* Dialog) {
      ToolBarHiddenInDialog = !Main().曲线显示()->GetToolBar(0)->Visible();
      auto* edit = TTestDriver::Find<Rz::TRzEdit>(Dialog, u"edtFileName");
      edit->SetFocus();
      TTestDriver::TypeText(Name);
      TTestDriver::Key(VK_RETURN);
    });
  }
  bool ToolBarVisible() const { return Main().曲线显示()->GetToolBar(0)->Visible(); }

  bool ToolBarHiddenInDialog = false;
};

TEST_F(SaveChartImage, ATypedNameBecomesAJpegOfTheChartWithoutItsToolBar) {
  CreateProgram();
  QueueTypedName(u"chart");
  Click(u"按钮_另存为");
  const fs::path file = Folder.Path() / "chart.jpg";
  ASSERT_TRUE(fs::exists(file)) << "the default extension is added and the dialog starts in the working folder";
  EXPECT_TRUE(ToolBarHiddenInDialog);
  EXPECT_TRUE(ToolBarVisible()) << "the tool bar is back after the save";
  TiPlot* chart = Main().曲线显示();
  EXPECT_EQ(OutputOf("identify -format '%m %wx%h %[interlace]' " + file.string()),
            "JPEG " + std::to_string(chart->Width()) + "x" + std::to_string(chart->Height()) + " JPEG");
  const std::string check = OutputOf("jpeginfo -c " + file.string());
  EXPECT_NE(check.find(" P "), std::string::npos) << "progressive: " << check;
  EXPECT_NE(check.find(" OK"), std::string::npos) << check;
  EXPECT_EQ(check.find("[exit"), std::string::npos) << check;
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SaveChartImage, CancelWritesNothing) {
  CreateProgram();
  QueueDialogCancel();
  Click(u"按钮_另存为");
  EXPECT_TRUE(ToolBarVisible());
  for (const auto& entry : fs::directory_iterator(Folder.Path()))
    EXPECT_NE(entry.path().extension(), ".jpg") << entry.path();
  EXPECT_EQ(fs::current_path(), Folder.Path());
}

TEST_F(SaveChartImage, TheProgramsFilesStillResolveFromItsFolderAfterTheDialogMovedElsewhere) {
  fs::create_directories(Folder.Path() / "pictures");
  CreateProgram();
  QueueTypedName(UTF8ToString((Folder.Path() / "pictures" / "chart").string()));
  Click(u"按钮_另存为");
  EXPECT_TRUE(fs::exists(Folder.Path() / "pictures" / "chart.jpg"));
  EXPECT_EQ(fs::current_path(), Folder.Path()) << "db.mdb and the program's other files are found here";
}

TEST_F(SaveChartImage, AFileThatCannotBeWrittenIsReported) {
  CreateProgram();
  // Nobody, root included, may create a file here.
  QueueTypedName(u"/proc/chart");
  Click(u"按钮_另存为");
  EXPECT_FALSE(fs::exists("/proc/chart.jpg"));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const String& text = ShownMessageBoxes()[0].Text;
  EXPECT_NE(text.find(u"not saved to /proc/chart.jpg"), String::npos) << UTF8Encode(text);
  EXPECT_TRUE(ToolBarVisible());
  EXPECT_EQ(fs::current_path(), Folder.Path());
}

}  // namespace
}  // namespace apptest
