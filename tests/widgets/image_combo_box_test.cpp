// The image combo box: items drawn with their image at their indent (flush left in the field),
// a highlight only as wide as the caption, items freed when the combo deletes them, the item
// height from the font and the images, and lookups by caption, item and data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/controls/ControlDump.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzImageComboBox.h"

using namespace Rz;

namespace {

int gFreed = 0;

class TCountedItem : public TRzImageComboBoxItem {
public:
  using TRzImageComboBoxItem::TRzImageComboBoxItem;
  ~TCountedItem() override { ++gFreed; }
};

// What a descendant does: makes the combo public and its items countable.
class TImageCombo : public TRzCustomImageComboBox {
public:
  using TRzCustomImageComboBox::TRzCustomImageComboBox;
  TRzImageComboBoxItem* AddItem(const String& Caption, Integer ImageIndex, Integer IndentLevel) override {
    auto* item = new TCountedItem(this);
    item->SetCaption(Caption);
    item->SetImageIndex(ImageIndex);
    item->SetIndentLevel(IndentLevel);
    AddObject(Caption, item);
    return item;
  }
};

class RzImageComboBoxTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    gFreed = 0;
    Images = new TImageList(Form);
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect(0, 0, 16, 16));
    Images->Add(&red, nullptr);
    Combo = new TImageCombo(Form);
    Combo->SetParent(Host);
    Combo->SetBounds(10, 10, 200, Combo->Height());
    Combo->SetImages(Images);
  }
  // The left edge of the red image in a row of a picture, -1 when there is none.
  static Integer RedLeft(TBitmap& Picture, Integer Y) {
    for (Integer x = 0; x < Picture.Width(); ++x)
      if (Picture.Canvas()->Pixels(x, Y) == ColorToRGB(clRed)) return x;
    return -1;
  }
  TImageList* Images = nullptr;
  TImageCombo* Combo = nullptr;
};

TEST_F(RzImageComboBoxTest, ItemsAreIndentedInTheListButFlushInTheField) {
  Combo->AddItem(u"Desktop", 0, 0);
  Combo->AddItem(u"Documents", 0, 2);
  Combo->SetItemIndex(1);
  TBitmap field(Combo->Width(), Combo->Height());
  Combo->PaintTo(field.Canvas(), 0, 0);
  const Integer fieldLeft = RedLeft(field, Combo->Height() / 2);
  Combo->SetFocus();
  Combo->SetDroppedDown(true);
  TWinControl* list = FindControl(Combo->ListHandle());
  TBitmap dropped(list->Width(), list->Height());
  list->PaintTo(dropped.Canvas(), 0, 0);
  const Integer row = Combo->ItemHeight();
  const Integer first = RedLeft(dropped, 1 + row / 2), second = RedLeft(dropped, 1 + row + row / 2);
  EXPECT_EQ(second - first, 24) << "two levels of 12 pixels";
  // Both 2 pixels into their item: the field's item lies inside the 2-pixel edge and a 1-pixel
  // margin, the list's rows inside its 1-pixel border.
  EXPECT_EQ(fieldLeft - 3, 2) << "the field shows the item at level 0";
  EXPECT_EQ(first - 1, 2);
  // The selected row's highlight ends just after its caption; no focus rectangle around it.
  const Integer y = 1 + row + row / 2;
  Integer highlightRight = 0;
  for (Integer x = 0; x < dropped.Width(); ++x)
    if (dropped.Canvas()->Pixels(x, y) == ColorToRGB(clHighlight)) highlightRight = x;
  TBitmap measure(1, 1);
  measure.Canvas()->Font()->Assign(Combo->Font());
  const Integer textLeft = second + 16 + 4 - 1;
  EXPECT_EQ(highlightRight, textLeft + measure.Canvas()->TextWidth(u"Documents") + 2);
  EXPECT_EQ(dropped.Canvas()->Pixels(highlightRight + 5, y), ColorToRGB(clWindow));
  EXPECT_EQ(dropped.Canvas()->Pixels(list->Width() - 3, 1 + row), ColorToRGB(clWindow)) << "no focus rectangle";
}

// A framework visual style with combo colours of its own.
class TComboStyle : public TCustomStyleServices {
public:
  bool IsSystemStyle() const override { return false; }
  TColor GetStyleColor(TStyleColor Color) override { return Color == scComboBox ? clLime : clNone; }
  TColor GetStyleFontColor(TStyleFont Font) override {
    return Font == sfComboBoxItemNormal     ? clMaroon
           : Font == sfComboBoxItemSelected ? clYellow
           : Font == sfComboBoxItemDisabled ? clPurple
                                            : clNone;
  }
};

// Where a style fills the items, their captions take the style's item colours, not the system's
// (which may not show on the style's fill).
TEST_F(RzImageComboBoxTest, UnderAVisualStyleTheCaptionsTakeTheStylesItemColours) {
  Combo->AddItem(u"Desktop", 0, 0);
  Combo->AddItem(u"Documents", 0, 1);
  Combo->SetItemIndex(1);
  SetStyleServices(std::make_unique<TComboStyle>());
  Combo->SetFocus();
  Combo->SetDroppedDown(true);
  TWinControl* list = FindControl(Combo->ListHandle());
  TBitmap dropped(list->Width(), list->Height());
  list->PaintTo(dropped.Canvas(), 0, 0);
  Combo->SetDroppedDown(false);
  Combo->SetEnabled(false);
  TBitmap field(Combo->Width(), Combo->Height());
  Combo->PaintTo(field.Canvas(), 0, 0);
  SetStyleServices(nullptr);
  // Captions are smoothed into the fill: their pixels are counted by the colour they are near.
  const auto count = [](TBitmap& Picture, const TRect& Area, TColor Color) {
    const COLORREF want = ColorToRGB(Color);
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) {
        const COLORREF got = Picture.Canvas()->Pixels(x, y);
        n += std::abs(GetRValue(got) - GetRValue(want)) + std::abs(GetGValue(got) - GetGValue(want)) +
                 std::abs(GetBValue(got) - GetBValue(want)) < 60;
      }
    return n;
  };
  // The rows inside the list's border.
  const Integer row = Combo->ItemHeight(), width = dropped.Width() - 1;
  const TRect first(1, 1, width, 1 + row), second(1, 1 + row, width, 1 + 2 * row);
  EXPECT_GT(count(dropped, first, clLime), 0) << "the style's fill";
  EXPECT_GT(count(dropped, first, clMaroon), 0) << "an item's caption";
  EXPECT_EQ(count(dropped, first, clWindowText), 0);
  EXPECT_GT(count(dropped, second, clYellow), 0) << "the selected item's caption";
  EXPECT_EQ(count(dropped, second, clHighlightText), 0);
  EXPECT_GT(count(field, TRect(2, 2, field.Width() - 2, field.Height() - 2), clPurple), 0)
      << "a disabled combo's caption";
}

TEST_F(RzImageComboBoxTest, TheCombosOwnDeletionsFreeTheItemsAfterTellingTheOwner) {
  Combo->AddItem(u"A", 0, 0);
  Combo->AddItem(u"B", 0, 0);
  Combo->AddItem(u"C", 0, 0);
  std::vector<String> told;
  Combo->OnDeleteImageComboBoxItem = [&](TObject*, TRzImageComboBoxItem* Item) { told.push_back(Item->Caption()); };
  Combo->Delete(0);
  EXPECT_EQ(gFreed, 1);
  EXPECT_EQ(told, (std::vector<String>{u"A"})) << "the event sees the item before it goes";
  // An item removed by others is told of but stays for its owner.
  TRzImageComboBoxItem* b = Combo->ImageComboItem(0);
  Combo->Items()->Delete(0);
  EXPECT_EQ(gFreed, 1);
  delete b;
  Combo->AddItem(u"D", 0, 0);
  Combo->ClearItems();
  EXPECT_EQ(gFreed, 4);
  EXPECT_EQ(told, (std::vector<String>{u"A", u"B", u"D", u"C"}));
  // The combo's end tells of what it still holds and frees it.
  Combo->AddItem(u"E", 0, 0);
  told.clear();
  delete Combo;
  EXPECT_EQ(gFreed, 5);
  EXPECT_EQ(told, (std::vector<String>{u"E"}));
}

int gLivePayloads = 0;
struct TPayload {
  TPayload() { ++gLivePayloads; }
  ~TPayload() { --gLivePayloads; }
};

// A form that hangs data on its combo's items and frees it when told an item goes; going as a
// whole, it frees the data itself.
class TOwnerForm : public TForm {
public:
  TOwnerForm() : TForm(nullptr) {
    Told.reserve(4);
    Combo = new TImageCombo(this);
    Combo->SetParent(this);
    for (const char16_t* caption : {u"A", u"B"}) Combo->AddItem(caption, 0, 0)->SetData(new TPayload);
    Combo->OnDeleteImageComboBoxItem = [this](TObject*, TRzImageComboBoxItem* Item) {
      Told.push_back(Item->Caption());
      delete static_cast<TPayload*>(Item->Data());
    };
  }
  ~TOwnerForm() override {
    if (Combo == nullptr) return;
    for (Integer i = 0; i < Combo->Count(); ++i) {
      delete static_cast<TPayload*>(Combo->ImageComboItem(i)->Data());
      Combo->ImageComboItem(i)->SetData(nullptr);
    }
  }
  TImageCombo* Combo = nullptr;
  std::vector<String> Told;
};

TEST_F(RzImageComboBoxTest, AComboFreedAloneTellsItsOwnerOfEachItemButAFormGoingAsAWholeIsNotCalled) {
  auto* alone = new TOwnerForm;
  delete alone->Combo;
  alone->Combo = nullptr;
  EXPECT_EQ(alone->Told, (std::vector<String>{u"A", u"B"}));
  EXPECT_EQ(gLivePayloads, 0) << "the data went in the handler";
  delete alone;

  // The form's own parts are gone when its components go: the handler is not called into them.
  auto* whole = new TOwnerForm;
  const Integer freedBefore = gFreed;
  delete whole;
  EXPECT_EQ(gFreed, freedBefore + 2) << "the items still go";
  EXPECT_EQ(gLivePayloads, 0);
}

TEST_F(RzImageComboBoxTest, TheItemHeightFollowsTheFontAndTheImages) {
  Combo->Font()->SetSize(8);
  EXPECT_GE(Combo->ItemHeight(), 16) << "the images are 16 pixels high";
  Combo->SetImages(nullptr);
  Combo->Font()->SetSize(9);
  HDC dc = GetDC(nullptr);
  SelectObject(dc, Combo->Font()->Handle());
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(Combo->ItemHeight(), metrics.tmHeight + 4);
  Combo->SetAutoSizeHeight(false);
  Combo->Font()->SetSize(20);
  EXPECT_EQ(Combo->ItemHeight(), metrics.tmHeight + 4);
  // A list that goes away is forgotten.
  Combo->SetImages(Images);
  delete Images;
  EXPECT_EQ(Combo->Images(), nullptr);
}

TEST_F(RzImageComboBoxTest, ItemsAreFoundByCaptionItemAndData) {
  int data = 0;
  Combo->AddItem(u"Music", 0, 1);
  TRzImageComboBoxItem* pictures = Combo->AddItem(u"Pictures", 0, 1);
  pictures->SetData(&data);
  Combo->Items()->Add(u"no item");
  EXPECT_EQ(Combo->IndexOf(u"PICTURES"), 1);
  EXPECT_EQ(Combo->IndexOf(u""), 2) << "an entry without an item has an empty caption";
  EXPECT_EQ(Combo->IndexOfItem(pictures), 1);
  EXPECT_EQ(Combo->IndexOfData(&data), 1);
  EXPECT_EQ(Combo->IndexOfData(nullptr), 0);
  EXPECT_EQ(Combo->ImageComboItem(2), nullptr);
  TObject stranger;
  Combo->Items()->SetObjects(2, &stranger);
  EXPECT_EQ(MessageOf<EInvalidCast>([&] { Combo->ImageComboItem(2); }), u"Invalid class typecast");
  Combo->Items()->SetObjects(2, nullptr);
}

// Whoever reads a row's text (the control dump, a search) gets what the row shows, also for an
// item whose owner names it only when it is first needed, and also after a rename.
TEST_F(RzImageComboBoxTest, ARowsTextIsItsItemsCaptionFilledInWhenFirstAskedFor) {
  Combo->SetName(u"Look");
  Integer asked = 0;
  Combo->OnGetItemData = [&](TObject*, TRzImageComboBoxItem* Item) {
    ++asked;
    if (Item->Caption().empty()) Item->SetCaption(u"Filled later");
  };
  Combo->AddItem(u"", 0, 0);
  TRzImageComboBoxItem* renamed = Combo->AddItem(u"Old name", 0, 0);
  Combo->Items()->Add(u"no item");
  renamed->SetCaption(u"New name");
  EXPECT_EQ(Combo->Items()->Strings(0), u"Filled later");
  EXPECT_GT(asked, 0);
  EXPECT_EQ(Combo->Items()->Strings(1), u"New name");
  EXPECT_EQ(Combo->Items()->Strings(2), u"no item");
  Combo->SetDroppedDown(true);
  const std::string dump = ControlDumpText();
  EXPECT_NE(dump.find("\"name\":\"Look/0\",\"class\":\"TComboItem\",\"parent\":\"Look\",\"text\":\"Filled later\""),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\"text\":\"New name\""), std::string::npos) << dump;
  Combo->SetDroppedDown(false);
}

}  // namespace
