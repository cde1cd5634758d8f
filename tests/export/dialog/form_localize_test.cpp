// The export form localises itself when it starts: every text the localisation table names is on
// a control of the real form, and what the message loader gives is what the form shows.

#include <map>
#include <set>

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Localize.h"
#include "platform/classes/Properties.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// The text the assignment's property shows now.
String Shown(TComponent* Control, const TLocalizeAssignment& a) {
  switch (a.Property) {
    case lpCaption: return GetStrProp(Control, GetPropInfo(Control, u"Caption"));
    case lpHint: return GetStrProp(Control, GetPropInfo(Control, u"Hint"));
    default: {
      auto* items = dynamic_cast<TStrings*>(GetObjectProp(Control, GetPropInfo(Control, u"Items")));
      return items && a.Item < items->Count() ? items->Strings(a.Item) : u"(no item " + IntToStr(a.Item) + u")";
    }
  }
}

class FormLocalizeTest : public DialogTest {
protected:
  void TearDown() override {
    GetExportLocale().OnLocalize = nullptr;
    DialogTest::TearDown();
  }
};

TEST_F(FormLocalizeTest, EveryControlTheTableNamesIsOnTheForm) {
  std::set<std::string> missing;
  WithForm([&](TQExport4DialogF* form) {
    for (const TLocalizeAssignment& a : ExportFormLocalization())
      if (!form->FindComponent(a.Control)) missing.insert(UTF8Encode(a.Control));
  });
  std::string names;
  for (const std::string& name : missing) names += name + " ";
  EXPECT_TRUE(missing.empty()) << "not on the form: " << names;
}

// Each message comes back as its id, so a text the form shows can only have come from the table
// (the form's own texts are placeholders in English).
TEST_F(FormLocalizeTest, TheFormShowsTheTablesTextsOnEveryKindOfControl) {
  GetExportLocale().OnLocalize = [](Integer Id, String& Text) { Text = u"#" + IntToStr(Id); };
  std::map<String, Integer> checkedByKind;  // class and property: how many texts checked
  WithForm([&](TQExport4DialogF* form) {
    for (const TLocalizeAssignment& a : ExportFormLocalization()) {
      TComponent* control = form->FindComponent(a.Control);
      // The captions tab names its columns after the type, from messages of its own.
      if (!control || String(a.Control) == u"tshCaptions") continue;
      EXPECT_EQ(UTF8Encode(Shown(control, a)), "#" + std::to_string(a.MessageId)) << UTF8Encode(a.Control);
      ++checkedByKind[control->ClassName() + u"." + IntToStr(a.Property)];
    }
  });
  for (const char16_t* kind : {u"TLabel.0", u"TButton.0", u"TCheckBox.0", u"TTabSheet.0", u"TMenuItem.0",
                               u"TRadioGroup.2", u"TComboBox.3"})
    EXPECT_GT(checkedByKind[kind], 0) << UTF8Encode(kind);
}

}  // namespace
}  // namespace QExport4Test
