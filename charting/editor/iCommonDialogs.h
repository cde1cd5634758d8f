#pragma once
// Non-visual wrappers over the platform's common dialogs for the property editor's pickers:
// colour, font, open file and save file. Execute returns true when the user confirmed; the results
// are then in the properties, which a cancel leaves as they were.

#include <memory>

#include "platform/classes/Component.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringList.h"

class TiColorDialog : public TComponent {
  PUBLISHED_CLASS(TiColorDialog)
  explicit TiColorDialog(TComponent* AOwner) : TComponent(AOwner) {}
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  bool Execute();

private:
  TColor FColor = clBlack;
};

class TiFontDialog : public TComponent {
  PUBLISHED_CLASS(TiFontDialog)
  explicit TiFontDialog(TComponent* AOwner);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool Execute();

private:
  std::unique_ptr<TFont> FFont;
};

class TiOpenDialog : public TComponent {
  PUBLISHED_CLASS(TiOpenDialog)
  explicit TiOpenDialog(TComponent* AOwner);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // Descriptions and patterns alternating, separated by "|".
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  const String& DefaultDir() const { return FDefaultDir; }
  void SetDefaultDir(const String& Value) { FDefaultDir = Value; }
  bool FileMustExist() const { return FFileMustExist; }
  void SetFileMustExist(bool Value) { FFileMustExist = Value; }
  bool AllowMultiSelect() const { return FAllowMultiSelect; }
  void SetAllowMultiSelect(bool Value) { FAllowMultiSelect = Value; }
  TStrings* Files() const { return FFiles.get(); }
  // False at once when the component has no form or windowed control among its owners.
  bool Execute();
  // The names of a multiple selection: "folder\0name\0name\0\0", or one full name.
  void ParseMultiSelect(const Char* Buffer);

private:
  String FFileName;
  String FFilter;
  String FDefaultExt;
  String FDefaultDir;
  bool FFileMustExist = false;
  bool FAllowMultiSelect = false;
  std::unique_ptr<TStringList> FFiles;
};

class TiSaveDialog : public TComponent {
  PUBLISHED_CLASS(TiSaveDialog)
  explicit TiSaveDialog(TComponent* AOwner);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  // The extension of the file type chosen ("*.png" gives ".png"); empty before a confirmation.
  const String& ReturnExt() const { return FReturnExt; }
  const String& DefaultDir() const { return FDefaultDir; }
  void SetDefaultDir(const String& Value) { FDefaultDir = Value; }
  // On confirmation the name gets the chosen type's extension unless it already ends in it.
  bool Execute();
  // The patterns of Filter (its parts that begin with "*"), in order.
  void BuildFilterList();

private:
  String FFileName;
  String FFilter;
  String FDefaultExt;
  Integer FFilterIndex = 1;
  std::unique_ptr<TStringList> FFilterList;
  String FReturnExt;
  String FDefaultDir;
};
