// A channel's own files: its settings as a property text file, its points as a two-column text
// file, and the log of the points it receives.
//
// Numbers are written in the general format of the user's locale, except that a decimal
// separator equal to the column separator (a comma in a comma file) becomes ".", so the file can
// be read back; readers take "." and "," alike.

#include "charting/base/iPropertyText.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/system/FileStream.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringUtils.h"

namespace {

constexpr const char16_t* kConfigFileType = u"Plot Channel Config";
// A log line longer than this is cut.
constexpr std::size_t kMaxLogLine = 255;

// "X<separator>Y" with numbers that cannot be mistaken for the separator.
class TiPointLineWriter {
public:
  explicit TiPointLineWriter(Char Separator) : FSeparator(Separator), FSettings(FormatSettings) {
    if (FSettings.DecimalSeparator == Separator) FSettings.DecimalSeparator = u'.';
  }
  String Number(double Value) const { return FloatToStr(Value, FSettings); }
  String Line(double X, const String& YText) const { return Number(X) + FSeparator + YText; }

private:
  Char FSeparator;
  TFormatSettings FSettings;
};

double ReadNumber(const String& Text) { return ReadFloatText(Text, FormatSettings.DecimalSeparator); }

}  // namespace

// ---- configuration ----------------------------------------------------------------------------------

void TiPlotChannelCustom::SavePropertiesToFile(const String& FileName) {
  try {
    TStringList lines;
    lines.Add(String(u"File Type = ") + kConfigFileType);
    TStringList exclusions;
    exclusions.Add(u"Channel.Name");
    WritePropertiesToList(this, u"Channel", &lines, Owner()->DifferentialPropertySave(), &exclusions);
    lines.SaveToFile(FileName, CP_ACP);
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Properties - " + e.Message());
  }
}

void TiPlotChannelCustom::LoadPropertiesFromFile(const String& FileName) {
  try {
    TStringList lines;
    lines.LoadFromFile(FileName, CP_ACP);
    String fileType;
    if (!ExtractNameValue(u"File Type", fileType, &lines) || !SameText(fileType, kConfigFileType))
      throw Exception(u"Incompatible Plot Channel Configuration File Type");
    ReadPropertiesFromList(this, u"Channel", &lines);
  } catch (const Exception& e) {
    throw Exception(u"Error Loading Properties - " + e.Message());
  }
}

// ---- data ---------------------------------------------------------------------------------------------

void TiPlotChannelCustom::SaveDataToFile(const String& FileName) {
  const TiPointLineWriter writer(Owner()->GetDataFileSeparatorChar());
  TStringList lines;
  for (Integer i = 0; i < Count(); ++i) {
    double x, y;
    bool empty, null;
    GetXYEmptyNull(i, x, y, empty, null);
    if (!empty) lines.Add(writer.Line(x, null ? String(u"Null") : writer.Number(y)));
  }
  lines.SaveToFile(FileName, CP_ACP);
}

void TiPlotChannelCustom::LoadDataFromFile(const String& FileName, bool ClearPreviousData) {
  if (FLoggingActive) LogDeactivate();
  TStringList lines;
  lines.LoadFromFile(FileName, CP_ACP);
  if (ClearPreviousData) Clear();
  FLoadingSeparator = lines.Count() > 0 && lines.Strings(0).find(u'\t') != String::npos ? u'\t' : u',';
  const String separator(1, FLoadingSeparator);
  for (Integer i = 0; i < lines.Count(); ++i) {
    String left, right;
    SplitNameValue(lines.Strings(i), separator, left, right);
    if (left.empty()) continue;
    if (SameText(right, u"Null"))
      InternalAddXY(ReadNumber(left), 0, true, false);
    else
      InternalAddXY(ReadNumber(left), ReadNumber(right), false, false);
  }
}

// ---- logging ----------------------------------------------------------------------------------------

void TiPlotChannelCustom::SetLogFileName(const String& Value) {
  if (Value != FLogFileName && FLoggingActive)
    throw Exception(TranslateString(u"Log File Name can not be changed while logging is active."));
  FLogFileName = Value;
}

void TiPlotChannelCustom::LogActivate(bool Append) {
  if (Trim(FLogFileName).empty()) throw Exception(u"Log File Name not Defined");
  if (FLoggingActive) throw Exception(u"Logging Already Active");
  // Appending needs the file; otherwise it starts empty.
  { TFileStream file(FLogFileName, Append ? fmOpenReadWrite : fmCreate); }
  FLoggingActive = true;
  FLogBufferCount = 0;
}

void TiPlotChannelCustom::LogDeactivate() {
  if (!FLoggingActive) throw Exception(u"Logging not Active");
  FLoggingActive = false;
  if (FLogBufferCount > 0) LogFlush();
}

void TiPlotChannelCustom::CountLogPoint() {
  ++FLogBufferCount;
  if (FLogBufferSize < 2 || FLogBufferCount >= FLogBufferSize) LogFlush();
}

void TiPlotChannelCustom::LogFlush() {
  TFileStream file(FLogFileName, fmOpenReadWrite);
  file.Seek(0, soEnd);
  const TiPointLineWriter writer(Owner()->GetDataFileSeparatorChar());
  // Deleted points or a shrunken ring may leave fewer points than were counted: the newest
  // ones still held are written, never anything before the first.
  const Integer count = Count();
  const Integer first = count - std::min(FLogBufferCount, count);
  for (Integer i = first; i < count; ++i) {
    double x, y;
    bool empty, null;
    GetXYEmptyNull(i, x, y, empty, null);
    String line = writer.Line(x, writer.Number(y)) + u"\r\n";
    if (line.size() > kMaxLogLine) line.resize(kMaxLogLine);
    const AnsiString bytes = StringToAnsi(line);
    file.Write(bytes.data(), static_cast<Integer>(bytes.size()));
  }
  FLogBufferCount = 0;
}
