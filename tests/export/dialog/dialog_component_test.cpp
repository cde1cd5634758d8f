// The export dialog component: its two errors, what Execute gives the form, its references, and
// the option objects' defaults, copies and what a form file keeps of them.

#include "platform/classes/Filer.h"
#include "platform/controls/ListView.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

String ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}

TEST_F(DialogTest, AMissingSourceComponentIsNamedAndNoFormShows) {
  struct Case {
    TQExportSource Source;
    const char16_t* Message;
  };
  for (const Case& c : {Case{esDataSet, u"Export source (DataSet) is not assigned"},
                        Case{esDBGrid, u"Export source (DBGrid) is not assigned"},
                        Case{esListView, u"Export source (ListView) is not assigned"},
                        Case{esStringGrid, u"Export source (StringGrid) is not assigned"}}) {
    TQExport4Dialog bare(nullptr);
    bare.SetExportSource(c.Source);
    const Integer forms = Screen->FormCount();
    EXPECT_EQ(ErrorOf([&] { bare.Execute(); }), c.Message);
    EXPECT_EQ(Screen->FormCount(), forms);
  }
}

TEST_F(DialogTest, NoAllowedTypeIsAnError) {
  dialog->SetAllowedExports(TAllowedExports());
  EXPECT_EQ(ErrorOf([&] { dialog->Execute(); }), u"Property Allowed cannot be empty");
}

TEST_F(DialogTest, ACustomSourceIsCheckedOnlyWhenTheExportRuns) {
  TQExport4Dialog custom(nullptr);
  custom.SetExportSource(esCustom);
  bool shown = false;
  stepper.Queue([&](TQExport4DialogF*) { shown = true; });
  custom.Execute();
  EXPECT_TRUE(shown);
}

TEST_F(DialogTest, FreeingTheDataSetClearsTheReference) {
  delete table;
  EXPECT_EQ(dialog->DataSet(), nullptr);
  EXPECT_EQ(ErrorOf([&] { dialog->Execute(); }), u"Export source (DataSet) is not assigned");
}

TEST_F(DialogTest, ListedFieldsAreTheOnlyColumnsAndListsOfTheForm) {
  TStringList fields;
  fields.Add(u"Amount");
  fields.Add(u"ID");
  fields.Add(u"Remark");
  TStrings* own = dialog->ExportedFields();
  dialog->SetExportedFields(&fields);
  EXPECT_EQ(dialog->ExportedFields(), own);  // copied into the component's own list
  std::vector<String> available, exported;
  WithForm([&](TQExport4DialogF* form) {
    auto* a = dynamic_cast<TListView*>(form->FindComponent(u"lstAvailableFields"));
    auto* e = dynamic_cast<TListView*>(form->FindComponent(u"lstExportedFields"));
    for (Integer i = 0; i < a->Items()->Count(); ++i) available.push_back(a->Items()->Item(i)->Caption());
    for (Integer i = 0; i < e->Items()->Count(); ++i) exported.push_back(e->Items()->Item(i)->Caption());
  });
  EXPECT_EQ(dialog->Columns()->Count(), 3);
  // The memo starts as available, every other field as exported.
  EXPECT_EQ(available, std::vector<String>({u"Remark"}));
  EXPECT_EQ(exported, std::vector<String>({u"Amount", u"ID"}));
}

TEST(DialogOptions, TheSheetTitleDefaultAndItsEmptyReplacementDifferByABlank) {
  TQExportXLSOptions xls(nullptr);
  EXPECT_EQ(xls.SheetTitle(), u"Sheet 1");
  xls.SetSheetTitle(u"");
  EXPECT_EQ(xls.SheetTitle(), u"Sheet1");
  EXPECT_TRUE(xls.CaptionFormat()->Font().Style.Contains(xfsBold));
  EXPECT_EQ(xls.HyperlinkFormat()->Font().Underline, fulSingle);
}

TEST(DialogOptions, AssignCopiesWhatEachClassCopies) {
  TQExportXMLOptions xmlSource, xmlTarget;
  xmlSource.SetStandalone(false);
  xmlSource.SetEncoding(u"UTF-8");
  xmlSource.SetDocumentType(xtAccess);
  xmlSource.SetXMLMSAccessConvertImages(true);
  xmlTarget.Assign(&xmlSource);
  EXPECT_FALSE(xmlTarget.Standalone());
  EXPECT_EQ(xmlTarget.Encoding(), u"UTF-8");
  EXPECT_EQ(xmlTarget.DocumentType(), xtDatapacket2);
  EXPECT_FALSE(xmlTarget.XMLMSAccessConvertImages());

  TQExportAccessOptions accessSource(nullptr), accessTarget(nullptr);
  accessSource.SetPassword(u"secret");
  accessSource.SetTableName(u"T1");
  accessSource.SetCreateTable(false);
  accessTarget.SetPassword(u"mine");
  accessTarget.Assign(&accessSource);
  EXPECT_EQ(accessTarget.Password(), u"mine");
  EXPECT_EQ(accessTarget.TableName(), u"T1");
  EXPECT_FALSE(accessTarget.CreateTable());

  TQExportRTFOptions rtf(nullptr);
  EXPECT_EQ(rtf.CaptionStyle()->Alignment(), talCenter);
  EXPECT_THROW(rtf.Assign(&xmlSource), Exception);
}

TEST(DialogOptions, AFormFileOfDefaultsKeepsOnlyWhatDiffersOrMustStay) {
  RegisterExportDialogClasses();
  TQExport4Dialog original(nullptr);
  TQExport4Dialog* dialog = &original;
  dialog->SetName(u"Dialog");
  const std::string defaults = UTF8Encode(ComponentToText(dialog));
  for (const char* absent : {"SQLOptions.TableName", "SQLOptions.CommitStatement", "AllowedExports", "SheetTitle =",
                             "LinkTitle", "RowSpacing", "DefRowHeight", "AccessOptions.Password"})
    EXPECT_EQ(defaults.find(absent), std::string::npos) << absent << "\n" << defaults;
  // The locale decides the comma, so it is always kept; the access table has a non-empty default.
  EXPECT_NE(defaults.find("CSVOptions.Comma"), std::string::npos) << defaults;
  EXPECT_NE(defaults.find("AccessOptions.TableName = 'EXPORT_TABLE'"), std::string::npos) << defaults;

  dialog->SQLOptions()->SetCommitStatement(u"COMMIT;");
  dialog->SetAllowedExports(TAllowedExports{aeCSV, aeXLS});
  dialog->XLSOptions()->SetSheetTitle(u"Results");
  TQExport4Dialog copy(nullptr);
  ReadComponentText(&copy, ComponentToText(dialog));
  TQExport4Dialog* read = &copy;
  EXPECT_EQ(read->SQLOptions()->CommitStatement(), u"COMMIT;");
  EXPECT_EQ(read->AllowedExports(), (TAllowedExports{aeCSV, aeXLS}));
  EXPECT_EQ(read->XLSOptions()->SheetTitle(), u"Results");
}

}  // namespace
}  // namespace QExport4Test
