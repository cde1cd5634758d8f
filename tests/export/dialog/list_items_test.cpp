// How the export dialog moves fields within and between its list views.

#include <string>
#include <vector>

#include "export/dialog/QExport4Common.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/ListView.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

using namespace QExport4;

class ListItemsTest : public SimpleControlsTest {
protected:
  // Builds a report list in which everything about an item tells where it began: item n has image
  // n, data 100 + n and a sub-item made from its caption. After a move, b/1/101/sub-a therefore
  // reads as b's own values beside a's sub-item.
  TListView* NewList(std::initializer_list<const char16_t*> Captions) {
    auto* list = new TListView(Form);
    list->SetParent(Host);
    list->SetViewStyle(vsReport);
    list->Columns()->Add();
    list->Columns()->Add();
    Integer n = 0;
    for (const char16_t* caption : Captions) {
      TListItem* item = list->Items()->Add();
      item->SetCaption(caption);
      item->SetImageIndex(n);
      item->SubItems()->Add(String(u"sub-") + caption);
      // The data is a plain number stored in a pointer; Contents turns it back into a number and
      // nothing here dereferences it.
      item->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(100 + n)));
      ++n;
    }
    return list;
  }
  // "caption/image/data/sub-item" of every item, and "*" after a selected one.
  static std::vector<std::string> Contents(TCustomListView* List) {
    // Narrowing each character to char is enough because the captions used here are ASCII. Every
    // item must have at least one sub-item, since the first is read unconditionally.
    std::vector<std::string> out;
    for (Integer i = 0; i < List->Items()->Count(); ++i) {
      TListItem* item = List->Items()->Item(i);
      std::string s;
      for (Char c : item->Caption()) s += static_cast<char>(c);
      s += "/" + std::to_string(item->ImageIndex()) + "/" +
           std::to_string(reinterpret_cast<std::intptr_t>(item->Data())) + "/";
      for (Char c : item->SubItems()->Strings(0)) s += static_cast<char>(c);
      if (item->Selected()) s += "*";
      out.push_back(s);
    }
    return out;
  }
};

// Caption, image and data travel; sub-items and the selection stay with the place.
TEST_F(ListItemsTest, MoveListItemToShiftsTheItemsBetween) {
  // Moving 0 to 2 takes a out, shifts b and c up one place and puts a third, while the star
  // remains on index 2. A move to the same place, to 4 (one past the last of four items) or to -1
  // must change nothing.
  const struct {
    Integer From, To;
    std::vector<std::string> Want;
  } cases[] = {
      {0, 2, {"b/1/101/sub-a", "c/2/102/sub-b", "a/0/100/sub-c*", "d/3/103/sub-d"}},
      {3, 1, {"a/0/100/sub-a", "d/3/103/sub-b", "b/1/101/sub-c*", "c/2/102/sub-d"}},
      {2, 2, {"a/0/100/sub-a", "b/1/101/sub-b", "c/2/102/sub-c*", "d/3/103/sub-d"}},
      {1, 4, {"a/0/100/sub-a", "b/1/101/sub-b", "c/2/102/sub-c*", "d/3/103/sub-d"}},
      {1, -1, {"a/0/100/sub-a", "b/1/101/sub-b", "c/2/102/sub-c*", "d/3/103/sub-d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
    // Each case starts from a fresh list, as the moves rewrite the items in place; deleting it at
    // the end keeps lists from piling up on the shared host.
    TListView* list = NewList({u"a", u"b", u"c", u"d"});
    list->Items()->Item(2)->SetSelected(true);
    MoveListItemTo(list->Items()->Item(c.From), c.To);
    EXPECT_EQ(Contents(list), c.Want);
    delete list;
  }
}

TEST_F(ListItemsTest, TransferListItemCopiesTheItemAndSelectsWhatTakesItsPlace) {
  TListView* source = NewList({u"a", u"b", u"c"});
  TListView* dest = NewList({u"x"});
  // From the middle: the item now in its place is selected; appended without its picture.
  TListItem* moved = TransferListItem(source->Items()->Item(1), dest, true, -1);
  ASSERT_NE(moved, nullptr);
  // Data and sub-item come along with b, but its image index 1 turns into -1.
  EXPECT_EQ(Contents(dest), (std::vector<std::string>{"x/0/100/sub-x", "b/-1/101/sub-b"}));
  EXPECT_EQ(Contents(source), (std::vector<std::string>{"a/0/100/sub-a", "c/2/102/sub-c*"}));
  // The last item: the new last one is selected; inserted where asked.
  TransferListItem(source->Items()->Item(1), dest, true, 0);
  // The source held a and c by now, so index 1 was c, the last item. With nothing after it, the
  // selection falls back to a.
  EXPECT_EQ(Contents(source), (std::vector<std::string>{"a/0/100/sub-a*"}));
  EXPECT_EQ(Contents(dest)[0], "c/-1/102/sub-c");
  // Kept in the source: copied, and the item itself is selected.
  TransferListItem(dest->Items()->Item(1), source, false, -1);
  // The destination reads c, x, b at this point, so the item copied is x. It stays where it was
  // and becomes selected, and its copy goes to the end of the source.
  EXPECT_EQ(Contents(dest)[1], "x/0/100/sub-x*");
  EXPECT_EQ(Contents(source).back(), "x/-1/100/sub-x");
  // The only item: nothing is left to select.
  TListView* single = NewList({u"z"});
  TransferListItem(single->Items()->Item(0), dest, true, -1);
  EXPECT_EQ(single->Items()->Count(), 0);
  // A null item or a null destination returns null. The second call also asks for removal, so the
  // final count of 2 shows that the source item was not deleted.
  EXPECT_EQ(TransferListItem(nullptr, dest, true, -1), nullptr);
  EXPECT_EQ(TransferListItem(source->Items()->Item(0), nullptr, true, -1), nullptr);
  EXPECT_EQ(source->Items()->Count(), 2);
}

// Backwards, a method may delete the item it is given; every selected item is visited once.
TEST_F(ListItemsTest, ForEachListItemVisitsSelectedOrAllInEitherDirection) {
  TListView* list = NewList({u"a", u"b", u"c", u"d", u"e"});
  // Multiple selection has to be on before the items are selected, or the list would keep just one
  // of the three.
  list->SetMultiSelect(true);
  for (Integer i : {1, 2, 4}) list->Items()->Item(i)->SetSelected(true);
  std::u16string order;
  // The first flag limits the visit to selected items and the second asks for forward order.
  ForEachListItem(list, false, true, [&](TListItem* item) { order += item->Caption(); });
  EXPECT_EQ(order, u"abcde");
  order.clear();
  // The selected items are at 1, 2 and 4, so going backwards visits e, c, b. Each deletion shifts
  // only the items after it, which have been dealt with already, so the indexes still to come
  // remain valid.
  ForEachListItem(list, true, false, [&](TListItem* item) {
    order += item->Caption();
    item->Delete();
  });
  EXPECT_EQ(order, u"ecb");
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a/0/100/sub-a", "d/3/103/sub-d"}));
}

TEST_F(ListItemsTest, ListTextWidthIsEightPixelsACharacterWithoutAPublishedCanvas) {
  TListView* list = NewList({});
  EXPECT_EQ(ListViewTextWidth(nullptr, u"abc"), 0);
  EXPECT_EQ(ListViewTextWidth(list, u""), 0);
  // Five characters at eight pixels each make 40; a null list or an empty text measures 0.
  EXPECT_EQ(ListViewTextWidth(list, u"Field"), 40);
}

TEST_F(ListItemsTest, RtfStyleItemsAndCaptionDefaults) {
  TrtfStyle style(nullptr);
  TListView* list = NewList({u"a"});
  TListItem* item = list->Items()->Item(0);
  // The helpers reach the style through the item's data pointer, so the style must outlive its use
  // there. It is a local of this test, and the pointer is cleared further down.
  item->SetData(&style);
  SetListItemRtfFontStyle(item, fsItalic, true);
  SetListItemRtfAlignment(item, talRight);
  EXPECT_EQ(style.Font()->Style(), TFontStyles{fsItalic});
  EXPECT_EQ(style.Alignment(), talRight);
  SetListItemRtfFontStyle(item, fsItalic, false);
  EXPECT_TRUE(style.Font()->Style().Empty());
  item->SetData(nullptr);
  SetListItemRtfAlignment(item, talFill);  // no style: nothing happens
  // The style still has the alignment set earlier, which shows that the call without data did not
  // write to it.
  EXPECT_EQ(style.Alignment(), talRight);

  // The colour is made red first, and the alignment is still right-aligned, so the defaults have
  // to overwrite both values to pass.
  style.SetBackgroundColor(clRed);
  SetRtfCaptionStyleDefaults(&style);
  EXPECT_EQ(style.Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(style.Alignment(), talCenter);
  EXPECT_EQ(style.BackgroundColor(), clWhite);

  TxlsFormat format;
  // Italic and a fill pattern are set beforehand. Comparing with exactly bold shows that the
  // defaults replace the font style and do not add to it.
  format.Font().Style.Include(xfsItalic);
  format.Fill().Pattern = ptChess;
  SetXlsCaptionFormatDefaults(&format);
  EXPECT_EQ(format.Font().Style, TxlsFontStyles{xfsBold});
  EXPECT_EQ(format.Fill().Pattern, ptNone);
}

TEST_F(ListItemsTest, TextWidthOnDisplayGrowsWithTheFont) {
  TFont small, large;
  small.SetSize(8);
  large.SetSize(16);
  const Integer a = TextWidthOnDisplay(u"Aa Zz", &small);
  const Integer b = TextWidthOnDisplay(u"Aa Zz", &large);
  EXPECT_GT(a, 10);
  // Exact widths depend on the fonts installed, so only growth is checked: at twice the size the
  // text must be more than half as wide again, for instance over 45 if the small one measures 30.
  EXPECT_GT(b, a + a / 2);
}

}  // namespace
