// Values as label, cursor and legend texts in every format, the customize-label event, and the
// labels' minimum length that grows to the longest label.

#include <limits>

#include "tests/charting/plot/AxisFixture.h"

namespace {

using AxisText = AxisTest;

TEST_F(AxisText, EveryLabelFormatWritesValuesAsDesigned) {
  struct Case {
    TiPlotTextFormat Format;
    Integer Precision;
    TiPrecisionStyle PrecisionStyle;
    double Span;
    const char16_t* Pattern;
    double Value;
    const char16_t* Text;
  };
  const TiPrecisionStyle sig = ipsSignificantDigits, fixed = ipsFixedDecimalPoints;
  const Case cases[] = {
      // Plain values: decimals for the precision over the span, not over the value.
      {iptfValue, 3, sig, 100, u"", 50, u"50"},
      {iptfValue, 3, sig, 100, u"", 0.25, u"0"},
      {iptfValue, 3, sig, 10, u"", 5, u"5.0"},
      {iptfValue, 3, sig, 0.5, u"", 0.25, u"0.250"},
      {iptfValue, 1, fixed, 100, u"", 0.25, u"0.3"},  // decimals round half away from zero
      {iptfValue, 3, sig, 100, u"", -12.5, u"-13"},
      // Exponent form: one digit before the point, at least three exponent digits.
      {iptfExponent, 3, sig, 100, u"", 12345, u"1.23E+004"},
      {iptfExponent, 3, fixed, 100, u"", 12345, u"1.235E+004"},
      {iptfExponent, 2, sig, 100, u"", -0.00042, u"-4.2E-004"},
      // SI prefixes; the exponent's division truncates towards zero.
      {iptfPrefix, 3, sig, 100, u"", 1500, u"1.50K"},
      {iptfPrefix, 3, sig, 100, u"", -1500, u"-1.50K"},
      {iptfPrefix, 3, sig, 100, u"", 0.0005, u"0.500m"},
      {iptfPrefix, 3, sig, 100, u"", 0.0015, u"0.00150"},
      {iptfPrefix, 3, sig, 100, u"", 2.5e-6, u"0.00250m"},
      {iptfPrefix, 3, sig, 100, u"", 2.5e-7, u"0.250\u00B5"},
      {iptfPrefix, 3, sig, 100, u"", 4.2e9, u"4.20G"},
      {iptfPrefix, 3, sig, 100, u"", 0, u"0.0"},
      {iptfPrefix, 3, sig, 100, u"", 1.5e-13, u"0.000"},  // next to nothing reads as zero
      {iptfPrefix, 3, sig, 1e-11, u"", 1.5e-13, u"0.150p"},
      {iptfPrefix, 3, sig, 100, u"", 1e27, u"Unknown"},
      // Date-times; a leading J puts the whole day count first.
      {iptfDateTime, 3, sig, 1, u"hh:nn:ss", 0.5 + 1 / 86400.0, u"12:00:01"},
      {iptfDateTime, 3, sig, 1, u"Jhh:nn:ss", 1.5, u"1 12:00:00"},
      {iptfDateTime, 3, sig, 1, u"jhh:nn", 2.25, u"2 06:00"},
      {iptfDateTime, 3, sig, 1, u"yyyy-mm-dd", 45000, u"2023-03-15"},
      // 32nds: whole units, two digits of 32nds and one of eighths of a 32nd.
      {iptfPrice32nds, 3, sig, 100, u"", 101.515625, u"101.164"},
      {iptfPrice32nds, 3, sig, 100, u"", 100.5, u"100.160"},
      {iptfPrice32nds, 3, sig, 100, u"", 7.03125, u"7.010"},
      // Thousands with the decimals over the span.
      {iptfThousands, 3, sig, 100, u"", 1234567.891, u"1,234,568"},
      {iptfThousands, 3, sig, 10, u"", 1234567.891, u"1,234,567.9"},
      {iptfThousands, 3, sig, 100, u"", 12, u"12"},
  };
  for (const Case& c : cases) {
    X()->SetSpan(c.Span);
    X()->SetLabelsFormatStyle(c.Format);
    X()->SetLabelsPrecision(c.Precision);
    X()->SetLabelsPrecisionStyle(c.PrecisionStyle);
    X()->SetDateTimeFormat(c.Pattern);
    EXPECT_EQ(X()->GetLabelText(c.Value), c.Text) << c.Format << " " << c.Value;
  }
}

TEST_F(AxisText, ALogScaleWritesDecimalsForTheValueItself) {
  X()->SetScaleType(ipstLog10);
  X()->SetMinSpan(1, 999);
  struct Case {
    Integer Precision;
    TiPrecisionStyle Style;
    double Value;
    const char16_t* Text;
  };
  const Case cases[] = {
      {3, ipsSignificantDigits, 5, u"5.00"},   {3, ipsSignificantDigits, 500, u"500"},
      {3, ipsSignificantDigits, 5000, u"5000"}, {3, ipsSignificantDigits, 0.05, u"0.050"},
      {1, ipsFixedDecimalPoints, 5, u"5.0"},    {3, ipsSignificantDigits, 0, u"Unknown"},
      {3, ipsSignificantDigits, -4, u"Unknown"},
  };
  for (const Case& c : cases) {
    X()->SetLabelsPrecision(c.Precision);
    X()->SetLabelsPrecisionStyle(c.Style);
    EXPECT_EQ(X()->GetLabelText(c.Value), c.Text) << c.Value;
  }
}

TEST_F(AxisText, AFormatThatFailsReadsError) {
  struct Case {
    TiPlotTextFormat Format;
    double Value;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {{iptfDateTime, 1e20}, {iptfDateTime, nan}, {iptfPrefix, nan},
                        {iptfPrefix, inf},    {iptfPrice32nds, inf}};
  for (const Case& c : cases) {
    X()->SetLabelsFormatStyle(c.Format);
    EXPECT_EQ(X()->GetLabelText(c.Value), u"Error") << c.Format << " " << c.Value;
  }
  X()->SetScaleType(ipstLog10);
  X()->SetLabelsFormatStyle(iptfValue);
  EXPECT_EQ(X()->GetLabelText(inf), u"Error");
}

TEST_F(AxisText, ACustomizeHandlerReplacesTheLabelOnlyWhenItWritesOne) {
  std::vector<double> values;
  Plot->OnXAxisCustomizeLabel = [&](Integer Index, double Value, String& ALabel) {
    EXPECT_EQ(Index, 0);
    values.push_back(Value);
    if (Value == 1) ALabel = u"one";
    if (Value == 2) X()->SetCustomizeLabelEventText(u"two");
    if (Value == 3) Plot->SetCustomizeLabelText(u"three");
  };
  EXPECT_EQ(X()->GetLabelText(1), u"one");
  EXPECT_EQ(X()->GetLabelText(2), u"two");
  EXPECT_EQ(X()->GetLabelText(3), u"three");
  EXPECT_EQ(X()->GetLabelText(4), u"4");
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4}));
  // The Y axis's labels go to the Y event.
  EXPECT_EQ(Y()->GetLabelText(1), u"1");
}

TEST_F(AxisText, TheLabelsMinimumLengthGrowsToTheLongestLabelAndBackOnResume) {
  X()->SetLabelsMinLengthAutoAdjust(true);
  X()->SetMinSpan(0, 1000000);
  X()->GetLabelText(1234567);  // only a measure adjusts
  EXPECT_EQ(X()->LabelsMinLength(), 5);
  X()->SetTrackingEnabled(false);
  Place(X(), TRect(0, 0, 400, 40));  // measures the label of 1000000: seven characters
  EXPECT_EQ(X()->LabelsMinLength(), 7);
  X()->SetMinSpan(0, 10);
  Place(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->LabelsMinLength(), 7);  // never shrinks
  X()->SetTrackingEnabled(true);
  EXPECT_EQ(X()->LabelsMinLength(), 5);
  // Without automatic adjustment it keeps its value.
  X()->SetLabelsMinLengthAutoAdjust(false);
  X()->SetMinSpan(0, 1000000);
  Place(X(), TRect(0, 0, 400, 40));
  EXPECT_EQ(X()->LabelsMinLength(), 5);
}

TEST_F(AxisText, CursorAndLegendTextsUseTheirOwnSettingsUnlessToldOtherwise) {
  X()->SetLabelsFormatStyle(iptfDateTime);
  X()->SetSpan(1);
  EXPECT_EQ(X()->GetCursorText(0.25), u"06:00:00");
  EXPECT_EQ(X()->GetLegendText(0.25), u"06:00:00");
  // Delta read-outs are plain values.
  EXPECT_EQ(X()->GetCursorValueText(0.25), u"0.25");
  X()->SetCursorUseDefaultFormat(false);
  X()->SetCursorFormatStyle(iptfExponent);
  X()->SetCursorPrecision(2);
  EXPECT_EQ(X()->GetCursorText(0.25), u"2.5E-001");
  EXPECT_EQ(X()->GetCursorValueText(0.25), u"0.3");
  X()->SetLegendUseDefaultFormat(false);
  X()->SetLegendFormatStyle(iptfPrefix);
  EXPECT_EQ(X()->GetLegendText(2500), u"2.50K");
  // Line breaks become blanks in cursor and legend texts, not in labels.
  Plot->OnXAxisCustomizeLabel = [](Integer, double, String& ALabel) { ALabel = u"a\r\nb\rc"; };
  EXPECT_EQ(X()->GetCursorText(1), u"a b c");
  EXPECT_EQ(X()->GetLegendText(1), u"a b c");
  EXPECT_EQ(X()->GetLabelText(1), u"a\r\nb\rc");
}

TEST_F(AxisText, CursorAndLegendColumnsAreAsWideAsTheirMinimumLength) {
  TFont font;
  UseFixedPitch(&font);
  EXPECT_EQ(X()->CursorMinWidth(Canvas(), &font), 30);  // the labels' 5 characters
  X()->SetCursorUseDefaultFormat(false);
  X()->SetCursorMinLength(8.5);
  EXPECT_EQ(X()->CursorMinWidth(Canvas(), &font), 51);
  X()->SetLegendUseDefaultFormat(false);
  X()->SetLegendMinLength(2.25);
  EXPECT_EQ(X()->LegendMinWidth(Canvas(), &font), 14);  // 13.5 rounds to even
}

}  // namespace
