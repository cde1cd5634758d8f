// A plot in a form file: every object travels in its manager's collection, a stream read back
// writes the same text again, and writing leaves the plot's layout and repaints working.

#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "tests/charting/plot/PlotFixture.h"

namespace {

using PlotStream = PlotTest;

// A limit whose published property cannot be read: writing it fails half-way.
class TFailingLimit : public TiPlotLimit {
  PUBLISHED_CLASS(TFailingLimit)
  using TiPlotLimit::TiPlotLimit;
  // The stream writer calls this getter for the published property, so the exception comes up in
  // the middle of writing the form.
  Integer Broken() const { throw Exception(u"cannot read"); }
  void SetBroken(Integer) {}
};

// Builds on the class info of TiPlotLimit, so Broken is added to the inherited properties. The
// static local is built once, at the first call.
const TClassInfo& TFailingLimit::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TFailingLimit, TiPlotLimit>(u"TFailingLimit")
                                     .Property(u"Broken", &TFailingLimit::Broken, &TFailingLimit::SetBroken)
                                     .Build();
  return info;
}

TEST_F(PlotStream, APlotReadBackKeepsEveryObjectAndWritesTheSameText) {
  Form->SetName(u"Form1");
  TiPlot* plot = NewPlot();
  plot->SetName(u"Plot");
  plot->AddChannel();
  plot->GetChannel(1)->SetName(u"力值");
  plot->GetChannel(1)->SetColor(clLime);
  plot->AddLimit();
  plot->GetXAxis(0)->SetTitle(u"Time");
  plot->GetLegend(0)->SetStartPercent(20);
  // A title of spaces alone must come back unchanged, neither trimmed nor taken for empty.
  plot->SetTitleText(u"    ");
  const String text = ComponentToText(Form);
  EXPECT_NE(text.find(u"ChannelManager = <"), String::npos);
  EXPECT_NE(text.find(u"LimitManager = <"), String::npos);
  EXPECT_EQ(text.find(u"TableManager"), String::npos);  // empty managers are left out

  auto* copy = new TForm(nullptr);
  ReadComponentText(copy, text);
  auto* read = dynamic_cast<TiPlot*>(copy->FindComponent(u"Plot"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ChannelCount(), 2);
  EXPECT_EQ(read->GetChannel(1)->Name(), u"力值");
  EXPECT_EQ(read->GetChannel(1)->Color(), clLime);
  EXPECT_EQ(read->LimitCount(), 1);
  EXPECT_EQ(read->GetXAxis(0)->Title(), u"Time");
  EXPECT_EQ(read->GetLegend(0)->StartPercent(), 20);
  EXPECT_EQ(read->TitleText(), u"    ");
  EXPECT_EQ(read->GetToolBar(0)->ZOrder(), 3);
  EXPECT_TRUE(read->Master()->LayoutManager()->Enabled());
  // Equal text also covers the properties not checked one by one above.
  EXPECT_EQ(ComponentToText(copy), text);
  delete copy;
}

TEST_F(PlotStream, KindsMissingFromTheStreamKeepTheirDefaultObjects) {
  Form->SetName(u"Form1");
  TiPlot* plot = NewPlot();
  plot->SetName(u"Plot");
  // An empty manager is left out of the text, so the reader is never told that the cursor was
  // removed. The new plot keeps the one it was made with, and the removal does not survive the
  // form file.
  plot->RemoveAllDataCursors();
  const String text = ComponentToText(Form);
  EXPECT_EQ(text.find(u"DataCursorManager"), String::npos);
  auto* copy = new TForm(nullptr);
  ReadComponentText(copy, text);
  auto* read = dynamic_cast<TiPlot*>(copy->FindComponent(u"Plot"));
  EXPECT_EQ(read->DataCursorCount(), 1);  // TiPlot's own
  delete copy;
}

TEST_F(PlotStream, WritingAPlotLeavesItsLayoutAndRepaintsWorkingEvenWhenTheWriteFails) {
  Form->SetName(u"Form1");
  TiPlot* plot = NewPlot();
  // The text is not needed; what counts is the state that writing leaves behind.
  ComponentToText(Form);
  EXPECT_TRUE(plot->Master()->LayoutManager()->Enabled());
  EXPECT_FALSE(plot->GetUpdateActive());

  // AddLimit makes its object through this entry, so it has to be replaced before the limit is
  // added.
  PlotObjectClasses().Limit = &PlotObjectClass<TFailingLimit>;
  auto* failing = NewPlot();
  failing->AddLimit();
  // The failing plot is on the same form as the first, so writing the form reaches its limit and
  // throws.
  EXPECT_THROW(ComponentToText(Form), Exception);
  EXPECT_TRUE(failing->Master()->LayoutManager()->Enabled());
  EXPECT_FALSE(failing->GetUpdateActive());
  // Objects added afterwards still get their places.
  const Integer index = failing->AddXAxis();
  // The new axis takes place 0 and moves the older one to 1, which shows that the layout manager
  // still hands out places after the failed write.
  EXPECT_EQ(failing->GetXAxis(index)->ZOrder(), 0);
  EXPECT_EQ(failing->GetXAxis(0)->ZOrder(), 1);
}

}  // namespace
