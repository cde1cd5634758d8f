// The print preview, driven headless by scripted input inside its modal loop: the page it draws
// (the plot scaled into the margins, toolbar hidden, events from the form), its Print button,
// its settings form and the translations both forms show.

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotPreview.h"
#include "charting/plot/iPlotPreviewSettings.h"
#include "tests/charting/plot/PlotPrintFixture.h"

using printtest::PdfInfo;

namespace {

// A toolbar in a colour of its own that, like the real one, draws nothing while hidden.
constexpr TColor ToolBarInk = static_cast<TColor>(0x00A5FF);
class TInkedToolBar : public TTestKind<TiPlotToolBar, ToolBarInk, 30> {
public:
  using TTestKind::TTestKind;
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override {
    if (Visible()) TTestKind::Draw(Canvas, BackGroundColor);
  }
};

template <class T>
T* ShownForm() {
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
    if (auto* form = dynamic_cast<T*>(Screen->CustomForms(i))) return form;
  return nullptr;
}

// The rectangle of pixels of one colour.
struct TColorBox {
  Integer Left = -1, Top = -1, Right = -1, Bottom = -1;
  Integer Width() const { return Right - Left; }
  Integer Height() const { return Bottom - Top; }
};
TColorBox BoxOf(TBitmap& Shot, TColor Color) {
  TColorBox box;
  for (Integer y = 0; y < Shot.Height(); ++y)
    for (Integer x = 0; x < Shot.Width(); ++x)
      if (Shot.Canvas()->Pixels(x, y) == Color) {
        if (box.Left < 0 || x < box.Left) box.Left = x;
        if (box.Top < 0) box.Top = y;
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = y + 1;
      }
  return box;
}

class PlotPreview : public PlotPrintTest {
protected:
  void SetUp() override {
    PlotObjectClasses().ToolBar = &PlotObjectClass<TInkedToolBar>;
    PlotPrintTest::SetUp();
  }

  // Runs Step inside the preview's modal loop; the preview is shown by PreviewChart and must be
  // closed by the step.
  void Preview(const std::function<void(TiPlotPreviewForm*)>& Step) {
    bool ran = false;
    TTestDriver::Schedule([&] {
      ran = true;
      TiPlotPreviewForm* form = ShownForm<TiPlotPreviewForm>();
      if (form == nullptr) throw Exception(u"no preview is shown");
      try {
        Step(form);
      } catch (...) {
        form->SetModalResult(mrCancel);
        throw;
      }
    });
    Plot->PreviewChart();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ShownForm<TiPlotPreviewForm>(), nullptr) << "the preview is freed";
  }
  // A button's click, with Step run inside the modal loop the click opens.
  static void ClickOpening(TControl* Button, std::function<void()> Step) {
    TTestDriver::MouseDown(Button, 5, 5);
    TTestDriver::Schedule(std::move(Step));
    TTestDriver::MouseUp(Button, 5, 5);
  }
  // What the paint box shows.
  static std::unique_ptr<TBitmap> Shot(TiPaintBox* Box) {
    auto shot = std::make_unique<TBitmap>(Box->Width(), Box->Height());
    Box->PaintTo(shot->Canvas(), 0, 0);
    return shot;
  }
};

TEST_F(PlotPreview, ThePageShowsThePlotInsideTheMarginsWithoutItsToolBar) {
  std::vector<TObject*> senders;
  Plot->OnBeforePrint = [&](TObject* Sender) { senders.push_back(Sender); };
  Plot->OnAfterPrint = [&](TObject* Sender) { senders.push_back(Sender); };
  TiPlotPreviewForm* shown = nullptr;
  Preview([&](TiPlotPreviewForm* Form) {
    shown = Form;
    EXPECT_EQ(Form->Caption(), u"Untitled (Preview)");
    EXPECT_EQ(Form->PrintOrientation, poLandscape);
    EXPECT_EQ(Form->PrintSize, 0);
    const std::unique_ptr<TBitmap> picture = Shot(Form->Preview());
    TBitmap& shot = *picture;
    const TColorBox page = BoxOf(shot, clWhite), plot = BoxOf(shot, printtest::PlotInk);
    // Letter in landscape, 11 x 8.5, with its plot 1 inch in from the top left.
    EXPECT_NEAR(static_cast<double>(page.Width()) / page.Height(), 11 / 8.5, 0.01);
    const double pixelsPerInch = page.Width() / 11.0;
    EXPECT_NEAR(plot.Left - page.Left, pixelsPerInch, 1.5);
    EXPECT_NEAR(plot.Top - page.Top, pixelsPerInch, 1.5);
    // The plot keeps its proportions and fills the width between the margins.
    EXPECT_NEAR(plot.Width(), 9 * pixelsPerInch, 2);
    EXPECT_NEAR(static_cast<double>(plot.Width()) / plot.Height(), 2.5, 0.03);
    // The shadow below and right of the page.
    EXPECT_EQ(shot.Canvas()->Pixels(page.Right + 3, page.Bottom + 3), clBlack);
    EXPECT_EQ(BoxOf(shot, ToolBarInk).Left, -1) << "the toolbar is drawn";
    EXPECT_TRUE(Plot->GetToolBar(0)->Visible());
    TTestDriver::Click(Form->CloseButton(), 5, 5);
  });
  // Before and after each drawing, from the form.
  ASSERT_FALSE(senders.empty());
  EXPECT_EQ(senders.size() % 2, 0u);
  for (TObject* sender : senders) EXPECT_EQ(sender, shown);
}

// Rows (Across false) or columns (Across true) of Box in which Color fills at least a third of
// the line: the thin lines of that colour.
std::vector<Integer> LinesOf(TBitmap& Shot, const TColorBox& Box, TColor Color, bool Across) {
  std::vector<Integer> lines;
  const Integer first = Across ? Box.Left : Box.Top, last = Across ? Box.Right : Box.Bottom;
  const Integer from = Across ? Box.Top : Box.Left, to = Across ? Box.Bottom : Box.Right;
  for (Integer line = first; line < last; ++line) {
    Integer inked = 0;
    for (Integer along = from; along < to; ++along)
      inked += Shot.Canvas()->Pixels(Across ? line : along, Across ? along : line) == Color;
    if (3 * inked >= to - from) lines.push_back(line);
  }
  return lines;
}

TEST_F(PlotPreview, APortraitPageShowsEveryThinLineOfThePlot) {
  // The page's shadow is black: the view is navy.
  constexpr TColor ViewInk = clNavy, GridInk = clLime, LimitInk = clRed;
  // The library's own axes, whose ticks place the grid lines.
  PlotObjectClasses().XAxis = &PlotObjectClass<TiPlotXAxis>;
  PlotObjectClasses().YAxis = &PlotObjectClass<TiPlotYAxis>;
  delete Plot;
  Plot = NewPlot(500, 200);
  Plot->SetPrintShowDialog(false);
  TiPlotDataView* view = Plot->GetDataView(0);
  view->SetBackgroundTransparent(false);
  view->SetBackgroundColor(ViewInk);
  view->SetGridLineColor(GridInk);
  // Minor lines too: the lines inside the view's frame, where nothing else is drawn.
  view->SetGridLineShowXMinors(true);
  view->SetGridLineShowYMinors(true);
  view->SetGridLineMinorStyle(ipglsSolid);
  TiPlotLimit* limit = Plot->GetLimit(Plot->AddLimit());
  limit->SetStyle(iplsLineY);
  limit->SetColor(LimitInk);
  limit->SetLine1Position(35);
  Plot->SetPrintOrientation(poPortrait);

  // What the plot draws at its own size: the lines the printout has.
  TBitmap full(Plot->Width(), Plot->Height());
  Plot->iPaintTo(full.Canvas());
  const TColorBox fullView = BoxOf(full, ViewInk);
  const auto rows = LinesOf(full, fullView, GridInk, false), columns = LinesOf(full, fullView, GridInk, true);
  ASSERT_GE(rows.size(), 3u);
  ASSERT_GE(columns.size(), 5u);
  ASSERT_EQ(LinesOf(full, fullView, LimitInk, false).size(), 1u);

  Preview([&](TiPlotPreviewForm* Form) {
    EXPECT_EQ(Form->PrintOrientation, poPortrait);
    const std::unique_ptr<TBitmap> picture = Shot(Form->Preview());
    const TColorBox shownView = BoxOf(*picture, ViewInk);
    ASSERT_LT(shownView.Width(), fullView.Width()) << "the page shows the plot reduced";
    EXPECT_EQ(LinesOf(*picture, shownView, GridInk, false).size(), rows.size()) << "horizontal grid lines";
    EXPECT_EQ(LinesOf(*picture, shownView, GridInk, true).size(), columns.size()) << "vertical grid lines";
    EXPECT_EQ(LinesOf(*picture, shownView, LimitInk, false).size(), 1u) << "the limit line";
    TTestDriver::Click(Form->CloseButton(), 5, 5);
  });
}

TEST_F(PlotPreview, ThePrintButtonPrintsThePlot) {
  Preview([&](TiPlotPreviewForm* Form) {
    TTestDriver::Click(Form->PrintButton(), 5, 5);
    TTestDriver::Click(Form->CloseButton(), 5, 5);
  });
  EXPECT_EQ(PdfInfo(Pdf(), "Pages"), "1");
  EXPECT_EQ(PdfInfo(Pdf(), "Page size"), "792 x 612 pts (letter)");
}

TEST_F(PlotPreview, SettingsConfirmedGoToThePlotAndThePreviewACancelChangesNothing) {
  for (TModalResult answer : {mrCancel, mrOk}) {
    SCOPED_TRACE(answer == mrOk ? "OK" : "Cancel");
    Preview([&](TiPlotPreviewForm* Form) {
      const TColorBox pageBefore = BoxOf(*Shot(Form->Preview()), clWhite);
      ClickOpening(Form->SettingsButton(), [&] {
        auto* settings = ShownForm<TiPlotPreviewSettingsForm>();
        if (settings == nullptr) throw Exception(u"no settings form is shown");
        auto edit = [&](const char16_t* Name) { return TTestDriver::Find<TiComponentEditorEdit>(settings, Name); };
        auto* orientation = TTestDriver::Find<TiComponentEditorRadioGroup>(settings, u"PrintOrientationRadioGroup");
        auto* paper = TTestDriver::Find<TiComponentEditorComboBox>(settings, u"PrintPaperSizeComboBox");
        // Loaded from the preview.
        EXPECT_EQ(edit(u"PrintMarginTopEdit")->AsFloat(), 1.0);
        EXPECT_EQ(orientation->ItemIndex(), 1);
        EXPECT_EQ(edit(u"PrintDocumentNameEdit")->Text(), u"Untitled");
        EXPECT_EQ(paper->ItemIndex(), 0);
        EXPECT_EQ(paper->Items()->Count(), 5);
        // The user's changes.
        edit(u"PrintMarginTopEdit")->SetStringWithEvent(u"0.5");
        edit(u"PrintDocumentNameEdit")->SetStringWithEvent(u"Run 7");
        orientation->SetItemIndex(0);             // Portrait
        TTestDriver::SelectItem(paper, 3);        // A4
        TTestDriver::Click(TTestDriver::Find<TControl>(settings, answer == mrOk ? u"Button1" : u"Button2"), 5, 5);
      });
      EXPECT_EQ(ShownForm<TiPlotPreviewSettingsForm>(), nullptr) << "the settings form is freed";
      const TColorBox pageAfter = BoxOf(*Shot(Form->Preview()), clWhite);
      if (answer == mrOk) {
        EXPECT_EQ(Form->Caption(), u"Run 7 (Preview)");
        EXPECT_EQ(Form->PrintSize, 3);
        EXPECT_EQ(Form->PrintOrientation, poPortrait);
        // A4 upright.
        EXPECT_NEAR(static_cast<double>(pageAfter.Height()) / pageAfter.Width(), 297.0 / 210, 0.01);
      } else {
        EXPECT_EQ(Form->Caption(), u"Untitled (Preview)");
        EXPECT_EQ(pageAfter.Width(), pageBefore.Width());
      }
      TTestDriver::Click(Form->CloseButton(), 5, 5);
    });
  }
  EXPECT_EQ(Plot->PrintMarginTop(), 0.5);
  EXPECT_EQ(Plot->PrintMarginLeft(), 1.0);
  EXPECT_EQ(Plot->PrintOrientation(), poPortrait);
  EXPECT_EQ(Plot->PrintDocumentName(), u"Run 7");
}

TEST_F(PlotPreview, BothFormsShowThePlotsTranslations) {
  const std::pair<const char16_t*, const char16_t*> pairs[] = {
      {u"Untitled (Preview)", u"Ohne Titel (Vorschau)"}, {u"Settings", u"Einstellungen"},
      {u"Close", u"Schliessen"}, {u"Orientation", u"Ausrichtung"}, {u"Landscape", u"Quer"}, {u"A4", u"DIN A4"},
      {u"Document Name", u"Dokumentname"}};
  for (const auto& [original, replacement] : pairs) {
    const Integer index = Plot->AddTranslation(original, replacement);
    EXPECT_EQ(index, 0);
  }
  Preview([&](TiPlotPreviewForm* Form) {
    EXPECT_EQ(Form->Caption(), u"Ohne Titel (Vorschau)");
    EXPECT_EQ(Form->SettingsButton()->Caption(), u"Einstellungen");
    EXPECT_EQ(Form->CloseButton()->Caption(), u"Schliessen");
    ClickOpening(Form->SettingsButton(), [&] {
      auto* settings = ShownForm<TiPlotPreviewSettingsForm>();
      if (settings == nullptr) throw Exception(u"no settings form is shown");
      EXPECT_EQ(settings->Caption(), u"Einstellungen");
      auto* orientation = TTestDriver::Find<TiComponentEditorRadioGroup>(settings, u"PrintOrientationRadioGroup");
      EXPECT_EQ(orientation->Caption(), u"Ausrichtung");
      EXPECT_EQ(orientation->Items()->Strings(1), u"Quer");
      EXPECT_EQ(orientation->ItemIndex(), 1) << "translating keeps the choice";
      auto* paper = TTestDriver::Find<TiComponentEditorComboBox>(settings, u"PrintPaperSizeComboBox");
      EXPECT_EQ(paper->Items()->Strings(3), u"DIN A4");
      EXPECT_EQ(paper->ItemIndex(), 0) << "translating keeps the choice";
      EXPECT_EQ(TTestDriver::Find<TControl>(settings, u"PrintDocumentNameLabel")->Caption(), u"Dokumentname");
      TTestDriver::Click(TTestDriver::Find<TControl>(settings, u"Button2"), 5, 5);
    });
    TTestDriver::Click(Form->CloseButton(), 5, 5);
  });
}

TEST_F(PlotPreview, TheToolBarsPreviewButtonOpensThePreview) {
  bool shown = false;
  TTestDriver::Schedule([&] {
    TiPlotPreviewForm* form = ShownForm<TiPlotPreviewForm>();
    shown = form != nullptr;
    if (form != nullptr) form->SetModalResult(mrOk);
  });
  Plot->GetToolBar(0)->DoButtonClickPreview();
  EXPECT_TRUE(shown);
}

}  // namespace
