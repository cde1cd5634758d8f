// The program's dialogs answer the keyboard: Enter clicks the focused button, Escape closes a
// dialog as its cancel button does.

#include "tests/app/AppFixture.h"

namespace apptest {
namespace {

using DialogKeys = ProgramTest;

// Gives nullptr both when no component has that name and when it is not a windowed control.
TWinControl* DialogPart(TForm* Dialog, const String& Name) {
  return dynamic_cast<TWinControl*>(Dialog->FindComponent(Name));
}

TEST_F(DialogKeys, StatisticsCloseByEnterOnTheFocusedButtonAndByEscape) {
  {
    // The stored test must be in the database before the program opens it; the wait below is for
    // the statistics button to become enabled.
    TADOConnection db(nullptr);
    db.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;");
    db.Execute(u"INSERT INTO [测试列表] ([SID], [测试名称]) VALUES (1, 'old')");
  }
  CreateProgram();
  ASSERT_TRUE(PumpUntil([&] { return Enabled(u"统计信息按钮"); }));
  for (Word key : {Word(VK_RETURN), Word(VK_ESCAPE)}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    bool closed = false;
    ClickIntoModal(u"统计信息按钮", [&] {
      // The operator tabs to the close button.
      for (int i = 0; i < 30 && Frm_TongJi->ActiveControl() != DialogPart(Frm_TongJi, u"RzBitBtn1"); ++i)
        TTestDriver::FocusNext();
      // The tabbing gives up after 30 steps, so a button that cannot be reached fails here instead
      // of looping forever.
      ASSERT_EQ(Frm_TongJi->ActiveControl(), DialogPart(Frm_TongJi, u"RzBitBtn1"));
      TTestDriver::Key(key);
      // Either a modal result or a hidden form counts as closed. If the key did neither, Close
      // ends the modal loop, so the test fails at the check after it rather than hanging.
      closed = Frm_TongJi->ModalResult() != mrNone || !Frm_TongJi->Visible();
      if (!closed) Frm_TongJi->Close();
    });
    EXPECT_TRUE(closed);
  }
}

TEST_F(DialogKeys, EscapeCancelsTheNewTestDialog) {
  auto gauge = StartGauge({"--script", WriteScript(Folder.Path(), {12.5})});
  CreateProgram({gauge->Line(0)});
  GoOnline(*gauge);
  bool closed = false;
  ClickIntoModal(u"按钮_新建测试", [&] {
    DialogPart(Frm_New, u"名称框")->SetText(u"typed");
    TTestDriver::Key(VK_ESCAPE);
    closed = Frm_New->ModalResult() != mrNone || !Frm_New->Visible();
    if (!closed) Frm_New->Close();
  });
  EXPECT_TRUE(closed);
  // The unchanged caption and the disabled start button show that the typed name did not prepare a
  // test.
  EXPECT_EQ(CaptionOf(u"按钮_新建测试"), u"new test");
  EXPECT_FALSE(Enabled(u"按钮_开始测试"));
}

}  // namespace
}  // namespace apptest
