// The Excel page's Advanced tab: the row height edit keeps to the last valid height.

#include "platform/controls/Edit.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {
namespace {

TEST_F(DialogTest, TheRowHeightEditKeepsToTheLastValidHeight) {
  WithForm([](TQExport4DialogF* form) {
    form->SetExportType(aeXLS);
    auto* edit = FindOn<TEdit>(form, u"edXLSDefRowHeight");
    BringIntoView(edit);
    EXPECT_EQ(edit->Text(), u"12.75");
    edit->SetFocus();
    edit->SetText(u"");
    TTestDriver::TypeText(u"18.50");
    EXPECT_EQ(form->XLSDefRowHeight(), 18.5);
    EXPECT_EQ(edit->Text(), u"18.50");  // the text stays as typed until the edit is left
    TTestDriver::FocusNext();
    EXPECT_EQ(edit->Text(), u"18.5");

    edit->SetFocus();
    edit->SetText(u"abc");
    EXPECT_EQ(form->XLSDefRowHeight(), 18.5);
    TTestDriver::FocusNext();
    EXPECT_EQ(edit->Text(), u"18.5");
  });
}

}  // namespace
}  // namespace QExport4Test
