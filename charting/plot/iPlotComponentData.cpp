// The plot's data files and log: all channels' points as delimited text (an X and a Y column per
// channel, or one shared X column in the log) or in the compact layout for evenly spaced X
// (single-precision floats, X only in the first two rows), and the bulk entry that feeds the log.
//
// Numbers are written in the general format of the user's locale, except that a decimal
// separator equal to the column separator becomes "." so the file can be read back; readers take
// "." and "," alike, in every cell.

#include <cstring>

#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iXYPlotChannel.h"
#include "platform/system/FileStream.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace {

const char kCompactSignature[] = "Compact Interval";
// Stands for a value a shorter channel does not have; the end marker closes a saved file.
constexpr float kCompactMissing = 1.0e38f;
constexpr float kCompactEnd = 2.0e38f;
constexpr std::size_t kCompactValueSize = sizeof(float);

// Number texts that cannot be mistaken for the column separator.
class TiDataNumberWriter {
public:
  explicit TiDataNumberWriter(Char Separator) : FSettings(FormatSettings) {
    if (FSettings.DecimalSeparator == Separator) FSettings.DecimalSeparator = u'.';
  }
  String Number(double Value) const { return FloatToStr(Value, FSettings); }
  // "Null", "Empty" or the Y of point Index.
  String YCell(TiPlotChannelCustom* Channel, Integer Index, double& X) const {
    double y;
    bool empty, null;
    Channel->GetXYEmptyNull(Index, X, y, empty, null);
    if (null) return u"Null";
    if (empty) return u"Empty";
    return Number(y);
  }

private:
  TFormatSettings FSettings;
};

// The cells between separators; a separator ending the line adds no empty cell.
std::vector<String> SplitDataLine(const String& Line, Char Separator) {
  std::vector<String> cells;
  if (Line.empty()) return cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = Line.find(Separator, start);
    if (end == String::npos) {
      cells.push_back(Line.substr(start));
      break;
    }
    cells.push_back(Line.substr(start, end - start));
    start = end + 1;
    if (start == Line.size()) break;
  }
  return cells;
}

// A number cell read with either decimal separator.
double CellToFloat(String Cell) {
  const Char decimal = FormatSettings.DecimalSeparator;
  const Char other = decimal == u',' ? u'.' : u',';
  const std::size_t at = Cell.find(other);
  if (at != String::npos) Cell[at] = decimal;
  return StrToFloat(Cell, FormatSettings);
}

void AppendFloat(AnsiString& Bytes, float Value) {
  char raw[kCompactValueSize];
  std::memcpy(raw, &Value, kCompactValueSize);  // little-endian, as the file wants it
  Bytes.append(raw, kCompactValueSize);
}

float ReadFloat(TStream& Stream) {
  float value;
  if (Stream.Read(&value, kCompactValueSize) < static_cast<Integer>(kCompactValueSize))
    throw Exception(u"Invalid Data");
  return value;
}

// A line of 8-bit characters up to LF, without CR and LF.
std::string ReadByteLine(TStream& Stream) {
  std::string line;
  char c;
  while (Stream.Read(&c, 1) == 1 && c != '\n')
    if (c != '\r') line += c;
  return line;
}

AnsiString CompactHeader(Integer ChannelCount) {
  return AnsiString(kCompactSignature) + "\r\n" + StringToAnsi(IntToStr(ChannelCount)) + "\r\n";
}

// The points of a data file, kept until the whole file has been read: a file that fails part
// way leaves the plot as it was.
class TiPendingPoints {
public:
  explicit TiPendingPoints(Integer ChannelCount) : FChannelCount(ChannelCount) {}
  // Points of channels the plot does not have are dropped.
  void Add(Integer Channel, double X, double Y) { Keep(Channel, X, Y, pkValue); }
  // A "Null" or "Empty" cell adds such a point at X; anything else adds X and the cell's number.
  void AddCell(Integer Channel, double X, const String& Cell) {
    if (Channel >= FChannelCount) return;
    if (SameText(Cell, u"NULL"))
      Keep(Channel, X, 0, pkNull);
    else if (SameText(Cell, u"EMPTY"))
      Keep(Channel, X, 0, pkEmpty);
    else
      Keep(Channel, X, CellToFloat(Cell), pkValue);
  }
  void AddTo(TiPlotComponent* Plot) const {
    for (const TPendingPoint& p : FPoints) {
      TiPlotChannelCustom* channel = Plot->GetChannel(p.Channel);
      channel->AddXY(p.X, p.Y);
      if (p.Kind == pkNull) channel->SetDataNull(channel->Count() - 1, true);
      if (p.Kind == pkEmpty) channel->SetDataEmpty(channel->Count() - 1, true);
    }
  }

private:
  enum TKind { pkValue, pkNull, pkEmpty };
  struct TPendingPoint {
    Integer Channel;
    double X, Y;
    TKind Kind;
  };
  void Keep(Integer Channel, double X, double Y, TKind Kind) {
    if (Channel < FChannelCount) FPoints.push_back({Channel, X, Y, Kind});
  }
  Integer FChannelCount;
  std::vector<TPendingPoint> FPoints;
};

// Reads the rows up to the end marker (or the end of a log, which has none); a value above
// 1.5e38 is the end marker, one from 9e37 on a missing value.
void ReadCompactIntervalStream(TStream& Stream, TiPendingPoints& Points) {
  ReadByteLine(Stream);
  const Integer channels = StrToInt(AnsiToString(ReadByteLine(Stream)));
  if (channels < 0)
    throw Exception(u"The file gives %d channels; a compact interval file holds 0 or more", {channels});
  // A file of no channels (a plot without channels saves one) has no rows to read.
  if (channels == 0) return;
  for (Integer r = 0; Stream.Position() < Stream.Size(); ++r)
    for (Integer c = 0; c < channels; ++c) {
      const float x = r < 2 ? ReadFloat(Stream) : 0.0f;
      if (x > 1.5e38f) return;
      const float y = ReadFloat(Stream);
      if (y > 1.5e38f) return;
      if (x < 9e37f && y < 9e37f) Points.Add(c, x, y);
    }
}

bool Blank(const String& Cell) { return Trim(Cell).empty(); }

}  // namespace

// ---- saving -----------------------------------------------------------------------------------------

void TiPlotComponent::SaveDataToFile(const String& FileName) {
  try {
    if (FDataFileFormat == ipdffCompactInterval)
      SaveDataToCompactIntervalFile(FileName);
    else
      SaveDataToTextFile(FileName);
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Data - " + e.Message());
  }
  FLastDataFileName = FileName;
  if (OnAfterSaveData.Assigned()) OnAfterSaveData(this);
}

void TiPlotComponent::SaveDataToTextFile(const String& FileName) {
  const Char separator = GetDataFileSeparatorChar();
  const TiDataNumberWriter writer(separator);
  TStringList lines;
  String header;
  Integer rows = 0;
  for (Integer c = 0; c < ChannelCount(); ++c) {
    const String title = GetChannel(c)->TitleText();
    header += (c > 0 ? String(1, separator) : String()) + title + u"(X)" + separator + title + u"(Y)";
    rows = std::max(rows, GetChannel(c)->Count());
  }
  lines.Add(header);
  for (Integer r = 0; r < rows; ++r) {
    String line;
    for (Integer c = 0; c < ChannelCount(); ++c) {
      if (c > 0) line += separator;
      TiPlotChannelCustom* channel = GetChannel(c);
      if (r >= channel->Count()) {
        line += separator;
        continue;
      }
      double x;
      const String y = writer.YCell(channel, r, x);
      line += writer.Number(x) + separator + y;
    }
    lines.Add(line);
  }
  lines.SaveToFile(FileName, CP_ACP);
}

void TiPlotComponent::SaveDataToCompactIntervalFile(const String& FileName) {
  AnsiString bytes = CompactHeader(ChannelCount());
  Integer rows = 0;
  for (Integer c = 0; c < ChannelCount(); ++c) rows = std::max(rows, GetChannel(c)->Count());
  for (Integer r = 0; r < rows; ++r)
    for (Integer c = 0; c < ChannelCount(); ++c) {
      TiPlotChannelCustom* channel = GetChannel(c);
      const bool has = r < channel->Count();
      if (r < 2) AppendFloat(bytes, has ? static_cast<float>(channel->GetDataX(r)) : kCompactMissing);
      AppendFloat(bytes, has ? static_cast<float>(channel->GetDataY(r)) : kCompactMissing);
    }
  AppendFloat(bytes, kCompactEnd);
  TFileStream file(FileName, fmCreate);
  file.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// ---- loading ----------------------------------------------------------------------------------------

void TiPlotComponent::LoadDataFromFile(const String& FileName) {
  BeginUpdate();
  try {
    std::string firstLine;
    {
      TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
      firstLine = ReadByteLine(file);
    }
    TiPendingPoints points(ChannelCount());
    if (SameText(AnsiToString(firstLine), AnsiToString(kCompactSignature))) {
      TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
      ReadCompactIntervalStream(file, points);
    } else {
      TStringList lines;
      lines.LoadFromFile(FileName, CP_ACP);
      const String header = lines.Count() > 0 ? lines.Strings(0) : String();
      const Char separator = header.find(u'\t') != String::npos ? u'\t' : u',';
      const bool sharedX = SameText(header.substr(0, 3), u"(X)");
      for (Integer i = 1; i < lines.Count(); ++i) {
        const std::vector<String> cells = SplitDataLine(lines.Strings(i), separator);
        if (sharedX) {
          if (cells.empty() || Blank(cells[0])) continue;
          const double x = CellToFloat(cells[0]);
          for (std::size_t j = 1; j < cells.size(); ++j)
            if (!Blank(cells[j])) points.AddCell(static_cast<Integer>(j) - 1, x, cells[j]);
        } else {
          for (std::size_t k = 0; k < cells.size() / 2; ++k) {
            if (static_cast<Integer>(k) >= ChannelCount() || Blank(cells[2 * k])) continue;
            const double x = CellToFloat(cells[2 * k]);
            if (!Blank(cells[2 * k + 1])) points.AddCell(static_cast<Integer>(k), x, cells[2 * k + 1]);
          }
        }
      }
    }
    points.AddTo(this);
  } catch (const Exception& e) {
    EndUpdate();
    throw Exception(u"Error Loading Data - " + e.Message());
  }
  EndUpdate();
  FLastDataFileName = FileName;
  if (OnAfterLoadData.Assigned()) OnAfterLoadData(this);
}

// ---- bulk entry ---------------------------------------------------------------------------------------

void TiPlotComponent::AddDataArray(const Variant& Data, double XValue) {
  const Integer dims = VarArrayDimCount(Data);
  if (dims == 1) {
    const Integer low = VarArrayLowBound(Data, 1);
    for (Integer i = low; i <= VarArrayHighBound(Data, 1); ++i) {
      TiPlotChannelCustom* channel = GetChannel(i - low);
      const double value = static_cast<double>(Data.GetElement({i}));
      const bool null = value > 1e-301 && value < 1e-300;
      const bool empty = value > 1e-302 && value < 1e-301;
      auto* standard = dynamic_cast<TiPlotChannel*>(channel);
      auto* xy = dynamic_cast<TiXYPlotChannel*>(channel);
      if (!null && !empty)
        channel->AddXY(XValue, value);
      else if (standard != nullptr)
        null ? standard->AddXNull(XValue) : standard->AddXEmpty(XValue);
      else if (xy != nullptr)
        null ? xy->AddNull() : xy->AddEmpty();
    }
    ++FLogBufferCount;
  } else if (dims == 2) {
    const Integer low1 = VarArrayLowBound(Data, 1), high1 = VarArrayHighBound(Data, 1);
    const Integer low2 = VarArrayLowBound(Data, 2), high2 = VarArrayHighBound(Data, 2);
    for (Integer p = low2; p <= high2; ++p)
      for (Integer i = low1; i <= high1; ++i) {
        TiPlotChannelCustom* channel = GetChannel(i - low1);
        const double x = channel->Count() > 0 ? channel->GetDataX(channel->Count() - 1) + XValue : 0;
        channel->AddXY(x, static_cast<double>(Data.GetElement({i, p})));
      }
    FLogBufferCount += high2 - low2 + 1;
  } else {
    throw Exception(u"Data Array must be 1 or 2 Dimensions");
  }
  if (FLoggingActive && FLogBufferCount >= FLogBufferSize) LogFlushBuffer();
}

// ---- the plot log -----------------------------------------------------------------------------------

void TiPlotComponent::SetDataFileColumnSeparator(TiPlotDataFileColumnSeparator Value) {
  if (Value != FDataFileColumnSeparator && FLoggingActive)
    throw Exception(u"Data File Column Seperator can not be changed while logging active");
  FDataFileColumnSeparator = Value;
}

void TiPlotComponent::SetDataFileFormat(TiPlotDataFileFormat Value) {
  if (FLoggingActive) throw Exception(u"Data File Format can not be changed while logging active");
  FDataFileFormat = Value;
}

void TiPlotComponent::SetLogFileName(const String& Value) {
  if (Value != FLogFileName && FLoggingActive)
    throw Exception(u"Log File Name can not be changed while logging is active.");
  FLogFileName = Value;
}

void TiPlotComponent::LogActivate(bool Append) {
  if (Trim(FLogFileName).empty()) throw Exception(u"Log File Name not Defined");
  if (FLoggingActive) throw Exception(u"Logging Already Active");
  if (Append) {
    TFileStream file(FLogFileName, fmOpenReadWrite);
    // A compact log carries X in its first two rows only: count the rows already there.
    FLogRowsInFile = 2;
    if (FDataFileFormat == ipdffCompactInterval && ChannelCount() > 0) {
      const Int64 rowBytes = static_cast<Int64>(ChannelCount()) * 2 * kCompactValueSize;
      const Int64 rowBytesData = file.Size() - static_cast<Int64>(CompactHeader(ChannelCount()).size());
      FLogRowsInFile = static_cast<Integer>(std::clamp<Int64>(rowBytesData / rowBytes, 0, 2));
    }
  } else {
    AnsiString header;
    if (FDataFileFormat == ipdffCompactInterval) {
      header = CompactHeader(ChannelCount());
    } else {
      String text = u"(X)";
      for (Integer c = 0; c < ChannelCount(); ++c)
        text += GetDataFileSeparatorChar() + GetChannel(c)->TitleText() + u"(Y)";
      header = StringToAnsi(text + u"\r\n");
    }
    TFileStream file(FLogFileName, fmCreate);
    file.WriteBuffer(header.data(), static_cast<Integer>(header.size()));
    FLogRowsInFile = 0;
  }
  FLoggingActive = true;
  FLogBufferCount = 0;
}

void TiPlotComponent::LogDeactivate() {
  if (!FLoggingActive) throw Exception(u"Logging not Active");
  FLoggingActive = false;
  if (FLogBufferCount > 0) LogFlushBuffer();
}

void TiPlotComponent::LogFlushBuffer() {
  const Char separator = GetDataFileSeparatorChar();
  const TiDataNumberWriter writer(separator);
  const Integer count = ChannelCount() > 0 ? GetChannel(0)->Count() : 0;
  // Points cleared since they were counted cannot be written: never go before the first.
  const Integer first = count - std::min(FLogBufferCount, count);
  AnsiString bytes;
  for (Integer r = first; r < count; ++r) {
    if (FDataFileFormat == ipdffCompactInterval) {
      for (Integer c = 0; c < ChannelCount(); ++c) {
        double x, y;
        bool empty, null;
        GetChannel(c)->GetXYEmptyNull(r, x, y, empty, null);
        if (FLogRowsInFile < 2) AppendFloat(bytes, static_cast<float>(x));
        AppendFloat(bytes, static_cast<float>(y));
      }
    } else {
      String line = writer.Number(GetChannel(0)->GetDataX(r));
      for (Integer c = 0; c < ChannelCount(); ++c) {
        double x;
        line += separator + writer.YCell(GetChannel(c), r, x);
      }
      bytes += StringToAnsi(line + u"\r\n");
    }
    ++FLogRowsInFile;
  }
  TFileStream file(FLogFileName, fmOpenReadWrite);
  file.Seek(0, soEnd);
  file.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  FLogBufferCount = 0;
}
