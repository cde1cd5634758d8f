// The export form: the type list, what each type shows, the Start button, the title and the file
// extension, the Tools button, and the rule its page values follow when set by program.

#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// Drives the export form from callbacks given to WithForm, through its setters, its controls'
// events, and the clicks and keys of TTestDriver. What the form shows is checked inside the
// callback or copied into locals that are checked once the form is gone. Controls are reached by
// name through Find, which reports a missing one under its name before the caller uses the
// pointer. A control must be in view before it can be clicked or focused, so such steps first make
// its page the active one. The fixture's table gives four columns, ID, Name, Amount and the memo
// Remark, of which the memo starts as not exported; many expected lists and indexes rest on that.
template <class T>
T* Find(TQExport4DialogF* form, const char16_t* name) {
  auto* control = TTestDriver::Find<T>(form, name);
  EXPECT_NE(control, nullptr) << UTF8Encode(name);
  return control;
}

// Collected in the order the radio group shows them, so comparing the result checks the order as
// well as the names.
std::vector<String> TypeNames(TQExport4DialogF* form) {
  std::vector<String> names;
  TStrings* items = Find<TRadioGroup>(form, u"rgExportType")->Items();
  for (Integer i = 0; i < items->Count(); ++i) names.push_back(items->Strings(i));
  return names;
}

// The names of the visible tabs, in page order.
String VisibleTabs(TQExport4DialogF* form) {
  String tabs;
  auto* pages = Find<TPageControl>(form, u"Pages");
  // A blank goes before each name but the first, which makes the result directly comparable with a
  // row of the table below. The substr(3) drops the leading tsh, so tshFields gives Fields.
  for (Integer i = 0; i < pages->PageCount(); ++i)
    if (pages->Pages(i)->TabVisible()) tabs += (tabs.empty() ? u"" : u" ") + pages->Pages(i)->Name().substr(3);
  return tabs;
}

TEST_F(DialogTest, TheTypeListFollowsTheEnumerationWhateverOrderItWasGivenIn) {
  // CSV is named first on purpose of the check: the form must still list MS Excel first and select
  // it.
  dialog->SetAllowedExports(TAllowedExports{aeCSV, aeXLS});
  std::vector<String> names;
  // Starts as the type that is not expected, so a callback that never ran could not pass.
  TAllowedExport selected = aeCSV;
  WithForm([&](TQExport4DialogF* form) {
    names = TypeNames(form);
    selected = form->ExportType();
  });
  EXPECT_EQ(names, (std::vector<String>{u"MS Excel", u"CSV File"}));
  EXPECT_EQ(selected, aeXLS);

  dialog->SetAllowedExports(AllExportTypes());
  WithForm([&](TQExport4DialogF* form) { names = TypeNames(form); });
  EXPECT_EQ(names, (std::vector<String>{u"MS Excel", u"MS Word", u"RTF", u"HTML", u"XML", u"DBF", u"PDF",
                                        u"Text File", u"CSV File", u"DIF File", u"SYLK File", u"LaTeX", u"SQL",
                                        u"Windows Clipboard", u"ODS File", u"ODT File", u"MS Excel 2007",
                                        u"MS Word 2007", u"MS Access", u"MS Access 2007"}));
}

TEST_F(DialogTest, EachTypeShowsItsOwnPagesAndTheCommonOnesItAllows) {
  // Export Type and Fields always show; DIF and SYLK have no options page of their own.
  const std::pair<TAllowedExport, const char16_t*> table[] = {
      {aeXLS, u"ExportType Fields Formats HeaderFooter Captions XLS"},
      {aeWord, u"ExportType Fields Formats HeaderFooter Captions RTF"},
      {aeRTF, u"ExportType Fields Formats HeaderFooter Captions RTF"},
      {aeHTML, u"ExportType Fields Formats HeaderFooter Captions HTML"},
      {aeXML, u"ExportType Fields Formats XML"},
      {aeDBF, u"ExportType Fields"},
      {aePDF, u"ExportType Fields Formats HeaderFooter Captions PDF"},
      {aeTXT, u"ExportType Fields Formats HeaderFooter Captions ASCII"},
      {aeCSV, u"ExportType Fields Formats HeaderFooter Captions ASCII"},
      {aeDIFF, u"ExportType Fields Formats HeaderFooter Captions"},
      {aeSylk, u"ExportType Fields Formats HeaderFooter Captions"},
      {aeLaTeX, u"ExportType Fields Formats HeaderFooter Captions"},
      {aeSQL, u"ExportType Fields HeaderFooter SQL"},
      {aeClipboard, u"ExportType Fields Formats HeaderFooter Captions"},
      {aeODS, u"ExportType Fields Formats HeaderFooter Captions ODS"},
      {aeODT, u"ExportType Fields Formats HeaderFooter Captions ODT"},
      {aeXlsx, u"ExportType Fields Formats HeaderFooter Captions Xlsx"},
      {aeDocx, u"ExportType Fields Formats HeaderFooter Captions Docx"},
      {aeAccess, u"ExportType Fields Captions Access"},
      {aeAccess2007, u"ExportType Fields Captions Access"},
  };
  // All types go through one form in turn, so each row also checks that the pages of the type
  // before it are hidden again.
  WithForm([&](TQExport4DialogF* form) {
    for (const auto& [type, tabs] : table) {
      form->SetExportType(type);
      // Stops the run if the type was not taken, as the tabs read next would then belong to
      // another type and only confuse the result.
      ASSERT_EQ(form->ExportType(), type);
      EXPECT_EQ(VisibleTabs(form), tabs) << type;
      // The group box is disabled for these types, and the tabs do not tell which they are: LaTeX,
      // ODS and ODT show the Formats page and still have no use of the separators, while XML has
      // both.
      const bool separators = type != aeDBF && type != aeSQL && type != aeLaTeX && type != aeODS &&
                              type != aeODT && type != aeAccess && type != aeAccess2007;
      EXPECT_EQ(Find<TGroupBox>(form, u"gbSeparators")->Enabled(), separators) << type;
    }
  });
}

TEST_F(DialogTest, CommonOptionsHideTheirPagesForEveryType) {
  // Only the fields are left among the common pages. Formats, HeaderFooter and Captions, which CSV
  // would show, must go, while its own ASCII page stays because it is not a common option.
  dialog->SetCommonOptions(TCommonOptions{coFields});
  String tabs;
  bool optionsTab = true;
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeCSV);
    tabs = VisibleTabs(form);
    // Asked for separately, since this sheet sits in the page control pcExportType and VisibleTabs
    // walks only through Pages.
    optionsTab = Find<TTabSheet>(form, u"tshExportOptions")->TabVisible();
  });
  EXPECT_EQ(tabs, u"ExportType Fields ASCII");
  EXPECT_FALSE(optionsTab);
}

TEST_F(DialogTest, APageTheNewTypeDoesNotAllowGivesWayToTheExportTypePage) {
  String active;
  WithForm([&](TQExport4DialogF* form) {
    auto* pages = Find<TPageControl>(form, u"Pages");
    form->SetExportType(aeCSV);
    pages->SetActivePage(Find<TTabSheet>(form, u"tshCaptions"));
    form->SetExportType(aeXLS);  // captions stay allowed
    EXPECT_EQ(pages->ActivePage()->Name(), u"tshCaptions");
    // SQL has no Captions page, so the active page is about to be hidden. The form must move to a
    // page that is there for every type and not leave a hidden one active.
    form->SetExportType(aeSQL);
    active = pages->ActivePage()->Name();
  });
  EXPECT_EQ(active, u"tshExportType");
}

// Shows a page, so that a click reaches its controls.
void ShowPage(TQExport4DialogF* form, const char16_t* pages, const char16_t* sheet) {
  // Changes the one page control named and nothing around it; a control nested deeper needs a call
  // for each level that is not yet in front.
  Find<TPageControl>(form, pages)->SetActivePage(Find<TTabSheet>(form, sheet));
}

TEST_F(DialogTest, StartNeedsAFileOrTheClipboardAndAnExportedField) {
  WithForm([&](TQExport4DialogF* form) {
    auto* start = Find<TButton>(form, u"bStart");
    // The two buttons clicked further down are on this page and have to be in view by then.
    ShowPage(form, u"Pages", u"tshFields");
    form->SetExportType(aeCSV);
    EXPECT_FALSE(start->Enabled());  // no file name
    form->SetExportType(aeClipboard);
    EXPECT_TRUE(start->Enabled());
    // Looked up as TControl, the base they share, because the names stand for controls of
    // different classes. All four concern a file, which the clipboard does not have; printing
    // stays available.
    for (const char16_t* name : {u"edFileName", u"laFileName", u"bBrowse", u"chShowFile"})
      EXPECT_FALSE(Find<TControl>(form, name)->Enabled()) << UTF8Encode(name);
    EXPECT_TRUE(Find<TControl>(form, u"chPrintFile")->Enabled());
    TTestDriver::Click(Find<TButton>(form, u"bDelAllExportedField"), 5, 5);
    // The clipboard is still the type, so no file name is asked for and the emptied exported list
    // is the one reason for Start to be disabled.
    EXPECT_FALSE(start->Enabled());
    TTestDriver::Click(Find<TButton>(form, u"bAddAllExportedField"), 5, 5);
    EXPECT_TRUE(start->Enabled());
    // Back to a type that needs a file. With the fields restored and a name given, both conditions
    // hold at once.
    form->SetExportType(aeCSV);
    form->SetFileName(u"/tmp/out.csv");
    EXPECT_TRUE(start->Enabled());
  });
}

TEST_F(DialogTest, FieldsGoBackInColumnOrderAndAllMoveInTheirOrder) {
  std::vector<String> available, exported;
  auto captions = [](TListView* list) {
    std::vector<String> names;
    for (Integer i = 0; i < list->Items()->Count(); ++i) names.push_back(list->Items()->Item(i)->Caption());
    return names;
  };
  WithForm([&](TQExport4DialogF* form) {
    auto* a = Find<TListView>(form, u"lstAvailableFields");
    auto* e = Find<TListView>(form, u"lstExportedFields");
    ShowPage(form, u"Pages", u"tshFields");
    // The exported list starts as ID, Name, Amount. Name is taken out first and ID second, the
    // reverse of the column order, so a list that merely appended them would read Remark, Name,
    // ID.
    e->Items()->Item(1)->SetSelected(true);  // Name
    TTestDriver::Click(Find<TButton>(form, u"bDelOneExportedField"), 5, 5);
    // Index 0 is ID; the list has shrunk to ID and Amount by now.
    e->Items()->Item(0)->SetSelected(true);  // ID
    TTestDriver::Click(Find<TButton>(form, u"bDelOneExportedField"), 5, 5);
    available = captions(a);
    // Only Amount is still exported. The three that come back are expected ahead of it, in the
    // order they had in the available list.
    TTestDriver::Click(Find<TButton>(form, u"bAddAllExportedField"), 5, 5);
    exported = captions(e);
  });
  EXPECT_EQ(available, (std::vector<String>{u"ID", u"Name", u"Remark"}));
  EXPECT_EQ(exported, (std::vector<String>{u"ID", u"Name", u"Remark", u"Amount"}));
}

TEST_F(DialogTest, ATypeChangeReplacesTheExtensionAndTheTitleNamesTheFile) {
  dialog->SetFileName(u"/out/data.csv");
  String caption, fileName;
  WithForm([&](TQExport4DialogF* form) {
    EXPECT_EQ(form->FileName(), u"/out/data.xls");  // the first type is MS Excel
    form->SetExportType(aeDocx);
    fileName = form->FileName();
    caption = form->Caption();
    // Choosing the clipboard must leave the name alone, extension included, since there is none to
    // change to.
    form->SetExportType(aeClipboard);
    EXPECT_EQ(form->FileName(), u"/out/data.docx");
    // The clipboard is no file: the title names none, and the file comes back with its type.
    EXPECT_EQ(form->Caption(), u"Export dialog");
    form->SetExportType(aeDocx);
    EXPECT_EQ(form->Caption(), u"Export dialog -- Export to [data.docx]");
    form->SetFileName(u"");
    EXPECT_EQ(form->Caption(), u"Export dialog");
    // A name without an extension gets one from the next type change, here report becoming
    // report.sql.
    form->SetFileName(u"/out/report");
    form->SetExportType(aeSQL);
    EXPECT_EQ(form->FileName(), u"/out/report.sql");
  });
  EXPECT_EQ(fileName, u"/out/data.docx");
  EXPECT_EQ(caption, u"Export dialog -- Export to [data.docx]");
  EXPECT_EQ(dialog->FileName(), u"/out/report.sql");  // the form writes the name back

  // With the switch off the name has to survive twice: when the form opens, which turned .csv into
  // .xls above, and when the type changes.
  dialog->SetAutoChangeFileExt(false);
  dialog->SetFileName(u"/out/data.csv");
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeXlsx);
    fileName = form->FileName();
  });
  EXPECT_EQ(fileName, u"/out/data.csv");
}

TEST_F(DialogTest, WithoutSaveLoadButtonsTheToolsButtonIsHidden) {
  dialog->SetSaveLoadButtons(false);
  // Starts as true, so the expected false can only come from the form.
  bool visible = true;
  WithForm([&](TQExport4DialogF* form) { visible = Find<TButton>(form, u"bTools")->Visible(); });
  EXPECT_FALSE(visible);
}

TEST_F(DialogTest, PropertiesStopAtEqualValuesAndShowOthersInTheirControls) {
  WithForm([&](TQExport4DialogF* form) {
    auto* edit = Find<TEdit>(form, u"edFileName");
    int changes = 0;
    form->SetFileName(u"/out/a.xls");
    // This takes the place of any handler the edit had. It is attached after the first
    // SetFileName, so that call is not counted, and the rest of the test leaves this edit alone.
    edit->OnChange = [&changes](TObject*) { ++changes; };
    form->SetFileName(u"/out/a.xls");
    EXPECT_EQ(changes, 0);

    form->SetExportRecCount(5);
    EXPECT_TRUE(Find<TRadioButton>(form, u"rbExportOnly")->Checked());
    EXPECT_EQ(Find<TEdit>(form, u"edExportRecCount")->Text(), u"5");
    // Zero set by program does not switch back to all records: the radio button stays on the
    // limited choice. Going back takes the click that follows.
    form->SetExportRecCount(0);
    EXPECT_TRUE(Find<TRadioButton>(form, u"rbExportOnly")->Checked());
    ShowPage(form, u"pcExportType", u"tshExportOptions");
    TTestDriver::Click(Find<TRadioButton>(form, u"rbExportAllRecords"), 3, 3);
    // Setting 10 selects the limited choice again, as 5 did, so the second click has something to
    // change. It must put the count back to 0 and disable the edit.
    form->SetExportRecCount(10);
    TTestDriver::Click(Find<TRadioButton>(form, u"rbExportAllRecords"), 3, 3);
    EXPECT_EQ(form->ExportRecCount(), 0);
    EXPECT_FALSE(Find<TEdit>(form, u"edExportRecCount")->Enabled());

    form->SetOptionsFileName(u"/cfg/a.cfg");
    // File names that differ only in case count as equal, so the second call changes nothing and
    // the first spelling stays.
    form->SetOptionsFileName(u"/cfg/A.CFG");
    EXPECT_EQ(form->OptionsFileName(), u"/cfg/a.cfg");

    // The schema option depends on the document type. Access switches it on, Datapacket switches
    // it off and hides its group, and setting it while Datapacket is chosen has no effect.
    form->SetXMLDocumentType(xtAccess);
    EXPECT_TRUE(form->XMLMSAccessUseSchema());
    form->SetXMLDocumentType(xtDatapacket2);
    EXPECT_FALSE(Find<TCheckBox>(form, u"chXMLMSAccessUseSchema")->Checked());
    EXPECT_FALSE(Find<TGroupBox>(form, u"gbXMLMSAccessOptions")->Visible());
    form->SetXMLMSAccessUseSchema(true);
    EXPECT_FALSE(form->XMLMSAccessUseSchema());

    // A character that cannot be seen is shown as # and its code, so the tab appears as #9.
    form->SetDecimalSpt(u'\t');
    EXPECT_EQ(Find<TEdit>(form, u"edDecimalSeparator")->Text(), u"#9");

    // The null text has an edit on the SQL page and another elsewhere, both standing for one
    // value: typing in the first must show up in the second.
    Find<TEdit>(form, u"edSQLNullString")->SetText(u"NULL");
    EXPECT_EQ(form->NullString(), u"NULL");
    EXPECT_EQ(Find<TEdit>(form, u"edNullString")->Text(), u"NULL");

    // Text that is no number reads as 0 and raises nothing; a later number is taken as usual.
    Find<TEdit>(form, u"edSkipRecCount")->SetText(u"x");
    EXPECT_EQ(form->SkipRecCount(), 0);
    Find<TEdit>(form, u"edSkipRecCount")->SetText(u"3");
    EXPECT_EQ(form->SkipRecCount(), 3);
  });
}

TEST_F(DialogTest, ASeparatorOrCommaEditLeftEmptyKeepsItsCharacter) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetCSVComma(u';');
    form->SetDecimalSpt(u',');
    for (const char16_t* name : {u"edCSVComma", u"edDecimalSeparator"}) {
      // Setting the text by program moves no focus, so OnExit is called directly to stand in for
      // leaving the edit. That is the moment at which an empty text must not replace the character
      // set above.
      auto* edit = Find<TEdit>(form, name);
      edit->SetText(u"");
      edit->OnExit(edit);
    }
    EXPECT_EQ(form->CSVComma(), u';');
    EXPECT_EQ(form->DecimalSpt(), u',');
    auto* comma = Find<TEdit>(form, u"edCSVComma");
    // The way back from the display form: #9 typed as text is read as a tab and not as the
    // character #.
    comma->SetText(u"#9");
    comma->OnExit(comma);
    EXPECT_EQ(form->CSVComma(), u'\t');
  });
}

TEST_F(DialogTest, OdfNamesIgnoreACaseChangeAndTheOdtBorderWidthIsKeptWithinTen) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetODSSheetName(u"Results");
    form->SetODTTableName(u"Results");
    // The new names equal the old ones but for case, so they count as no change. Both the value
    // and the text in the edit keep the first spelling.
    form->SetODSSheetName(u"RESULTS");
    form->SetODTTableName(u"RESULTS");
    EXPECT_EQ(form->ODSSheetName(), u"Results");
    EXPECT_EQ(Find<TEdit>(form, u"edODSSheetName")->Text(), u"Results");
    EXPECT_EQ(Find<TEdit>(form, u"edODTTableName")->Text(), u"Results");

    // The edit keeps what was typed until it is left.
    auto* width = Find<TEdit>(form, u"edODTBorderWidth");
    width->SetText(u"15");
    EXPECT_EQ(form->ODTBorderWidth(), 10);
    EXPECT_EQ(width->Text(), u"15");
    // Leaving the edit writes the limited value back over what was typed, 15 becoming 10.
    width->OnExit(width);
    EXPECT_EQ(width->Text(), u"10");
    // Text that is no number (pasted, or nothing left) is a width of 0, as on the ODS page.
    for (const char16_t* text : {u"wide", u""}) {
      // Set to 4 before each text so that the value is known to be something else first. Without
      // this the second round would start from the 0 left by the first and prove nothing.
      width->SetText(u"4");
      width->SetText(text);
      EXPECT_EQ(form->ODTBorderWidth(), 0) << UTF8Encode(text);
    }
  });
}

// Font size boxes take digits (and Backspace) only from the keyboard.
TEST_F(DialogTest, FontSizeBoxesTakeDigitsOnly) {
  // The type goes with each box because its page is only shown for that type.
  const struct {
    TAllowedExport Type;
    const char16_t* Box;
  } boxes[] = {{aePDF, u"cbPDFUserFontSize"},
               {aeODS, u"cbODSFontSize"},
               {aeODT, u"cbODTTextFontSize"},
               {aeODT, u"cbODTCellFontSize"}};
  WithForm([&](TQExport4DialogF* form) {
    for (const auto& b : boxes) {
      form->SetExportType(b.Type);
      auto* box = Find<TComboBox>(form, b.Box);
      // Walks from the box up to the form and makes each tab sheet on the way the active page,
      // since a single hidden level would keep the box from taking the focus.
      for (TWinControl* parent = box->Parent(); parent; parent = parent->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(parent)) sheet->PageControl()->SetActivePage(sheet);
      // A disabled control cannot take the focus, so the box is enabled here whatever the options
      // on its page say.
      box->SetEnabled(true);
      box->SetFocus();
      ASSERT_TRUE(box->Focused()) << UTF8Encode(b.Box);
      box->SetText(u"");
      // The letter and the comma are dropped, which leaves 12. Backspace makes it 1, and the 4
      // typed next makes it 14; had Backspace been refused, the text would be 124.
      TTestDriver::TypeText(u"1a,2");
      TTestDriver::Key(VK_BACK);
      TTestDriver::TypeText(u"4");
      EXPECT_EQ(box->Text(), u"14") << UTF8Encode(b.Box);
    }
  });
}

TEST_F(DialogTest, TheCaptionsGridFitsTheType) {
  struct Row {
    TAllowedExport Type;
    Integer Columns;
    const char16_t* Tab;
  };
  WithForm([&](TQExport4DialogF* form) {
    auto* grid = Find<TStringGrid>(form, u"sgrCaptions");
    // Two columns are there for each of these types, the field name and the caption. Width and
    // alignment add one each, which gives 2, 3, 3 and 4. The doubled && in a tab caption stands
    // for one visible & and not for a shortcut key.
    for (const Row& r : {Row{aeCSV, 2, u"Caption"}, Row{aeXLS, 3, u"Caption && Width"},
                         Row{aeHTML, 3, u"Caption && Align"}, Row{aeRTF, 4, u"Caption && Width && Align"}}) {
      form->SetExportType(r.Type);
      EXPECT_EQ(grid->ColCount(), r.Columns) << r.Type;
      EXPECT_EQ(Find<TTabSheet>(form, u"tshCaptions")->Caption(), r.Tab);
      EXPECT_EQ(grid->Cells(0, 0), u"Field name");
      EXPECT_EQ(grid->Cells(1, 0), u"Caption");
    }
    // One row per column, under the title row.
    EXPECT_EQ(grid->RowCount(), 1 + 4);
    // Cells takes the column first and the row second. The loop ended with RTF, so column 2 holds
    // the alignment here; for Excel it would be the width.
    EXPECT_EQ(grid->Cells(0, 2), u"Name");
    EXPECT_EQ(grid->Cells(2, 1), u"Right");  // a number
    EXPECT_EQ(grid->Cells(2, 2), u"Left");
  });
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

TEST_F(DialogTest, UserFormatsKeepOneEntryPerFieldAndTheirButtonsFollowTheList) {
  WithForm([&](TQExport4DialogF* form) {
    auto* fields = Find<TComboBox>(form, u"cbxFormatFields");
    auto* formats = Find<TComboBox>(form, u"cbxUserFormats");
    auto* list = Find<TListView>(form, u"lstUserFormats");
    // Numbers and dates only: the ID and the amount.
    ASSERT_EQ(fields->Items()->Count(), 2);
    EXPECT_FALSE(Find<TButton>(form, u"bClearUserFormats")->Enabled());
    // Index 1 is Amount, the second of the two fields offered. The suggestions are then asked for
    // directly, as is done again for the other field below.
    fields->SetItemIndex(1);
    form->SuggestUserFormats();
    EXPECT_EQ(formats->Items()->Count(), 4);
    EXPECT_EQ(formats->Text(), u"#,###,##0.00");
    form->AddUserFormat();
    // A second format for the same field. It must replace the first entry, so the list still has
    // one line and its second subitem shows the new format.
    formats->SetText(u"0.000");
    form->AddUserFormat();
    ASSERT_EQ(list->Items()->Count(), 1);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), u"Amount");
    EXPECT_EQ(list->Items()->Item(0)->SubItems()->Strings(1), u"0.000");
    // The other field, ID, has no entry yet, so this one is added next to that of Amount.
    fields->SetItemIndex(0);
    form->SuggestUserFormats();
    form->AddUserFormat();
    EXPECT_EQ(list->Items()->Count(), 2);
    EXPECT_TRUE(Find<TButton>(form, u"bEditUserFormat")->Enabled());
    // With the list empty again the three buttons that act on an entry must be disabled, as Clear
    // was at the start.
    form->ClearUserFormats();
    EXPECT_EQ(list->Items()->Count(), 0);
    for (const char16_t* name : {u"bEditUserFormat", u"bDeleteUserFormat", u"bClearUserFormats"})
      EXPECT_FALSE(Find<TButton>(form, name)->Enabled()) << UTF8Encode(name);
  });
}

TEST_F(DialogTest, SuggestionsFollowTheFieldType) {
  // Asked of the class without a form. The first suggestion matters most, as it becomes the text
  // of the format box. String fields get none, in line with the field box offering only numbers
  // and dates.
  EXPECT_EQ(TQExport4DialogF::FormatSuggestions(ectInteger), (std::vector<String>{u"#,###,##0", u"0"}));
  EXPECT_EQ(TQExport4DialogF::FormatSuggestions(ectDateTime).size(), 8u);
  EXPECT_TRUE(TQExport4DialogF::FormatSuggestions(ectString).empty());
}

TEST_F(DialogTest, TheFieldListsShowNamesOrDisplayLabels) {
  dialog->SetShowDisplayLabel(true);
  WithForm([&](TQExport4DialogF* form) {
    auto* list = Find<TListView>(form, u"lstExportedFields");
    // Both columns always exist in the list; the one not wanted gets the width 0. Switching the
    // check box swaps 195 and 0, so code that reads the captions is not affected by what is shown.
    EXPECT_EQ(list->Columns()->Items(0)->Width(), 0);
    EXPECT_EQ(list->Columns()->Items(1)->Width(), 195);
    Find<TCheckBox>(form, u"chShowDisplayLabel")->SetChecked(false);
    EXPECT_FALSE(form->ShowDisplayLabel());
    EXPECT_EQ(list->Columns()->Items(0)->Width(), 195);
    EXPECT_EQ(list->Columns()->Items(1)->Width(), 0);
  });
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

TEST(CaptionsGrid, AWidthCellKeepsDigitsUpToAThousand) {
  // Characters other than digits are dropped first, so 1a2 gives 12 and -5 gives 5. What is left
  // is held to 1000 at most: 1000 stays and 1001 does not. The long row of nines is beyond a
  // 32-bit integer and must end at the limit too, not overflow. Text without digits stays empty
  // and does not become 0.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"12", u"12"}, {u"1a2", u"12"}, {u"abc", u""}, {u"", u""}, {u"1000", u"1000"}, {u"1001", u"1000"},
      {u"99999999999", u"1000"}, {u"-5", u"5"},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(ColumnWidthText(typed), kept) << UTF8Encode(typed);
}

TEST_F(DialogTest, AStringGridSourceGivesTheCaptionsOfItsCaptionRow) {
  // Given to the fixture's owner, which frees it, so the test does not delete it.
  auto* source = new TStringGrid(&owner);
  source->SetColCount(2);
  source->SetRowCount(3);
  source->SetCells(0, 0, u"Alpha");
  source->SetCells(1, 0, u"Beta");
  // Row 1 is ordinary data between two rows that can serve as captions, row 0 with Alpha and Beta
  // and row 2 with Gamma and Delta.
  source->SetCells(0, 1, u"1");
  source->SetCells(0, 2, u"Gamma");
  source->SetCells(1, 2, u"Delta");
  dialog->SetExportSource(esStringGrid);
  dialog->SetStringGrid(source);
  dialog->SetCaptionRow(0);
  std::vector<String> captions, retyped;
  bool rowEditShown = false;
  WithForm([&](TQExport4DialogF* form) {
    auto* grid = Find<TStringGrid>(form, u"sgrCaptions");
    // Starts at 1 because row 0 of the form's grid is its title row; the captions are in column 1.
    for (Integer r = 1; r < grid->RowCount(); ++r) captions.push_back(grid->Cells(1, r));
    auto* row = Find<TEdit>(form, u"edCaptionRow");
    rowEditShown = row->Visible();
    // Another row typed in (Enter takes it, not Start) gives the captions of that row.
    Find<TPageControl>(form, u"Pages")->SetActivePage(Find<TTabSheet>(form, u"tshCaptions"));
    row->SetFocus();
    // Selects the 0 already in the edit so that the typed 2 replaces it. Otherwise the two digits
    // would run together, and 02 or 20 would be read.
    row->SelectAll();
    TTestDriver::TypeText(u"2");
    TTestDriver::Key(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrNone) << "Enter closed the dialog";
    for (Integer r = 1; r < grid->RowCount(); ++r) retyped.push_back(grid->Cells(1, r));
  });
  EXPECT_TRUE(rowEditShown);
  EXPECT_EQ(captions, (std::vector<String>{u"Alpha", u"Beta"}));
  EXPECT_EQ(retyped, (std::vector<String>{u"Gamma", u"Delta"}));
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// Reads the items from top to bottom, so that comparing the result checks their order as well.
std::vector<String> Captions(TListView* list) {
  std::vector<String> names;
  for (Integer i = 0; i < list->Items()->Count(); ++i) names.push_back(list->Items()->Item(i)->Caption());
  return names;
}

// A drop on the middle of item Index of Target, or below every item when Index is past them.
void DropOn(TQExport4DialogF* form, TListView* target, TListView* source, Integer index) {
  // An index equal to the number of items asks for a drop under the last one. With three items and
  // index 3 the rectangle is that of item 2, and the drop lands 40 below its bottom edge. The
  // target must hold at least one item, as an empty list would ask for item -1.
  const bool below = index >= target->Items()->Count();
  const TRect rect = target->ItemRect(below ? target->Items()->Count() - 1 : index);
  const Integer y = below ? rect.Bottom + 40 : (rect.Top + rect.Bottom) / 2;
  // Calls the form's drop handling directly, without moving the mouse. What gets moved is
  // therefore whatever the caller selected in the source list beforehand.
  form->DropField(target, source, rect.Left + 5, y);
}

TEST_F(DialogTest, DraggedFieldsMoveBetweenAndInsideTheLists) {
  WithForm([&](TQExport4DialogF* form) {
    Find<TPageControl>(form, u"Pages")->SetActivePage(Find<TTabSheet>(form, u"tshFields"));
    auto* available = Find<TListView>(form, u"lstAvailableFields");
    auto* exported = Find<TListView>(form, u"lstExportedFields");
    // The indexes in all the steps below count from this order, and each step starts from the
    // result of the one before, so a wrong start ends the test here.
    ASSERT_EQ(Captions(exported), (std::vector<String>{u"ID", u"Name", u"Amount"}));
    // Inside the exported list: before the item dropped on, or to the end.
    exported->Items()->Item(2)->SetSelected(true);
    DropOn(form, exported, exported, 0);
    EXPECT_EQ(Captions(exported), (std::vector<String>{u"Amount", u"ID", u"Name"}));
    exported->Items()->Item(0)->SetSelected(true);
    // Index 2 is counted before anything moves and means Name. Amount leaves place 0, the others
    // move up, and it goes in just before Name, at place 1.
    DropOn(form, exported, exported, 2);
    EXPECT_EQ(Captions(exported), (std::vector<String>{u"ID", u"Amount", u"Name"}));
    exported->Items()->Item(0)->SetSelected(true);
    // Index 3 is past the three items, so ID goes to the end.
    DropOn(form, exported, exported, 3);
    EXPECT_EQ(Captions(exported), (std::vector<String>{u"Amount", u"Name", u"ID"}));
    // Into the available list: back in column order, wherever it is dropped.
    exported->Items()->Item(2)->SetSelected(true);
    // ID is dropped on Remark, the only item there. It stands first because of the column order
    // and not because of the place of the drop.
    DropOn(form, available, exported, 0);
    EXPECT_EQ(Captions(available), (std::vector<String>{u"ID", u"Remark"}));
    // Into the exported list: before the item dropped on.
    available->Items()->Item(1)->SetSelected(true);
    // Exported now holds Amount and Name; Remark is dropped on Name and goes in before it.
    DropOn(form, exported, available, 1);
    EXPECT_EQ(Captions(exported), (std::vector<String>{u"Amount", u"Remark", u"Name"}));
    // Inside the available list: onto the item dropped on.
    exported->Items()->Item(2)->SetSelected(true);
    // Dropped on ID, and still placed after it, which shows that the point of the drop does not
    // count when a field comes from the other list.
    DropOn(form, available, exported, 0);
    ASSERT_EQ(Captions(available), (std::vector<String>{u"ID", u"Name"}));
    available->Items()->Item(0)->SetSelected(true);
    // Within the available list the dragged field takes the place of the one dropped on: ID ends
    // at index 1 and Name moves up. Going in before Name, as in the exported list, would have
    // changed nothing.
    DropOn(form, available, available, 1);
    EXPECT_EQ(Captions(available), (std::vector<String>{u"Name", u"ID"}));
    // The moved field stays selected at its new place.
    EXPECT_TRUE(available->Items()->Item(1)->Selected());
  });
}

}  // namespace
}  // namespace QExport4Test
