// The plot's set-up files: the configuration file (every object but the annotations, then the
// plot's own properties), the annotations file, and the translation pairs.

#include "charting/base/iPropertyText.h"
#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

constexpr const char16_t* kConfigFileType = u"Plot Config";

// Where the plot sits and how it behaves on its form: left out unless OptionSaveAllProperties.
constexpr const char16_t* kLayoutProperties[] = {u"Left",    u"Top",      u"Width",   u"Height",     u"Align",
                                                 u"Cursor",  u"ShowHint", u"Tag",     u"Visible",    u"Enabled",
                                                 u"Hint",    u"HelpContext", u"HelpKeyword"};

// The kinds of the configuration file, in file order: header count name and line prefix.
struct TiConfigKind {
  const char16_t* CountName;
  const char16_t* Prefix;
};
constexpr TiConfigKind kConfigKinds[] = {
    {u"ChannelCount", u"Channel"}, {u"XAxisCount", u"XAxis"},         {u"YAxisCount", u"YAxis"},
    {u"ToolBarCount", u"ToolBar"}, {u"LegendCount", u"Legend"},       {u"TableCount", u"Table"},
    {u"LabelCount", u"Label"},     {u"DataViewCount", u"DataView"},   {u"DataCursorCount", u"DataCursor"},
    {u"LimitCount", u"Limit"}};
enum { ckChannel, ckXAxis, ckYAxis, ckToolBar, ckLegend, ckTable, ckLabel, ckDataView, ckDataCursor, ckLimit };

String IndexedPrefix(const char16_t* Prefix, Integer Index) { return Prefix + IntToStr(Index); }

// A count from the header that the file can hold: each object the writer writes takes at least
// one line (its name), so a count above the file's lines cannot be met, and making that many
// objects would only exhaust memory.
Integer ExtractCount(const String& Name, TStrings* Lines, Integer LineCount) {
  String value;
  if (!ExtractNameValue(Name, value, Lines)) return 0;
  const Integer count = StrToInt(value);
  if (count < 0 || count > LineCount)
    throw Exception(u"%s = %d cannot be right in a file of %d lines; the file is damaged", {Name, count, LineCount});
  return count;
}

// Steps over the lines of Prefix from Index on: a section no object takes must not stop the
// sections after it from being read.
void SkipSection(const String& Prefix, TStrings* Lines, Integer& Index) {
  const String head = Prefix + u".";
  while (Index < Lines->Count() && SameText(Lines->Strings(Index).substr(0, head.size()), head)) ++Index;
}

}  // namespace

// ---- configuration ----------------------------------------------------------------------------------

void TiPlotComponent::SavePropertiesToFile(const String& FileName) {
  try {
    TStringList exclusions;
    exclusions.Add(u"Name");
    if (!OptionSaveAllProperties())
      for (const char16_t* name : kLayoutProperties) exclusions.Add(name);

    const Integer counts[] = {ChannelCount(), XAxisCount(), YAxisCount(), ToolBarCount(), LegendCount(),
                              TableCount(),   LabelCount(), DataViewCount(), DataCursorCount(), LimitCount()};
    TStringList lines;
    lines.Add(String(u"File Type = ") + kConfigFileType);
    for (Integer k = 0; k < static_cast<Integer>(std::size(kConfigKinds)); ++k)
      lines.Add(String(kConfigKinds[k].CountName) + u" = " + IntToStr(counts[k]));
    lines.Add(u"DataViewZHorz = " + IntToStr(DataViewZHorz()));
    lines.Add(u"DataViewZVert = " + IntToStr(DataViewZVert()));

    const auto write = [&](Integer Kind, Integer Index, TObject* Object) {
      WritePropertiesToList(Object, IndexedPrefix(kConfigKinds[Kind].Prefix, Index), &lines,
                            DifferentialPropertySave());
    };
    for (Integer i = 0; i < ChannelCount(); ++i) write(ckChannel, i, GetChannel(i));
    for (Integer i = 0; i < XAxisCount(); ++i) write(ckXAxis, i, GetXAxis(i));
    for (Integer i = 0; i < YAxisCount(); ++i) write(ckYAxis, i, GetYAxis(i));
    for (Integer i = 0; i < ToolBarCount(); ++i) write(ckToolBar, i, GetToolBar(i));
    for (Integer i = 0; i < LegendCount(); ++i) write(ckLegend, i, GetLegend(i));
    for (Integer i = 0; i < TableCount(); ++i) write(ckTable, i, GetTable(i));
    for (Integer i = 0; i < LabelCount(); ++i) write(ckLabel, i, GetLabel(i));
    for (Integer i = 0; i < DataViewCount(); ++i) write(ckDataView, i, GetDataView(i));
    for (Integer i = 0; i < DataCursorCount(); ++i) write(ckDataCursor, i, GetDataCursor(i));
    for (Integer i = 0; i < LimitCount(); ++i) write(ckLimit, i, GetLimit(i));
    WritePropertiesToList(this, String(), &lines, DifferentialPropertySave(), &exclusions);

    lines.SaveToFile(FileName, CP_ACP);
    FLastPropertiesFileName = FileName;
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Properties - " + e.Message());
  }
  if (OnAfterSaveProperties.Assigned()) OnAfterSaveProperties(this);
}

void TiPlotComponent::LoadPropertiesFromFile(const String& FileName) {
  try {
    if (OnBeforeLoadProperties.Assigned()) OnBeforeLoadProperties(this);
    TStringList lines;
    lines.LoadFromFile(FileName, CP_ACP);
    for (Integer i = lines.Count() - 1; i >= 0; --i)
      if (lines.Strings(i).empty()) lines.Delete(i);
    const Integer lineCount = lines.Count();
    String fileType;
    if (!ExtractNameValue(u"File Type", fileType, &lines) || !SameText(fileType, kConfigFileType))
      throw Exception(u"Incompatible Plot Configuration File Type");

    // Everything the header promises is checked before the plot is touched.
    Integer counts[std::size(kConfigKinds)];
    for (std::size_t k = 0; k < std::size(kConfigKinds); ++k)
      counts[k] = ExtractCount(kConfigKinds[k].CountName, &lines, lineCount);
    String zHorz, zVert;
    const bool hasZHorz = ExtractNameValue(u"DataViewZHorz", zHorz, &lines);
    const bool hasZVert = ExtractNameValue(u"DataViewZVert", zVert, &lines);
    const Integer dataViewZHorz = hasZHorz ? StrToInt(zHorz) : 0;
    const Integer dataViewZVert = hasZVert ? StrToInt(zVert) : 0;

    DisableLayoutManager();
    BeginUpdate();
    // A file that fails part way must not leave the plot frozen: the layout manager and the
    // update bracket are restored on every way out.
    try {
      if (hasZHorz) SetDataViewZHorz(dataViewZHorz);
      if (hasZVert) SetDataViewZVert(dataViewZVert);

      RemoveAllLegends();
      RemoveAllTables();
      RemoveAllLabels();
      RemoveAllLimits();
      RemoveAllXAxes();
      RemoveAllYAxes();
      RemoveAllDataViews();
      RemoveAllChannels();
      RemoveAllAnnotations();
      RemoveAllDataCursors();

      // The sections follow one another: one pass over the lines reads them all.
      Integer at = 0;
      const auto read = [&](Integer Kind, Integer Index, TObject* Object) {
        ReadPropertiesFromLines(Object, IndexedPrefix(kConfigKinds[Kind].Prefix, Index), &lines, at);
      };
      for (Integer i = 0; i < counts[ckChannel]; ++i) {
        TiPlotChannelCustom* channel = GetChannel(AddChannel());
        channel->SetColor(255);
        read(ckChannel, i, channel);
      }
      for (Integer i = 0; i < counts[ckXAxis]; ++i) read(ckXAxis, i, GetXAxis(AddXAxis()));
      for (Integer i = 0; i < counts[ckYAxis]; ++i) read(ckYAxis, i, GetYAxis(AddYAxis()));
      // Every toolbar section configures the first toolbar; no toolbar is added.
      for (Integer i = 0; i < counts[ckToolBar]; ++i)
        if (ToolBarCount() > 0)
          read(ckToolBar, i, GetToolBar(0));
        else
          SkipSection(IndexedPrefix(kConfigKinds[ckToolBar].Prefix, i), &lines, at);
      for (Integer i = 0; i < counts[ckLegend]; ++i) read(ckLegend, i, GetLegend(AddLegend()));
      for (Integer i = 0; i < counts[ckTable]; ++i) read(ckTable, i, GetTable(AddTable()));
      for (Integer i = 0; i < counts[ckLabel]; ++i)
        read(ckLabel, i, GetLabel(i == 0 && LabelCount() > 0 ? 0 : AddLabel()));
      for (Integer i = 0; i < counts[ckDataView]; ++i) read(ckDataView, i, GetDataView(AddDataView()));
      for (Integer i = 0; i < counts[ckDataCursor]; ++i) read(ckDataCursor, i, GetDataCursor(AddDataCursor()));
      for (Integer i = 0; i < counts[ckLimit]; ++i) read(ckLimit, i, GetLimit(AddLimit()));
      ReadPropertiesFromLines(this, String(), &lines, at);
    } catch (...) {
      EnableLayoutManager();
      EndUpdate();
      throw;
    }
    EnableLayoutManager();
    EndUpdate();
    FLastPropertiesFileName = FileName;
  } catch (const Exception& e) {
    throw Exception(u"Error Loading Properties - " + e.Message());
  }
  if (OnAfterLoadProperties.Assigned()) OnAfterLoadProperties(this);
}

// ---- annotations --------------------------------------------------------------------------------------

void TiPlotComponent::SaveAnnotationsToFile(const String& FileName) {
  try {
    TStringList lines;
    lines.Add(u"AnnotationCount = " + IntToStr(AnnotationCount()));
    for (Integer i = 0; i < AnnotationCount(); ++i)
      WritePropertiesToList(GetAnnotation(i), u"Annotation" + IntToStr(i), &lines, true);
    lines.SaveToFile(FileName, CP_ACP);
  } catch (const Exception& e) {
    throw Exception(u"Error Saving Annotations - " + e.Message());
  }
}

void TiPlotComponent::LoadAnnotationsFromFile(const String& FileName) {
  try {
    TStringList lines;
    lines.LoadFromFile(FileName, CP_ACP);
    const Integer count = ExtractCount(u"AnnotationCount", &lines, lines.Count());
    BeginUpdate();
    // Closed on every way out, or the plot would stop repainting.
    try {
      RemoveAllAnnotations();
      Integer at = 0;
      for (Integer i = 0; i < count; ++i)
        ReadPropertiesFromLines(GetAnnotation(AddAnnotation()), u"Annotation" + IntToStr(i), &lines, at);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
  } catch (const Exception& e) {
    throw Exception(u"Error Loading Annotations - " + e.Message());
  }
}

// ---- translations -----------------------------------------------------------------------------------

Integer TiPlotComponent::AddTranslation(const String& OriginalString, const String& ReplacementString) {
  const Integer index = GetTranslationManager()->Add();
  TiPlotTranslationObject* pair = GetTranslationManager()->GetItem(index);
  pair->SetOriginalString(OriginalString);
  pair->SetReplacementString(ReplacementString);
  return index;
}

void TiPlotComponent::DeleteTranslation(Integer Index) { GetTranslationManager()->Delete(Index); }

void TiPlotComponent::RemoveAllTranslations() { GetTranslationManager()->Clear(); }
