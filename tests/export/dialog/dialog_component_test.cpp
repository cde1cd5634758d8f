// The export dialog component: its two errors, what Execute gives the form, its references, and
// the option objects' defaults, copies and what a form file keeps of them.

#include "platform/classes/Filer.h"
#include "platform/controls/ListView.h"
#include "export/dialog/QExport4DialogClasses.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

// Exercises the dialog component from outside and its option objects on their own. The DialogTest
// cases run Execute on the fixture's component or on a bare one, then look at the message raised
// or at what the form held while it was up. The DialogOptions cases open no form: they set values,
// pass them through Assign or through ComponentToText and ReadComponentText, and compare the
// receiving object with its source. ErrorOf turns a raised Exception into its message and a normal
// return into a marker text, so an error that fails to come shows up as a plain text mismatch.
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
  // Each source kind gets a component of its own, so a reference set for one case cannot hide the
  // missing one of the next.
  for (const Case& c : {Case{esDataSet, u"Export source (DataSet) is not assigned"},
                        Case{esDBGrid, u"Export source (DBGrid) is not assigned"},
                        Case{esListView, u"Export source (ListView) is not assigned"},
                        Case{esStringGrid, u"Export source (StringGrid) is not assigned"}}) {
    TQExport4Dialog bare(nullptr);
    bare.SetExportSource(c.Source);
    // Counted before Execute and compared after it: a form made by the refused call and left
    // behind would raise the number.
    const Integer forms = Screen->FormCount();
    EXPECT_EQ(ErrorOf([&] { bare.Execute(); }), c.Message);
    EXPECT_EQ(Screen->FormCount(), forms);
  }
}

TEST_F(DialogTest, NoAllowedTypeIsAnError) {
  // The fixture's component has its data set in place, so the empty set of types is what Execute
  // has to refuse here.
  dialog->SetAllowedExports(TAllowedExports());
  EXPECT_EQ(ErrorOf([&] { dialog->Execute(); }), u"Property Allowed cannot be empty");
}

TEST_F(DialogTest, ACustomSourceIsCheckedOnlyWhenTheExportRuns) {
  TQExport4Dialog custom(nullptr);
  custom.SetExportSource(esCustom);
  bool shown = false;
  // Queued before Execute because shown is read as soon as that call returns. It turns true only
  // if a form came up although no custom source was given, which is where esCustom differs from
  // the four source kinds above.
  stepper.Queue([&](TQExport4DialogF*) { shown = true; });
  custom.Execute();
  EXPECT_TRUE(shown);
}

TEST_F(DialogTest, FreeingTheDataSetClearsTheReference) {
  // The table goes while the component still refers to it, and nobody tells the component by hand:
  // it has to drop the pointer itself. Execute then fails just as it does for a data set that was
  // never assigned, instead of working with a dead one.
  delete table;
  EXPECT_EQ(dialog->DataSet(), nullptr);
  EXPECT_EQ(ErrorOf([&] { dialog->Execute(); }), u"Export source (DataSet) is not assigned");
}

TEST_F(DialogTest, ListedFieldsAreTheOnlyColumnsAndListsOfTheForm) {
  TStringList fields;
  // Amount stands before ID, the reverse of the table's order, so the exported list can show that
  // the order given here wins.
  fields.Add(u"Amount");
  fields.Add(u"ID");
  fields.Add(u"Remark");
  // Taken before the assignment, so that the comparison tells copied strings from an adopted
  // pointer. The list called fields ends with this test body, while the fixture's dialog lives on.
  TStrings* own = dialog->ExportedFields();
  dialog->SetExportedFields(&fields);
  EXPECT_EQ(dialog->ExportedFields(), own);  // copied into the component's own list
  // Filled inside the callback, as the list views belong to the form and can be read only while it
  // exists.
  std::vector<String> available, exported;
  WithForm([&](TQExport4DialogF* form) {
    auto* a = dynamic_cast<TListView*>(form->FindComponent(u"lstAvailableFields"));
    auto* e = dynamic_cast<TListView*>(form->FindComponent(u"lstExportedFields"));
    for (Integer i = 0; i < a->Items()->Count(); ++i) available.push_back(a->Items()->Item(i)->Caption());
    for (Integer i = 0; i < e->Items()->Count(); ++i) exported.push_back(e->Items()->Item(i)->Caption());
  });
  // Three and not four: Name was left out of the list, so it becomes no column and turns up in
  // neither list view.
  EXPECT_EQ(dialog->Columns()->Count(), 3);
  // The memo starts as available, every other field as exported.
  EXPECT_EQ(available, std::vector<String>({u"Remark"}));
  EXPECT_EQ(exported, std::vector<String>({u"Amount", u"ID"}));
}

// An empty title does not bring the default back. A fresh object says 'Sheet 1' with a blank, and
// setting an empty text gives 'Sheet1' without one.
TEST(DialogOptions, TheSheetTitleDefaultAndItsEmptyReplacementDifferByABlank) {
  TQExportXLSOptions xls(nullptr);
  EXPECT_EQ(xls.SheetTitle(), u"Sheet 1");
  xls.SetSheetTitle(u"");
  EXPECT_EQ(xls.SheetTitle(), u"Sheet1");
  // These starting styles matter to the form file tests below, where a format is written only as
  // far as it departs from them.
  EXPECT_TRUE(xls.CaptionFormat()->Font().Style.Contains(xfsBold));
  EXPECT_EQ(xls.HyperlinkFormat()->Font().Underline, fulSingle);
}

TEST(DialogOptions, AssignCopiesWhatEachClassCopies) {
  TQExportXMLOptions xmlSource, xmlTarget;
  xmlSource.SetStandalone(false);
  xmlSource.SetEncoding(u"UTF-8");
  // The document type and the image conversion are moved away from what a fresh object holds, and
  // the target is expected to keep its own xtDatapacket2 and false. Of the four values set here,
  // only Standalone and Encoding come across.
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
  // The target gets a password of its own so that three outcomes can be told apart: the source's
  // text would mean it was copied, an empty one that it was cleared, and the old one that Assign
  // left it alone.
  accessTarget.SetPassword(u"mine");
  accessTarget.Assign(&accessSource);
  EXPECT_EQ(accessTarget.Password(), u"mine");
  EXPECT_EQ(accessTarget.TableName(), u"T1");
  EXPECT_FALSE(accessTarget.CreateTable());

  TQExportRTFOptions rtf(nullptr);
  EXPECT_EQ(rtf.CaptionStyle()->Alignment(), talCenter);
  // Option classes that do not belong together raise an exception in Assign; the call does not
  // return quietly with nothing copied.
  EXPECT_THROW(rtf.Assign(&xmlSource), Exception);
}

TEST(DialogOptions, AFormFileOfDefaultsKeepsOnlyWhatDiffersOrMustStay) {
  RegisterExportDialogClasses();
  TQExport4Dialog original(nullptr);
  TQExport4Dialog* dialog = &original;
  dialog->SetName(u"Dialog");
  // Encoded as UTF-8 so that the property names can be searched for as ordinary char strings. The
  // searched texts are parts of lines: 'Format.' would match CaptionFormat.Font.Size as well as
  // any other path through a property whose name ends in Format.
  const std::string defaults = UTF8Encode(ComponentToText(dialog));
  // The Excel formats start bold, blue or as a note box; a form file keeps only what differs.
  for (const char* absent : {"SQLOptions.TableName", "SQLOptions.CommitStatement", "AllowedExports", "SheetTitle =",
                             "LinkTitle", "RowSpacing", "DefRowHeight", "AccessOptions.Password", "Format.",
                             "NoteFormat"})
    EXPECT_EQ(defaults.find(absent), std::string::npos) << absent << "\n" << defaults;
  // The locale decides the comma, so it is always kept; the access table has a non-empty default.
  EXPECT_NE(defaults.find("CSVOptions.Comma"), std::string::npos) << defaults;
  EXPECT_NE(defaults.find("AccessOptions.TableName = 'EXPORT_TABLE'"), std::string::npos) << defaults;

  // The three values changed here were all absent from the default text above. Finding them in the
  // copy therefore shows that they were written as well as read.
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

// Every Excel setting the dialog component holds, each away from where it starts: the captions
// no longer bold, the link format no longer blue, the note box no longer Tahoma 8 at the top left.
void SetEveryExcelSetting(TQExportXLSOptions* xls) {
  // A value left where it starts is not written to a form file, so its loss would go unnoticed. A
  // new Excel property needs a line in this function before the round trip below covers it.
  TxlsFormat* caption = xls->CaptionFormat();
  caption->Font().Style = TxlsFontStyles{xfsItalic};
  caption->Font().Size = 14;
  caption->Font().Name = u"Courier New";
  caption->Borders().Top.Style = bstThin;
  caption->Borders().DiagUp.Color = clrRed;
  caption->Fill().Pattern = ptSolid;
  caption->Fill().Foreground = clrLightYellow;
  caption->Alignment().Horizontal = halCenter;
  caption->SetWrap(true);
  caption->SetIndent(2);
  xls->HyperlinkFormat()->Font().Color = clrBlack;
  xls->DataFormat()->Font().Charset = 134;
  xls->FooterFormat()->Font().Script = fscSubscript;

  // Bound by reference, so the lines below change the options' own note format and not a local
  // copy.
  TxlsNoteFormat& note = xls->NoteFormat();
  note.Font.Name = u"arial";
  note.Font.Size = 10;
  note.Font.Style = TxlsFontStyles();
  note.Alignment.Horizontal = halGeneral;
  note.Alignment.Vertical = valBottom;
  note.FillType = nftGradient;
  note.Gradient = ngrFromCenter;
  note.BackgroundColor = 0x00FF00;
  note.Transparency = 40;

  TxlsFieldFormat* amount = xls->FieldFormats()->Add();
  amount->SetFieldName(u"金额");
  amount->SetWidth(120);
  amount->SetAggregate(aggSum);
  amount->Font().Underline = fulDouble;
  // The two styles differ from each other, one in its fill and one in its font, so a lost or
  // swapped item can be noticed.
  xls->StripStyles()->Add()->Fill().Background = clrPaleBlue;
  xls->StripStyles()->Add()->Font().Color = clrRed;

  TxlsHyperlink* link = xls->Hyperlinks()->Add();
  link->Col = 3, link->Row = 7, link->Style = hlsLocalFile;
  link->Title = u"报告", link->Target = u"/tmp/report.xls", link->ScreenTip = u"Open the report";
  link->Format()->Font().Color = clrBlue;  // blue again: the options' link format is black now

  TxlsNote* remark = xls->Notes()->Add();
  remark->Col = 2, remark->Row = 5;
  remark->Lines()->Add(u"first line");
  remark->Lines()->Add(u"第二行");
  // Only the colour is set. The note's font name stays Tahoma although the options' note format
  // says arial by now, and the reading test checks this. A new link, by contrast, starts from the
  // options' link format.
  remark->Format().Font.Color = clrDarkRed;

  struct CellCase {
    TxlsCellType Type;
    Variant Value;
  };
  // Rows count up from 1 in column 4, so the four cells lie at rows 1 to 4 and each can be told by
  // its position.
  Word row = 1;
  for (const CellCase& c : {CellCase{ctNumeric, Variant(3.25)}, CellCase{ctString, Variant(String(u"合计"))},
                            CellCase{ctBoolean, Variant(true)}, CellCase{ctDateTime, Variant::FromDateTime(45000.5)}}) {
    TxlsCell* cell = xls->Cells()->Add();
    cell->CellType = c.Type;
    cell->Col = 4, cell->Row = row++;
    cell->SetValue(c.Value);
  }
  // The indexes follow the order of the case list above: item 0 is the numeric cell and item 3 the
  // date. Reordering that list means changing these lines and the check of DateTimeValue in the
  // reading test.
  xls->Cells()->Items(0)->NumericFormat = u"0.000";
  xls->Cells()->Items(0)->Format()->Font().Style = TxlsFontStyles{xfsBold};
  xls->Cells()->Items(3)->DateTimeFormat = u"yyyy-mm-dd hh:nn";

  TxlsMergedCells* merged = xls->MergedCells()->Add();
  // Four different numbers, so that any two coordinates mixed up in writing or reading would show.
  merged->FirstCol = 1, merged->FirstRow = 2, merged->LastCol = 3, merged->LastRow = 4;
}

// The XLSOptions lines of a form text, their collections' items included: up to the next line of
// the component's own indent after the last of them.
String ExcelPart(const String& Text) {
  // Everything from the first such line to the last is taken, which relies on the writer keeping
  // the XLSOptions lines together.
  const std::size_t first = Text.find(u"  XLSOptions.");
  std::size_t end = Text.rfind(u"  XLSOptions.");
  // Has to come before the loop. Without a match end is npos too, and end + 1 would wrap round to
  // 0 and start a search from the top.
  if (first == String::npos) return String();
  // A line break and two blanks also begin the deeper lines of a collection, as in '\n    item'. A
  // third blank at end + 3 marks such a line and the search goes on; any other character there
  // ends the part. The npos test stands first so that the text is not indexed past its end.
  do end = Text.find(u"\n  ", end + 1);
  while (end != String::npos && Text[end + 3] == u' ');
  // If no later line was found end is npos, and substr cuts the oversized length down to the rest
  // of the text.
  return Text.substr(first, end - first);
}

TEST(DialogOptions, AFormFileKeepsEveryExcelFormatAndItem) {
  RegisterExportDialogClasses();
  TQExport4Dialog original(nullptr);
  original.SetName(u"Dialog");
  SetEveryExcelSetting(original.XLSOptions());
  const String text = ComponentToText(&original);
  TQExport4Dialog copy(nullptr);
  ReadComponentText(&copy, text);
  TQExportXLSOptions* from = original.XLSOptions();
  TQExportXLSOptions* read = copy.XLSOptions();

  const std::pair<TxlsFormat*, TxlsFormat*> formats[] = {
      {from->HeaderFormat(), read->HeaderFormat()},       {from->CaptionFormat(), read->CaptionFormat()},
      {from->DataFormat(), read->DataFormat()},           {from->AggregateFormat(), read->AggregateFormat()},
      {from->FooterFormat(), read->FooterFormat()},       {from->HyperlinkFormat(), read->HyperlinkFormat()}};
  for (const auto& [expected, got] : formats) EXPECT_TRUE(got->IsEqual(expected)) << UTF8Encode(text);
  // Literal values back up the IsEqual calls: two objects that were wrong in the same way, for
  // example through a setter without effect, would still equal each other.
  EXPECT_EQ(read->CaptionFormat()->Font().Name, u"Courier New");
  EXPECT_FALSE(read->CaptionFormat()->Font().Style.Contains(xfsBold));
  EXPECT_EQ(read->CaptionFormat()->Indent(), 2);

  const TxlsNoteFormat& note = read->NoteFormat();
  EXPECT_EQ(note.Font.Name, u"arial");
  EXPECT_TRUE(note.Font.IsEqual(&from->NoteFormat().Font));
  EXPECT_TRUE(note.Alignment.IsEqual(from->NoteFormat().Alignment));
  EXPECT_EQ(note.FillType, nftGradient);
  EXPECT_EQ(note.Gradient, ngrFromCenter);
  EXPECT_EQ(note.BackgroundColor, 0x00FF00);
  EXPECT_EQ(Integer(note.Transparency), 40);

  // ASSERT and not EXPECT, since the next lines index into the collection and a missing item must
  // stop the test first. The same goes for the counts further down.
  ASSERT_EQ(read->FieldFormats()->Count(), 1);
  TxlsFieldFormat* amount = read->FieldFormats()->Items(0);
  EXPECT_EQ(amount->FieldName(), u"金额");
  EXPECT_EQ(amount->Width(), 120);
  EXPECT_EQ(amount->Aggregate(), aggSum);
  EXPECT_EQ(amount->Font().Underline, fulDouble);
  EXPECT_TRUE(read->StripStyles()->IsEqual(from->StripStyles()));

  ASSERT_EQ(read->Hyperlinks()->Count(), 1);
  TxlsHyperlink* link = read->Hyperlinks()->Items(0);
  EXPECT_EQ(std::make_tuple(link->Col, link->Row, link->Style), std::make_tuple(Word(3), Word(7), hlsLocalFile));
  EXPECT_EQ(link->Title, u"报告");
  EXPECT_EQ(link->Target, u"/tmp/report.xls");
  EXPECT_EQ(link->ScreenTip, u"Open the report");
  EXPECT_EQ(link->Format()->Font().Color, clrBlue);
  EXPECT_TRUE(link->Format()->IsEqual(from->Hyperlinks()->Items(0)->Format()));

  ASSERT_EQ(read->Notes()->Count(), 1);
  TxlsNote* remark = read->Notes()->Items(0);
  EXPECT_EQ(std::make_pair(remark->Col, remark->Row), std::make_pair(Word(2), Word(5)));
  EXPECT_EQ(remark->Text(), u"first line\n第二行");
  EXPECT_EQ(remark->Format().Font.Color, clrDarkRed);
  EXPECT_EQ(remark->Format().Font.Name, u"Tahoma");

  ASSERT_EQ(read->Cells()->Count(), 4);
  for (Integer i = 0; i < 4; ++i) {
    TxlsCell* want = from->Cells()->Items(i);
    TxlsCell* got = read->Cells()->Items(i);
    EXPECT_EQ(got->CellType, want->CellType) << i;
    EXPECT_EQ(std::make_pair(got->Col, got->Row), std::make_pair(want->Col, want->Row)) << i;
    // Compared as text, so one line serves the number, the string, the boolean and the date alike.
    EXPECT_EQ(VarToStr(got->GetValue()), VarToStr(want->GetValue())) << i;
    EXPECT_EQ(got->NumericFormat, want->NumericFormat) << i;
    EXPECT_EQ(got->DateTimeFormat, want->DateTimeFormat) << i;
    EXPECT_TRUE(got->Format()->IsEqual(want->Format())) << i;
  }
  // The text of a date need not carry its full value, so the number itself is checked too. 45000.5
  // has an exact binary form, which lets the doubles be compared for equality.
  EXPECT_EQ(read->Cells()->Items(3)->DateTimeValue, 45000.5);

  ASSERT_EQ(read->MergedCells()->Count(), 1);
  TxlsMergedCells* merged = read->MergedCells()->Items(0);
  EXPECT_EQ(std::make_tuple(merged->FirstCol, merged->FirstRow, merged->LastCol, merged->LastRow),
            std::make_tuple(Word(1), Word(2), Word(3), Word(4)));
  // Nothing else is lost or added: written again, the copy gives the same Excel part.
  EXPECT_EQ(ExcelPart(ComponentToText(&copy)), ExcelPart(text));
}

TEST(DialogOptions, AFormFileNamesExcelFormatValuesByPath) {
  RegisterExportDialogClasses();
  TQExport4Dialog dialog(nullptr);
  // Written by hand and not by ComponentToText, so the paths and value names themselves are fixed.
  // A rename made in writer and reader alike would pass the round trips above but would fail on
  // this text.
  ReadComponentText(&dialog, uR"(object Dialog: TQExport4Dialog
  XLSOptions.CaptionFormat.Font.Size = 12
  XLSOptions.CaptionFormat.Font.Style = [xfsItalic]
  XLSOptions.DataFormat.Borders.Bottom.Style = bstDouble
  XLSOptions.DataFormat.Fill.Background = clrGold
  XLSOptions.NoteFormat.Font.Name = 'Arial'
  XLSOptions.NoteFormat.Alignment.Vertical = valCenter
  XLSOptions.Hyperlinks = <
    item
      Col = 2
      Row = 9
      Target = 'https://example.org'
      Title = 'Site'
    end>
end
)");
  TQExportXLSOptions* xls = dialog.XLSOptions();
  EXPECT_EQ(xls->CaptionFormat()->Font().Size, 12);
  // The set in the text replaces the starting one and does not add to it: the captions' bold is
  // gone.
  EXPECT_EQ(xls->CaptionFormat()->Font().Style, TxlsFontStyles{xfsItalic});
  EXPECT_EQ(xls->DataFormat()->Borders().Bottom.Style, bstDouble);
  EXPECT_EQ(xls->DataFormat()->Fill().Background, clrGold);
  EXPECT_EQ(xls->NoteFormat().Font.Name, u"Arial");
  EXPECT_EQ(xls->NoteFormat().Font.Size, 8);  // the rest of the note box as it starts
  EXPECT_EQ(xls->NoteFormat().Alignment.Vertical, valCenter);
  ASSERT_EQ(xls->Hyperlinks()->Count(), 1);
  TxlsHyperlink* link = xls->Hyperlinks()->Items(0);
  // Column, row, target and title are enough for a valid link; Style and ScreenTip are not in the
  // text.
  EXPECT_TRUE(link->IsValid());
  EXPECT_EQ(link->Format()->Font().Color, clrBlue);  // from the link format, as a link added by hand
}

}  // namespace
}  // namespace QExport4Test
