// The properties the framed tree and list views give their descendants to publish: written only
// when they differ from their defaults (and, for colours, by the framing rules), read back into
// an equal control, and the older forms' frame properties mapped on reading.

#include <gtest/gtest.h>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "shell/RzListVw.h"
#include "shell/RzTreeVw.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

using namespace Rz;

namespace {

// Streaming works from class info, so the tests need classes that have some: this one and
// TPublishedList add nothing to their custom bases except the info that the Publish helpers build.
// The fixture registers both. A test creates one on the form, turns it into text with
// ComponentToText, and feeds text to a fresh control through ReadComponentText.
class TPublishedTree : public TRzCustomTreeView {
  PUBLISHED_CLASS(TPublishedTree)
  using TRzCustomTreeView::TRzCustomTreeView;
};

const TClassInfo& TPublishedTree::StaticClassInfo() {
  // The local static is built on the first call; later calls return a reference to the same
  // object.
  static const TClassInfo info = [] {
    TClassBuilder<TPublishedTree, TRzCustomTreeView> b(u"TPublishedTree");
    return PublishRzTreeViewProperties(b).Build();
  }();
  return info;
}

class TPublishedList : public TRzCustomListView {
  PUBLISHED_CLASS(TPublishedList)
  using TRzCustomListView::TRzCustomListView;
};

const TClassInfo& TPublishedList::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TPublishedList, TRzCustomListView> b(u"TPublishedList");
    return PublishRzListViewProperties(b).Build();
  }();
  return info;
}

class FramedViewProperties : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    RegisterClasses<TPublishedTree, TPublishedList>();
  }
  // The new control gets Form as its owner and Host as its parent, and the tests do not delete it.
  template <class T>
  T* Make() {
    auto* c = new T(Form);
    c->SetParent(Host);
    return c;
  }
  // A plain substring search over the whole text: "Color = clAqua" would also be found inside
  // "FocusColor = clAqua", so the search text has to be specific enough.
  static bool Has(const String& Text, const char16_t* Line) { return Text.find(Line) != String::npos; }
};

TEST_F(FramedViewProperties, OnlyChangedSettingsAreWrittenAndReadBack) {
  auto* tree = Make<TPublishedTree>();
  const String plain = ComponentToText(tree);
  // The blank after ItemHeight keeps the search from matching ItemHeightMargin.
  for (const char16_t* name : {u"FrameColor", u"FrameVisible", u"ItemHeight ", u"AutoExpand", u"FocusColor"})
    EXPECT_FALSE(Has(plain, name)) << UTF8Encode(name);

  tree->SetFrameVisible(true);
  tree->SetFrameColor(clRed);
  tree->SetItemHeight(20);
  tree->SetItemHeightMargin(3);
  tree->SetAutoExpand(true);
  // Nothing else here is set to clLime, so "Color = clLime" in the text can come only from the
  // pen.
  tree->SelectionPen()->SetColor(clLime);
  const String text = ComponentToText(tree);
  for (const char16_t* line : {u"FrameVisible = True", u"FrameColor = clRed", u"ItemHeight = 20", u"ItemHeightMargin = 3",
                               u"AutoExpand = True", u"Color = clLime"})
    EXPECT_TRUE(Has(text, line)) << UTF8Encode(line);
  auto* copy = Make<TPublishedTree>();
  // The copy starts with default settings, so the values checked below must have come out of the
  // text.
  ReadComponentText(copy, text);
  EXPECT_TRUE(copy->FrameVisible());
  EXPECT_EQ(copy->FrameColor(), clRed);
  EXPECT_EQ(copy->ItemHeight(), 20);
  EXPECT_EQ(copy->SelectionPen()->Color(), clLime);

  auto* list = Make<TPublishedList>();
  EXPECT_FALSE(Has(ComponentToText(list), u"HeaderSortDisplayMode"));
  list->SetHeaderSortDisplayMode(hsdmLeftAlign);
  EXPECT_TRUE(Has(ComponentToText(list), u"HeaderSortDisplayMode = hsdmLeftAlign"));
}

TEST_F(FramedViewProperties, ColoursFollowTheFramingStoringRules) {
  auto* tree = Make<TPublishedTree>();
  tree->SetColor(clAqua);
  tree->SetFocusColor(clAqua);
  String text = ComponentToText(tree);
  EXPECT_TRUE(Has(text, u"Color = clAqua"));
  EXPECT_FALSE(Has(text, u"FocusColor")) << "the same as Color";
  // Disabled, it shows its disabled colour but writes its own.
  tree->SetEnabled(false);
  // If the disabled colour were clAqua too, the next check would prove nothing.
  ASSERT_NE(tree->Color(), clAqua);
  // The two leading blanks are the property's indentation; they keep "FocusColor = clAqua" from
  // matching.
  EXPECT_TRUE(Has(ComponentToText(tree), u"  Color = clAqua")) << "its own colour while disabled";
}

TEST_F(FramedViewProperties, OlderFormsFrameSettingsAreMappedOnReading) {
  for (const char16_t* cls : {u"TPublishedTree", u"TPublishedList"}) {
    TWinControl* view = String(cls) == u"TPublishedTree" ? static_cast<TWinControl*>(Make<TPublishedTree>())
                                                        : static_cast<TWinControl*>(Make<TPublishedList>());
    // Dropping the leading T makes the object name, giving "object PublishedTree: TPublishedTree".
    ReadComponentText(view, u"object " + String(cls).substr(1) + u": " + String(cls) +
                                u"\n  FrameFlat = True\n  FrameFocusStyle = fsGroove\n  FrameFlatStyle = fsNone\nend\n");
    // A generic lambda, because the frame accessors are reached through the concrete class and not
    // through TWinControl.
    auto check = [](auto* v) {
      EXPECT_TRUE(v->FrameHotTrack());
      EXPECT_EQ(v->FrameStyle(), fsStatus);
      EXPECT_EQ(v->FrameHotStyle(), fsGroove) << "the focus style read after the flat one";
    };
    if (auto* t = dynamic_cast<TPublishedTree*>(view)) check(t);
    else check(static_cast<TPublishedList*>(view));
    // This search covers FrameFlatStyle as well, since that name begins with FrameFlat.
    EXPECT_FALSE(Has(ComponentToText(view), u"FrameFlat"));
  }
}

}  // namespace
