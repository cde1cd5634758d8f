/*
 * Carries the writable properties of an object, and of the objects it holds, to and from text
 * lines of the form "path = value", and writes and reads persistent objects in component streams.
 * Walk is the shared traversal: writing lines, setting a value by path and looking up a kind each
 * pass it a visitor. Reading lines goes the other way: each line is split, its dotted path is
 * followed object by object, and the text is converted according to the kind of the final
 * property.
 */
#include "charting/base/iPropertyText.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// Depth-first walk in the order GetPropList gives. The visitor gets the object that directly holds
// the property, not the root; False from it ends the whole walk, passed up through each level.
bool Walk(TObject* instance, const String& prefix, const TPropertyVisit& skip, const TPropertyVisit& visit,
          std::vector<TObject*>& descent) {
  for (const TPropInfo* prop : GetPropList(instance)) {
    // A property without a setter is passed over together with anything below it.
    if (!prop->HasSetter) continue;
    const String path = JoinPropertyPath(prefix, prop->Name);
    if (skip && skip(instance, prop, path)) continue;
    if (prop->Kind() == tkClass) {
      // An object that is entered is not itself visited; a class property that is empty or holds
      // something other than a TPersistent drops through to visit.
      if (auto* held = dynamic_cast<TPersistent*>(GetObjectProp(instance, prop))) {
        // An object that holds one of the objects above it would lead the walk round in circles.
        if (std::find(descent.begin(), descent.end(), held) != descent.end()) continue;
        // Only the current chain is kept, so an object held by two siblings is walked under both
        // paths.
        descent.push_back(held);
        const bool goOn = Walk(held, path, skip, visit, descent);
        descent.pop_back();
        if (!goOn) return false;
        continue;
      }
    }
    if (!visit(instance, prop, path)) return false;
  }
  return true;
}

bool IsOrdinalKind(TTypeKind kind) {
  return kind == tkInteger || kind == tkChar || kind == tkEnumeration || kind == tkSet;
}

[[noreturn]] void OutOfRange(const String& text, const TPropInfo* prop) {
  throw EConvertError(u"'%s' is not a valid value for property %s", {text, prop->Name});
}

// Integers, one-byte characters, enumerations (by ordinal) and sets (by bit mask) from decimal
// or "$" hexadecimal text. Values the property's type cannot hold are refused rather than
// stored, so a damaged file cannot put an enumeration out of its range.
void SetOrdinalFromText(TObject* instance, const TPropInfo* prop, const String& text) {
  const Int64 value = StrToInt64(text);
  const TTypeInfo* type = prop->PropType;
  switch (prop->Kind()) {
    case tkInteger:
      if (value < type->MinValue || value > type->MaxValue) OutOfRange(text, prop);
      break;
    case tkChar:
      if (value < 0 || value > 255) OutOfRange(text, prop);
      break;
    case tkEnumeration:
      // Booleans take any number, non-zero being True.
      if (type != BooleanTypeInfo() && !type->EnumNames.empty() && (value < 0 || value > type->MaxValue))
        OutOfRange(text, prop);
      break;
    case tkSet: {
      const TTypeInfo* element = type->CompType;
      // A set over elements 0 to 3 takes masks 0 to 15: 16 >> 4 is 1 and is refused. The limit of
      // 63 keeps the shift below 64, the width of Int64, from where C++ leaves it undefined.
      if (element != nullptr && !element->EnumNames.empty() && element->MaxValue < 63 &&
          (value < 0 || (value >> (element->MaxValue + 1)) != 0))
        OutOfRange(text, prop);
      break;
    }
    default:
      break;
  }
  SetOrdProp(instance, prop, value);
}

// Keeps a value on one line of the list: CR LF becomes "#13#10".
String EscapeLineBreaks(const String& text) {
  String out;
  out.reserve(text.size());
  for (Char c : text) {
    if (c == u'\r')
      out += u"#13";
    else if (c == u'\n')
      out += u"#10";
    else
      out += c;
  }
  return out;
}

String UnescapeLineBreaks(const String& text) {
  return StringReplace(StringReplace(text, u"#13", u"\r", {rfReplaceAll}), u"#10", u"\n", {rfReplaceAll});
}

bool ListHasPath(TStrings* list, const String& path) {
  for (Integer i = 0; i < list->Count(); ++i)
    if (SameText(list->Strings(i), path)) return true;
  return false;
}

// A free value written as its text: a whole number in the form an integer is written in reads
// back as that integer, so a numeric tag keeps its type; any other text stays text.
Variant VariantFromText(const String& Text) {
  Int64 number = 0;
  // The round trip decides: "42" becomes an integer, while "007" would come back as "7" and so
  // stays text.
  if (!TryStrToInt64(Text, number) || IntToStr(number) != Text) return Variant(Text);
  if (number >= std::numeric_limits<Integer>::min() && number <= std::numeric_limits<Integer>::max())
    return Variant(static_cast<Integer>(number));
  return Variant(number);
}

}  // namespace

String JoinPropertyPath(const String& Prefix, const String& Name) {
  return Trim(Prefix).empty() ? Name : Prefix + u"." + Name;
}

bool WalkWritableProperties(TObject* Instance, const String& Prefix, const TPropertyVisit& Skip,
                            const TPropertyVisit& Visit) {
  // Starting with the root stops a held object that points back to it from leading into it again.
  std::vector<TObject*> descent{Instance};
  return Walk(Instance, Prefix, Skip, Visit, descent);
}

void WritePropertiesToList(TObject* Instance, const String& Prefix, TStrings* Lines, bool Differential,
                           TStrings* Exclusions) {
  // Skipping happens before descent, so excluding the path of a held object leaves out all its
  // properties as well.
  auto skip = [Exclusions](TObject* instance, const TPropInfo* prop, const String& path) {
    return !IsStoredProp(instance, prop) || (Exclusions != nullptr && ListHasPath(Exclusions, path));
  };
  auto write = [Lines, Differential](TObject* instance, const TPropInfo* prop, const String& path) {
    const TTypeKind kind = prop->Kind();
    if (IsOrdinalKind(kind)) {
      const Int64 value = GetOrdProp(instance, prop);
      // Differential output drops only ordinals equal to their declared default; floats and
      // strings are written either way.
      if (!(Differential && prop->HasDefault() && value == prop->Default)) Lines->Add(path + u" = " + IntToStr(value));
    } else if (kind == tkFloat) {
      Lines->Add(path + u" = " + FloatToStr(static_cast<double>(GetFloatProp(instance, prop))));
    } else if (IsStringKind(kind)) {
      Lines->Add(path + u" = " + EscapeLineBreaks(GetStrProp(instance, prop)));
    } else if (kind == tkVariant) {
      // A free value such as a Tag is kept as its text; an unassigned one writes nothing.
      const Variant value = GetVariantProp(instance, prop);
      if (!VarIsClear(value) && !VarIsNull(value) && !VarIsArray(value))
        Lines->Add(path + u" = " + EscapeLineBreaks(VarToStr(value)));
    }
    return true;
  };
  WalkWritableProperties(Instance, Prefix, skip, write);
}

void ReadPropertiesFromList(TObject* Instance, const String& Prefix, TStrings* Lines) {
  // Passed by reference, so it holds the number of lines applied even after an exception. The
  // failing line is not counted and stays first in the list.
  Integer applied = 0;
  // The lines applied go even when a later one fails, as the reader promises.
  const auto dropApplied = [&] {
    for (Integer i = 0; i < applied; ++i) Lines->Delete(0);
  };
  try {
    ReadPropertiesFromLines(Instance, Prefix, Lines, applied);
  } catch (...) {
    dropApplied();
    throw;
  }
  dropApplied();
}

// Applies lines from Index on and leaves Index at the first one not applied. With Prefix "Axis",
// "Axis.Font.Size = 8" sets Font.Size, and a line without that prefix ends the block. Only the
// text before the first dot is compared, so Prefix has to be a single name; an empty one takes
// every remaining line.
void ReadPropertiesFromLines(TObject* Instance, const String& Prefix, TStrings* Lines, Integer& Index) {
  const Char decimalSeparator = FormatSettings.DecimalSeparator;
  for (; Index < Lines->Count(); ++Index) {
    String name, value;
    SplitNameValue(Lines->Strings(Index), u"=", name, value);
    String linePrefix;
    if (!Prefix.empty()) {
      const std::size_t dot = name.find(u'.');
      if (dot != String::npos && SameText(name.substr(0, dot), Prefix)) {
        linePrefix = name.substr(0, dot);
        name.erase(0, dot + 1);
      }
    }
    if (linePrefix != Prefix) return;
    SetPropertyFromText(Instance, name, value, decimalSeparator);
  }
}

// Follows the path one name at a time: "Font.Size" finds Font, then sets Size on the object it
// holds. Unknown names and a final property without a setter are ignored, but a known head that
// holds no object raises.
void SetPropertyFromText(TObject* Instance, const String& Path, const String& Value, Char DecimalSeparator) {
  const std::size_t dot = Path.find(u'.');
  if (dot != String::npos) {
    const String head = Path.substr(0, dot);
    const TPropInfo* prop = GetPropInfo(Instance, head);
    if (prop == nullptr) return;
    TObject* held = prop->Kind() == tkClass ? GetObjectProp(Instance, prop) : nullptr;
    if (held == nullptr) throw EPropertyError(u"Property %s holds no object to set %s in", {head, Path});
    SetPropertyFromText(held, Path.substr(dot + 1), Value, DecimalSeparator);
    return;
  }
  const TPropInfo* prop = GetPropInfo(Instance, Path);
  if (prop == nullptr || !prop->HasSetter) return;
  const TTypeKind kind = prop->Kind();
  if (IsOrdinalKind(kind)) {
    SetOrdinalFromText(Instance, prop, Value);
  } else if (kind == tkFloat) {
    SetFloatProp(Instance, prop, ReadFloatText(Value, DecimalSeparator));
  } else if (IsStringKind(kind)) {
    SetStrProp(Instance, prop, UnescapeLineBreaks(Value));
  } else if (kind == tkVariant) {
    SetVariantProp(Instance, prop, VariantFromText(UnescapeLineBreaks(Value)));
  }
}

double ReadFloatText(const String& Text, Char DecimalSeparator) {
  String text = Text;
  const Char other = DecimalSeparator == u'.' ? u',' : u'.';
  if (DecimalSeparator == u'.' || DecimalSeparator == u',') {
    // Only the first occurrence is swapped: with "." expected, "1,5" becomes "1.5".
    const std::size_t at = text.find(other);
    if (at != String::npos) text[at] = DecimalSeparator;
  }
  TFormatSettings settings = FormatSettings;
  settings.DecimalSeparator = DecimalSeparator;
  return StrToFloat(text, settings);
}

// Splits at the first separator, so "Title = a=b" gives "Title" and "a=b". Blanks around both
// parts are lost, and without a separator both come back empty.
void SplitNameValue(const String& Line, const String& Separator, String& Name, String& Value) {
  const std::size_t at = Separator.empty() ? String::npos : Line.find(Separator);
  if (at == String::npos) {
    Name.clear();
    Value.clear();
    return;
  }
  Name = Trim(Line.substr(0, at));
  Value = Trim(Line.substr(at + Separator.size()));
}

// Takes the first match out of Lines; without one, Value and Lines stay as they were.
bool ExtractNameValue(const String& Key, String& Value, TStrings* Lines) {
  for (Integer i = 0; i < Lines->Count(); ++i) {
    String name, value;
    SplitNameValue(Lines->Strings(i), u"=", name, value);
    if (SameText(name, Key)) {
      Value = value;
      Lines->Delete(i);
      return true;
    }
  }
  return false;
}

TObject* GetObjectPropByName(TObject* Instance, const String& Name) {
  const TPropInfo* prop = GetPropInfo(Instance, Name);
  return prop != nullptr && prop->Kind() == tkClass ? GetObjectProp(Instance, prop) : nullptr;
}

void WritePublishedProperties(TWriter* Writer, TPersistent* Instance) {
  try {
    Writer->WriteProperties(Instance);
  } catch (const Exception&) {
  }
}

// Each object has its own list inside the collection, and the last WriteListEnd closes the
// collection itself; ReadPersistentCollection expects this nesting.
void WritePersistentCollection(TWriter* Writer, const std::vector<TPersistent*>& Objects) {
  Writer->WriteValue(vaCollection);
  for (TPersistent* object : Objects) {
    Writer->WriteListBegin();
    WritePublishedProperties(Writer, object);
    Writer->WriteListEnd();
  }
  Writer->WriteListEnd();
}

// Nothing here frees the objects that NewObject supplies. A value other than a collection ends the
// read before any object is created.
void ReadPersistentCollection(TReader* Reader, const std::function<TPersistent*()>& NewObject,
                              const std::function<void(TPersistent*)>& ObjectRead) {
  if (Reader->ReadValue() != vaCollection) return;
  while (!Reader->EndOfList()) {
    TPersistent* object = NewObject();
    Reader->ReadListBegin();
    while (!Reader->EndOfList()) Reader->ReadProperty(object);
    Reader->ReadListEnd();
    if (ObjectRead) ObjectRead(object);
  }
  Reader->ReadListEnd();
}

void SetPropertyValue(TObject* Instance, const String& Prefix, const Variant& Value, const String& Name) {
  const String text = VarToStr(Value);
  // Name is matched against the full path, Prefix included, and the walk goes on after a match.
  WalkWritableProperties(Instance, Prefix, nullptr, [&](TObject* instance, const TPropInfo* prop, const String& path) {
    if (!SameText(path, Name)) return true;
    const TTypeKind kind = prop->Kind();
    if (kind == tkEnumeration) {
      String ordinal = SameText(text, u"True") ? String(u"1") : SameText(text, u"False") ? String(u"0") : text;
      // A Boolean-like type takes any text but "0" as 1, so "-1" from a variant is stored as 1.
      if (IsBooleanLike(prop->PropType) && ordinal != u"0") ordinal = u"1";
      SetOrdinalFromText(instance, prop, ordinal);
    } else if (IsOrdinalKind(kind)) {
      SetOrdinalFromText(instance, prop, text);
    } else if (kind == tkFloat) {
      SetFloatProp(instance, prop, StrToFloat(text));
    } else if (IsStringKind(kind)) {
      SetStrProp(instance, prop, text);
    }
    return true;
  });
}

// Gives tkUnknown when no visited path matches, which includes the path of a property whose held
// object was entered rather than visited.
TTypeKind FindPropertyKind(TObject* Instance, const String& Prefix, const String& Name) {
  TTypeKind found = tkUnknown;
  WalkWritableProperties(Instance, Prefix, nullptr, [&](TObject*, const TPropInfo* prop, const String& path) {
    if (!SameText(path, Name)) return true;
    found = prop->Kind();
    return false;
  });
  return found;
}
