/*
 * Checks how each field class stores, converts and prints a value. The fixture opens a table with
 * one column per field type and leaves a row open for insertion, so the tests can write through
 * the typed setters and read back through the others. What is refused matters as much as what is
 * accepted: text that cannot be parsed, numbers out of range and conversions a class does not
 * offer each raise. Blobs and memos are also taken through streams and byte arrays to show that
 * their bytes survive.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/data/Fields.h"
#include "platform/system/MemoryStream.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

// One column of every field class, and one row being inserted to write into.
class FieldsTest : public ::testing::Test {
protected:
  // The columns must be defined before Open, which builds a field for each, and Append must come
  // last because the setters need edit or insert mode.
  FieldsTest() : table(nullptr) {
    table.AddFieldDef(u"WS", ftWideString, 30);
    table.AddFieldDef(u"S", ftString, 8);
    table.AddFieldDef(u"I", ftInteger);
    table.AddFieldDef(u"SI", ftSmallint);
    table.AddFieldDef(u"W", ftWord);
    table.AddFieldDef(u"L", ftLargeint);
    table.AddFieldDef(u"A", ftAutoInc);
    table.AddFieldDef(u"F", ftFloat);
    table.AddFieldDef(u"C", ftCurrency);
    // The first number is the count of decimals, the second the precision, which the tests read
    // back as Size 4 and Precision 10.
    table.AddFieldDef(u"B", ftBCD, 4, 10);
    table.AddFieldDef(u"Bo", ftBoolean);
    table.AddFieldDef(u"D", ftDate);
    table.AddFieldDef(u"T", ftTime);
    table.AddFieldDef(u"DT", ftDateTime);
    table.AddFieldDef(u"Bl", ftBlob);
    table.AddFieldDef(u"M", ftMemo);
    table.AddFieldDef(u"WM", ftWideMemo);
    table.AddFieldDef(u"By", ftBytes, 16);
    table.AddFieldDef(u"VB", ftVarBytes, 16);
    table.Open();
    table.Append();
  }
  TField* F(const char16_t* name) { return table.FieldByName(name); }

  TFixedFormatSettings settings;
  TMemoryDataSet table;
};

TEST_F(FieldsTest, ClassesSizesAndWidthsFollowTheFramework) {
  // The data size counts storage, not characters: 30 wide characters plus a terminator take 31 * 2
  // = 62 bytes, 8 narrow ones take 9, and 16 variable bytes take 18 with two for their length.
  // Blobs report 0. Byte fields are 32 wide, two digits for each of 16 bytes.
  struct Case {
    const char16_t* name;
    TFieldType type;
    Integer dataSize;
    Integer displayWidth;
    bool isBlob;
  } cases[] = {
      {u"WS", ftWideString, 62, 30, false}, {u"S", ftString, 9, 8, false},
      {u"I", ftInteger, 4, 11, false},      {u"SI", ftSmallint, 2, 6, false},
      {u"W", ftWord, 2, 5, false},          {u"L", ftLargeint, 8, 15, false},
      {u"A", ftAutoInc, 4, 11, false},      {u"F", ftFloat, 8, 10, false},
      {u"C", ftCurrency, 8, 10, false},     {u"B", ftBCD, 34, 10, false},
      {u"Bo", ftBoolean, 2, 5, false},      {u"D", ftDate, 4, 10, false},
      {u"T", ftTime, 4, 10, false},         {u"DT", ftDateTime, 8, 18, false},
      {u"Bl", ftBlob, 0, 10, true},         {u"M", ftMemo, 0, 10, true},
      {u"WM", ftWideMemo, 0, 10, true},     {u"By", ftBytes, 16, 32, false},
      {u"VB", ftVarBytes, 18, 32, false},
  };
  for (const Case& c : cases) {
    TField* field = F(c.name);
    // Names the column in a failure report, since one loop checks them all.
    SCOPED_TRACE(UTF8Encode(c.name));
    EXPECT_EQ(field->DataType(), c.type);
    EXPECT_EQ(field->DataSize(), c.dataSize);
    EXPECT_EQ(field->DisplayWidth(), c.displayWidth);
    EXPECT_EQ(field->IsBlob(), c.isBlob);
    EXPECT_TRUE(field->Visible());
    EXPECT_EQ(field->DisplayLabel(), field->FieldName());
  }
  EXPECT_EQ(dynamic_cast<TBCDField*>(F(u"B"))->Precision(), 10);
  EXPECT_EQ(F(u"B")->Size(), 4);
  EXPECT_EQ(dynamic_cast<TFloatField*>(F(u"F"))->Precision(), 15);
  EXPECT_NE(dynamic_cast<TLargeintField*>(F(u"L")), nullptr);
  // An auto-increment field is a 4-byte integer, so code must not cast it to the large class.
  EXPECT_EQ(dynamic_cast<TLargeintField*>(F(u"A")), nullptr);

  // Values set by hand replace the defaults derived from the column, and DisplayName follows the
  // label.
  F(u"I")->SetDisplayWidth(3);
  F(u"I")->SetDisplayLabel(u"Count");
  EXPECT_EQ(F(u"I")->DisplayWidth(), 3);
  EXPECT_EQ(F(u"I")->DisplayName(), u"Count");
}

TEST_F(FieldsTest, FloatsRoundHalvesToEvenAndPrintFifteenDigits) {
  // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. The sum 0.1 + 0.2 is
  // stored as slightly more than 0.3, and fifteen digits are few enough to hide the difference.
  struct Case {
    double value;
    Integer asInteger;
    const char16_t* asString;
  } cases[] = {
      {2.5, 2, u"2.5"},   {3.5, 4, u"3.5"},    {-2.5, -2, u"-2.5"},   {0.1 + 0.2, 0, u"0.3"},
      {1.0 / 3, 0, u"0.333333333333333"},    {12.75, 13, u"12.75"}, {1e-5, 0, u"1E-5"},
  };
  TField* f = F(u"F");
  for (const Case& c : cases) {
    f->SetAsFloat(c.value);
    EXPECT_EQ(f->AsInteger(), c.asInteger) << c.value;
    EXPECT_EQ(f->AsString(), c.asString) << c.value;
    EXPECT_EQ(VarType(f->Value()), varDouble);
  }
  f->SetAsFloat(1e12);
  // Raises instead of wrapping round. The 1e10 below is also too big for 32 bits but fits the
  // 64-bit read.
  EXPECT_THROW(f->AsInteger(), EDatabaseError) << "does not fit an Integer";
  f->SetAsFloat(1e10);
  EXPECT_EQ(f->AsLargeInt(), 10000000000LL);
}

TEST_F(FieldsTest, TextConvertsToNumbersOrFailsWithAConversionError) {
  TField* s = F(u"WS");
  s->SetAsString(u"12.5");
  EXPECT_DOUBLE_EQ(s->AsFloat(), 12.5);
  // A text field does not round: "12.5" is no integer text, although a float field holding 12.5
  // could be read as an integer. Spaces around a number are accepted.
  EXPECT_THROW(s->AsInteger(), EConvertError);
  s->SetAsString(u" 42 ");
  EXPECT_EQ(s->AsInteger(), 42);
  EXPECT_EQ(s->AsLargeInt(), 42);
  // Empty text is an error here and not zero, unlike Null. A decimal comma and trailing letters
  // are refused as well.
  for (const char16_t* junk : {u"abc", u"", u"1,5", u"12.50x"}) {
    s->SetAsString(junk);
    EXPECT_THROW(s->AsFloat(), EConvertError) << UTF8Encode(junk);
  }
  s->SetAsFloat(0.1 + 0.2);
  EXPECT_EQ(s->AsString(), u"0.3");
  s->SetAsInteger(-7);
  EXPECT_EQ(s->AsString(), u"-7");
  s->SetAsString(u"yes");
  EXPECT_TRUE(s->AsBoolean());
  s->SetAsString(u"no");
  EXPECT_FALSE(s->AsBoolean());
}

// The row comes straight from Append and no column has been assigned. Value keeps Null apart from
// zero, but the typed getters do not, so code that cares must ask IsNull.
TEST_F(FieldsTest, NullReadsAsEmptyTextAndZero) {
  for (Integer i = 0; i < table.FieldCount(); ++i) {
    TField* field = table.Fields()->Fields(i);
    SCOPED_TRACE(UTF8Encode(field->FieldName()));
    EXPECT_TRUE(field->IsNull());
    EXPECT_TRUE(VarIsNull(field->Value()));
    EXPECT_EQ(field->AsString(), u"");
  }
  for (const char16_t* name : {u"WS", u"I", u"SI", u"L", u"F", u"C", u"B"}) {
    EXPECT_EQ(F(name)->AsInteger(), 0) << UTF8Encode(name);
    EXPECT_EQ(F(name)->AsFloat(), 0) << UTF8Encode(name);
  }
  EXPECT_FALSE(F(u"Bo")->AsBoolean());
  EXPECT_EQ(F(u"DT")->AsDateTime(), 0);
  EXPECT_EQ(dynamic_cast<TBlobField*>(F(u"Bl"))->BlobSize(), 0);
}

TEST_F(FieldsTest, ValueIntoGivesWhatValueGives) {
  F(u"WS")->SetAsString(u"宽文字");
  F(u"S")->SetAsString(u"text");
  F(u"I")->SetAsInteger(42);
  F(u"F")->SetAsFloat(1.5);
  F(u"DT")->SetAsDateTime(45000.25);
  for (Integer i = 0; i < table.FieldCount(); ++i) {
    TField* field = table.Fields()->Fields(i);
    SCOPED_TRACE(UTF8Encode(field->FieldName()));
    // The target starts out holding longer text of another type, so anything ValueInto failed to
    // replace would show up.
    Variant into(String(u"an earlier, longer text of the cell"));
    field->ValueInto(into);
    const Variant value = field->Value();
    EXPECT_EQ(VarType(into), VarType(value));
    // Byte arrays are compared by type alone. The columns left unassigned take part too and must
    // turn the old text into Null.
    if (!VarIsArray(value)) {
      EXPECT_EQ(VarToStr(into), VarToStr(value));
    }
  }
}

TEST_F(FieldsTest, NumberFieldsCheckWhatIsWritten) {
  F(u"I")->SetAsString(u"");
  EXPECT_TRUE(F(u"I")->IsNull());
  // Writing a fraction into an integer field rounds as reading one does: the half goes to the even
  // 2.
  F(u"I")->SetAsFloat(2.5);
  EXPECT_EQ(F(u"I")->AsInteger(), 2);
  // The text is converted when it is written, so the stored value is an integer and not the
  // string.
  F(u"I")->SetValue(Variant(u"17"));
  EXPECT_EQ(F(u"I")->AsInteger(), 17);
  EXPECT_EQ(VarType(F(u"I")->Value()), varInteger);
  // The large field has not been written yet, so its value is Null and not a 64-bit zero.
  EXPECT_EQ(VarType(F(u"L")->Value()), varNull);
  F(u"L")->SetAsLargeInt(10000000000LL);
  EXPECT_EQ(F(u"L")->AsString(), u"10000000000");
  EXPECT_EQ(VarType(F(u"L")->Value()), varInt64);
  EXPECT_THROW(F(u"L")->AsInteger(), EDatabaseError);

  try {
    F(u"I")->SetAsString(u"12a");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'12a' is not a valid integer value for field 'I'");
  }
  try {
    // 40000 fits the Integer parameter but not the column's 16 bits. A value out of range raises
    // EDatabaseError, whereas text that cannot be read raises EConvertError.
    F(u"SI")->SetAsInteger(40000);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"40000 is not a valid value for field 'SI'. The allowed range is -32768 to 32767");
  }
  EXPECT_THROW(F(u"W")->SetAsInteger(-1), EDatabaseError);
  EXPECT_THROW(F(u"F")->SetAsString(u"1,5"), EConvertError);
  EXPECT_THROW(F(u"B")->SetAsString(u"x"), EConvertError);

  // Scaled by 10000 this is 123456.5, halfway between two storable values, and it ends on the even
  // one, 123456.
  F(u"B")->SetAsString(u"12.34565");
  EXPECT_EQ(F(u"B")->AsCurrency(), Currency::FromScaled(123456)) << "BCD keeps four decimals";
  EXPECT_EQ(F(u"B")->AsString(), u"12.3456");
  EXPECT_EQ(VarType(F(u"B")->Value()), varCurrency);
  // Currency counts ten-thousandths, so 25000 stands for 2.5.
  F(u"C")->SetAsCurrency(Currency::FromScaled(25000));
  EXPECT_DOUBLE_EQ(F(u"C")->AsFloat(), 2.5);
}

TEST_F(FieldsTest, NumberTextAndValuesGoThroughOneParsing) {
  struct {
    const char16_t* Name;
    const char16_t* Bad;
    const char16_t* Message;
  } cases[] = {
      {u"I", u" 7 x", u"' 7 x' is not a valid integer value for field 'I'"},
      {u"F", u"1.2.3", u"'1.2.3' is not a valid floating point value for field 'F'"},
      {u"B", u"abc", u"'abc' is not a valid floating point value for field 'B'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Name));
    TField* field = F(c.Name);
    field->SetAsString(u" 12 ");
    EXPECT_EQ(field->AsInteger(), 12);
    field->SetAsString(u"   ");
    EXPECT_TRUE(field->IsNull()) << "blank text clears";
    field->SetValue(Variant(u"5"));
    EXPECT_EQ(field->AsInteger(), 5) << "a text Value is parsed";
    field->SetValue(Variant(9));
    EXPECT_EQ(field->AsInteger(), 9);
    field->SetValue(Null());
    EXPECT_TRUE(field->IsNull());
    // A known good value, so the loop can show that a rejected write leaves it alone.
    field->SetAsInteger(3);
    // Tries the same bad text through SetAsString and through SetValue; both must give the same
    // message.
    for (bool asValue : {false, true}) {
      try {
        if (asValue) field->SetValue(Variant(c.Bad));
        else field->SetAsString(c.Bad);
        // Not FAIL, which would leave the test and skip the remaining cases.
        ADD_FAILURE() << "bad text was taken";
      } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), c.Message);
      }
      EXPECT_EQ(field->AsInteger(), 3) << "bad text leaves the value";
    }
  }
}

TEST_F(FieldsTest, ConversionsAClassDoesNotOfferAreRefused) {
  try {
    F(u"F")->AsBoolean();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"Cannot access field 'F' as type Boolean");
  }
  // Refusal works in both directions and even where a number lies behind the value: a date-time is
  // not read as an integer, nor an integer written as a date.
  EXPECT_THROW(F(u"DT")->AsInteger(), EDatabaseError);
  EXPECT_THROW(F(u"Bl")->AsFloat(), EDatabaseError);
  EXPECT_THROW(F(u"I")->SetAsDateTime(1.0), EDatabaseError);
}

TEST_F(FieldsTest, BooleansReadAndWriteTheirWords) {
  TBooleanField* b = dynamic_cast<TBooleanField*>(F(u"Bo"));
  b->SetAsBoolean(true);
  EXPECT_EQ(b->AsString(), u"True");
  EXPECT_EQ(b->AsInteger(), 1);
  EXPECT_EQ(VarType(b->Value()), varBoolean);
  // Whole words, their first letters and the digits 1 and 0 are accepted, in either case.
  struct Case {
    const char16_t* text;
    bool value;
  } cases[] = {{u"false", false}, {u"T", true}, {u"f", false}, {u"Yes", true}, {u"n", false}, {u"1", true}, {u"0", false}};
  for (const Case& c : cases) {
    b->SetAsString(c.text);
    EXPECT_EQ(b->AsBoolean(), c.value) << UTF8Encode(c.text);
  }
  EXPECT_THROW(b->SetAsString(u"maybe"), EConvertError);
  // The word for true comes first, then the one for false. Matching still ignores case, and the
  // width becomes that of the longer word, "Off", in place of the 5 needed for "False".
  b->SetDisplayValues(u"On;Off");
  b->SetAsString(u"off");
  EXPECT_EQ(b->AsString(), u"Off");
  EXPECT_EQ(b->DisplayWidth(), 3);
}

TEST_F(FieldsTest, DisplayTextAppliesTheDisplayFormatButAsStringDoesNot) {
  auto* f = dynamic_cast<TFloatField*>(F(u"F"));
  f->SetAsFloat(2.5);
  // The format affects only what is shown. AsString keeps the plain form, so it can be stored or
  // parsed again without group separators or padding.
  f->SetDisplayFormat(u"0.00");
  EXPECT_EQ(f->DisplayText(), u"2.50");
  EXPECT_EQ(f->AsString(), u"2.5");
  auto* i = dynamic_cast<TIntegerField*>(F(u"I"));
  i->SetAsInteger(1234567);
  i->SetDisplayFormat(u"#,##0");
  EXPECT_EQ(i->DisplayText(), u"1,234,567");
  EXPECT_EQ(i->AsString(), u"1234567");

  auto* dt = dynamic_cast<TDateTimeField*>(F(u"DT"));
  // The fraction is the part of the day gone by: 0.75 * 24 = 18 hours.
  dt->SetAsDateTime(45000.75);  // 2023-03-15 18:00
  dt->SetDisplayFormat(u"yyyy-mm-dd hh:nn");
  EXPECT_EQ(dt->DisplayText(), u"2023-03-15 18:00");
  EXPECT_EQ(dt->AsString(), u"3/15/2023 6:00:00 PM");
  // The same value in a date field prints without its time.
  F(u"D")->SetAsDateTime(45000.75);
  EXPECT_EQ(F(u"D")->AsString(), u"3/15/2023");
  F(u"DT")->SetAsString(u"3/16/2023");
  // Text with no time means midnight, so the result is the whole number of the following day.
  EXPECT_EQ(F(u"DT")->AsDateTime(), 45001);
  // A Null blob shows the word in lower case, one with content in capitals.
  EXPECT_EQ(F(u"Bl")->DisplayText(), u"(blob)");
  F(u"Bl")->SetAsString(u"x");
  EXPECT_EQ(F(u"Bl")->DisplayText(), u"(BLOB)");
}

TEST_F(FieldsTest, BlobsKeepTheirBytesExactly) {
  // The bytes include zeros, so the length is passed explicitly. The literal is split after \x1a
  // because a, b and c are hex digits and would otherwise be read as part of the escape.
  const AnsiString bytes("\x00\xff\x80\x1a" "abc\x00", 8);
  auto* blob = dynamic_cast<TBlobField*>(F(u"Bl"));
  blob->SetAsBytes(bytes);
  EXPECT_EQ(blob->BlobSize(), 8);
  EXPECT_EQ(blob->BlobType(), ftBlob);

  Variant value = blob->Value();
  ASSERT_TRUE(VarIsArray(value));
  // Eight bytes counted from 0 end at 7.
  EXPECT_EQ(VarArrayHighBound(value, 1), 7);
  EXPECT_EQ(std::memcmp(VarArrayLock(value), bytes.data(), 8), 0);
  VarArrayUnlock(value);

  TMemoryStream saved;
  blob->SaveToStream(saved);
  ASSERT_EQ(saved.Size(), 8);
  EXPECT_EQ(std::memcmp(saved.Memory(), bytes.data(), 8), 0);

  // Through a blob stream: read, then replace.
  {
    auto reader = CreateBlobStream(blob, bmRead);
    char buffer[8];
    reader->ReadBuffer(buffer, 8);
    EXPECT_EQ(AnsiString(buffer, 8), bytes);
  }
  {
    // The block ends the writer's life before the field is read again. The two bytes replace all
    // eight; they do not just overwrite the first two.
    auto writer = CreateBlobStream(blob, bmWrite);
    writer->WriteBuffer("\x01\x02", 2);
  }
  EXPECT_EQ(blob->AsBytes(), AnsiString("\x01\x02", 2));

  // The variant taken earlier still holds the original eight bytes although the blob has changed
  // since.
  F(u"VB")->SetValue(value);  // a byte array goes into a bytes field unchanged
  EXPECT_EQ(dynamic_cast<TBinaryField*>(F(u"VB"))->AsBytes(), bytes);

  // Posting returns the table to browse mode, so the next read comes from the stored row and
  // opening a write stream is refused. The integer field is refused even for reading, since it is
  // no blob.
  table.Post();
  EXPECT_EQ(blob->AsBytes(), AnsiString("\x01\x02", 2)) << "stored and read back";
  EXPECT_THROW(CreateBlobStream(blob, bmWrite), EDatabaseError) << "writing needs edit mode";
  EXPECT_THROW(CreateBlobStream(F(u"I"), bmRead), EDatabaseError);
}

TEST_F(FieldsTest, MemosHoldText) {
  auto* memo = dynamic_cast<TMemoField*>(F(u"WM"));
  memo->SetAsString(u"温度\r\nline");
  EXPECT_EQ(memo->AsString(), u"温度\r\nline");
  EXPECT_EQ(VarType(memo->Value()), varUString);
  // Two Chinese characters, CR, LF and four letters make 8 UTF-16 units, or 16 bytes. The first
  // byte saved already belongs to the text, so no byte order mark is written.
  EXPECT_EQ(memo->BlobSize(), 16) << "a wide memo saves UTF-16";
  TMemoryStream saved;
  memo->SaveToStream(saved);
  EXPECT_EQ(static_cast<const Byte*>(saved.Memory())[0], 0x29);  // 温 is U+6E29, low byte first
  EXPECT_EQ(static_cast<const Byte*>(saved.Memory())[1], 0x6E);
  // Saving left the position at the end, so the stream is put back to its start before it is
  // loaded.
  saved.SetPosition(0);
  F(u"M")->SetAsString(u"");
  dynamic_cast<TBlobField*>(F(u"M"))->LoadFromStream(saved);
  EXPECT_EQ(F(u"M")->AsString().size(), 16u) << "the bytes are taken as ANSI text, not decoded as UTF-16";
}

TEST_F(FieldsTest, MovingAFieldKeepsItsColumn) {
  F(u"I")->SetAsInteger(5);
  F(u"WS")->SetAsString(u"five");
  // Only the order in the field list changes. WS is now at index 1 but still has to read the first
  // column of the row; if a field used its index to find its data, the two values would be
  // swapped.
  F(u"I")->SetIndex(0);
  EXPECT_EQ(table.Fields()->Fields(0)->FieldName(), u"I");
  EXPECT_EQ(table.Fields()->Fields(1)->FieldName(), u"WS");
  EXPECT_EQ(F(u"I")->Index(), 0);
  EXPECT_EQ(F(u"I")->AsInteger(), 5);
  EXPECT_EQ(F(u"WS")->AsString(), u"five");
}

}  // namespace
