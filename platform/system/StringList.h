#pragma once
// TStrings, the abstract list of strings with attached objects, and TStringList, the concrete
// list with sorting, a duplicates policy and change notification.

#include <functional>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/system/CodePages.h"
#include "platform/system/Stream.h"
#include "platform/system/Types.h"

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Both classes have (empty) published-property tables so components can publish TStrings
// properties; their strings travel in form files as the defined property "Strings".
class TStrings : public TPersistent {
  PUBLISHED_CLASS(TStrings)
  TStrings() = default;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  virtual Integer Add(const String& s);
  virtual Integer AddObject(const String& s, TObject* object);
  void Append(const String& s) { Add(s); }
  virtual void AddStrings(TStrings* strings);
  void Assign(TPersistent* source) override;
  void BeginUpdate();
  void EndUpdate();
  virtual void Clear() = 0;
  virtual void Delete(Integer index) = 0;
  virtual void Exchange(Integer index1, Integer index2);
  virtual Integer IndexOf(const String& s);
  Integer IndexOfName(const String& name);
  Integer IndexOfObject(TObject* object);
  virtual void Insert(Integer index, const String& s) = 0;
  virtual void InsertObject(Integer index, const String& s, TObject* object);
  virtual void Move(Integer curIndex, Integer newIndex);
  // Same count and the same strings, compared exactly.
  bool Equals(TStrings* strings);

  // Without a byte-order mark the bytes are read in codePage (CP_ACP = the ANSI code page);
  // a UTF-8, UTF-16LE or UTF-16BE mark always wins. Encoding() then tells which was used, and
  // saving without a code page writes in it again. Saving in UTF-8 or UTF-16 writes the mark.
  void LoadFromFile(const String& fileName, Cardinal codePage = CP_ACP);
  void LoadFromStream(TStream& stream, Cardinal codePage = CP_ACP);
  void SaveToFile(const String& fileName) { SaveToFile(fileName, FEncoding); }
  void SaveToFile(const String& fileName, Cardinal codePage);
  void SaveToStream(TStream& stream) { SaveToStream(stream, FEncoding); }
  void SaveToStream(TStream& stream, Cardinal codePage);
  Cardinal Encoding() const { return FEncoding; }

  Integer Count() { return GetCount(); }
  String Strings(Integer index) { return Get(index); }
  void SetStrings(Integer index, const String& s) { Put(index, s); }
  TObject* Objects(Integer index) { return GetObject(index); }
  void SetObjects(Integer index, TObject* object) { PutObject(index, object); }
  virtual Integer Capacity() { return GetCount(); }
  virtual void SetCapacity(Integer) {}

  // Name=Value pairs, split at the first NameValueSeparator.
  String Names(Integer index);
  String Values(const String& name);
  // An empty value deletes the pair; a new name is appended.
  void SetValues(const String& name, const String& value);
  String ValueFromIndex(Integer index);
  void SetValueFromIndex(Integer index, const String& value);
  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char value) { FNameValueSeparator = value; }

  // Every string followed by CR LF; setting splits at CR, LF or CR LF.
  virtual String Text();
  virtual void SetText(const String& value);
  // DelimitedText with ',' and '"', whatever Delimiter and QuoteChar say.
  String CommaText();
  void SetCommaText(const String& value);
  String DelimitedText();
  void SetDelimitedText(const String& value);
  Char Delimiter() const { return FDelimiter; }
  void SetDelimiter(Char value) { FDelimiter = value; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char value) { FQuoteChar = value; }
  // When true only Delimiter separates; otherwise blanks and control characters do too.
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }

protected:
  virtual String Get(Integer index) = 0;
  virtual Integer GetCount() = 0;
  virtual TObject* GetObject(Integer index);
  virtual void Put(Integer index, const String& s);
  virtual void PutObject(Integer index, TObject* object);
  // Called with true when the first BeginUpdate starts and with false when the last EndUpdate ends.
  virtual void SetUpdateState(bool updating);
  // Locale-aware and case-insensitive unless a descendant says otherwise.
  virtual Integer CompareStrings(const String& s1, const String& s2);
  Integer UpdateCount() const { return FUpdateCount; }
  [[noreturn]] void Error(const String& format, Integer data);
  // "Strings = ( 'a' 'b' )", written when the list is not empty.
  void DefineProperties(TFiler* filer) override;

private:
  String GetDelimited(Char delimiter, Char quote, bool strict);
  void SetDelimited(const String& value, Char delimiter, Char quote, bool strict);

  Integer FUpdateCount = 0;
  Cardinal FEncoding = CP_ACP;
  Char FDelimiter = u',';
  Char FQuoteChar = u'"';
  Char FNameValueSeparator = u'=';
  bool FStrictDelimiter = false;
};

class TStringList;
// Negative, zero or positive as the item at index1 sorts before, with or after the one at index2.
using TStringListSortCompare = std::function<Integer(TStringList* list, Integer index1, Integer index2)>;

class TStringList : public TStrings {
  PUBLISHED_CLASS(TStringList)
  TStringList() = default;

  Integer Add(const String& s) override;
  Integer AddObject(const String& s, TObject* object) override;
  void Clear() override;
  void Delete(Integer index) override;
  void Exchange(Integer index1, Integer index2) override;
  // Binary search of a sorted list: true when found; index is the first equal string or the
  // insertion point.
  virtual bool Find(const String& s, Integer& index);
  Integer IndexOf(const String& s) override;
  void Insert(Integer index, const String& s) override;
  void InsertObject(Integer index, const String& s, TObject* object) override;
  // Not on a sorted list, where the order is the list's own.
  void Move(Integer curIndex, Integer newIndex) override;
  virtual void Sort();
  virtual void CustomSort(const TStringListSortCompare& compare);
  Integer Capacity() override { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer value) override;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool value);

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  String Get(Integer index) override;
  Integer GetCount() override { return static_cast<Integer>(FList.size()); }
  TObject* GetObject(Integer index) override;
  void Put(Integer index, const String& s) override;
  void PutObject(Integer index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  Integer CompareStrings(const String& s1, const String& s2) override;
  virtual void Changed();
  virtual void Changing();

private:
  struct TStringItem {
    String FString;
    TObject* FObject = nullptr;
  };
  void CheckIndex(Integer index);
  void InsertItem(Integer index, const String& s, TObject* object);

  std::vector<TStringItem> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
};
