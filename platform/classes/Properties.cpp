/*
 * Reads and writes published properties by name at run time. A lookup goes from the instance to
 * its class table and from there to a TPropInfo, whose stored accessors do the work; an absent
 * accessor is what marks a wrong kind or a read-only property. The text functions follow a dotted
 * path to the object that holds the last property, then pick a typed accessor by kind and convert
 * on the way. The type descriptions are function-local statics, built on first use and handed out
 * by pointer.
 */
#include "platform/classes/Properties.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/classes/ValueText.h"
#include "platform/system/CodePages.h"
#include "platform/system/NumberText.h"

// Lets PUBLISHED_CLASS read a table's name in headers where TClassInfo is only forward declared.
const String& ClassInfoName(const TClassInfo& info) { return info.Name(); }

const TClassInfo& TComponent::StaticClassInfo() {
  // Being a local static, the table is built by the first call, so static initialisers elsewhere
  // can ask for it whatever order they run in.
  static const TClassInfo info = TClassBuilder<TComponent, TPersistent>(u"TComponent")
                                     .Property(u"Name", &TComponent::Name, &TComponent::SetName)
                                     .Stored(false)
                                     .Property(u"Tag", &TComponent::Tag, &TComponent::SetTag)
                                     .Default(0)
                                     .Build();
  return info;
}

// ---- Class tables ----------------------------------------------------------------------------

const TPropInfo* TClassInfo::FindProperty(std::u16string_view name) const {
  for (const TPropInfo* p : FAll)
    if (SameIdent(p->Name, name)) return p;
  return nullptr;
}

const TMethodEntry* TClassInfo::FindMethod(std::u16string_view name) const {
  // The walk starts at the most derived class, so a method registered there hides an ancestor's
  // entry of the same name.
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    for (const TMethodEntry& m : c->FMethods)
      if (SameIdent(m.Name, name)) return &m;
  return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // Tables are compared by address, which works because each StaticClassInfo hands out one static
  // object. A class counts as inheriting from itself.
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    if (c == &other) return true;
  return false;
}

// ---- Type descriptions -----------------------------------------------------------------------

String TypeNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is copied into name and then released
  // with free. On failure the pointer is null, the raw type name is used instead, and
  // free(nullptr) does nothing.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return UTF8ToString(name);
}

const TTypeInfo* BooleanTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.Name = u"Boolean";
    t.OrdType = otUByte;
    t.MinValue = 0;
    t.MaxValue = 1;
    // A name's position is its ordinal: GetEnumName indexes this list directly, so False must stay
    // at 0 and True at 1.
    t.EnumNames = {u"False", u"True"};
    return t;
  }();
  return &info;
}

namespace PropDetail {

TTypeInfo MakeIntegerType(const char16_t* name, TTypeKind kind, TOrdType ordType, Int64 min, Int64 max) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  t.OrdType = ordType;
  t.MinValue = min;
  t.MaxValue = max;
  return t;
}

// The range, enumeration names and other kind-specific fields keep their TTypeInfo defaults; a
// caller that needs one sets it afterwards, as FloatTypeInfo does with FloatType.
TTypeInfo MakeSimpleType(const char16_t* name, TTypeKind kind) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  return t;
}

const TTypeInfo* WideCharTypeInfo() {
  static const TTypeInfo info = MakeIntegerType(u"Char", tkWChar, otUWord, 0, 0xFFFF);
  return &info;
}

const TTypeInfo* AnsiCharTypeInfo() {
  static const TTypeInfo info = MakeIntegerType(u"AnsiChar", tkChar, otUByte, 0, 0xFF);
  return &info;
}

const TTypeInfo* UStringTypeInfo() {
  static const TTypeInfo info = MakeSimpleType(u"string", tkUString);
  return &info;
}

const TTypeInfo* LStringTypeInfo() {
  static const TTypeInfo info = MakeSimpleType(u"AnsiString", tkLString);
  return &info;
}

const TTypeInfo* VariantTypeInfo() {
  static const TTypeInfo info = MakeSimpleType(u"Variant", tkVariant);
  return &info;
}

const TTypeInfo* FloatTypeInfo(TFloatType type) {
  // The entries must stand in the order of the TFloatType values, because type is used directly as
  // the index. A new float type needs its entry at the matching position.
  static const TTypeInfo infos[] = {
      [] { TTypeInfo t = MakeSimpleType(u"Single", tkFloat); t.FloatType = ftSingle; return t; }(),
      [] { TTypeInfo t = MakeSimpleType(u"Double", tkFloat); t.FloatType = ftDouble; return t; }(),
      [] { TTypeInfo t = MakeSimpleType(u"Extended", tkFloat); t.FloatType = ftExtendedFloat; return t; }(),
      [] { TTypeInfo t = MakeSimpleType(u"Comp", tkFloat); t.FloatType = ftComp; return t; }(),
      [] { TTypeInfo t = MakeSimpleType(u"Currency", tkFloat); t.FloatType = ftCurr; return t; }(),
  };
  return &infos[type];
}

AnsiString StringToAnsiText(const String& s) { return StringToAnsi(s); }
String AnsiTextToString(const AnsiString& s) { return AnsiToString(s); }

}  // namespace PropDetail

// ---- Lookup ----------------------------------------------------------------------------------

const TClassInfo* ClassInfoOf(const TObject* instance) {
  // dynamic_cast turns both a null instance and an object that is not a TPersistent into null. The
  // lookups below then treat such an object as having no properties instead of raising.
  auto* persistent = dynamic_cast<const TPersistent*>(instance);
  return persistent != nullptr ? persistent->ClassInfo() : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, std::u16string_view name) {
  const TClassInfo* info = ClassInfoOf(instance);
  return info != nullptr ? info->FindProperty(name) : nullptr;
}

std::vector<const TPropInfo*> GetPropList(const TObject* instance) {
  const TClassInfo* info = ClassInfoOf(instance);
  return info != nullptr ? info->Properties() : std::vector<const TPropInfo*>{};
}

bool IsPublishedProp(const TObject* instance, std::u16string_view name) {
  return GetPropInfo(instance, name) != nullptr;
}

namespace {

// The raising helpers are marked noreturn, so callers can go on to use the pointer or accessor
// they have just tested without an else branch.
[[noreturn]] void NoSuchProperty(std::u16string_view name) {
  throw EPropertyError(u"Property %s does not exist", {String(name)});
}

[[noreturn]] void WrongKind(const TPropInfo* prop) {
  throw EPropertyError(u"Property %s is not of the requested kind", {prop->Name});
}

[[noreturn]] void ReadOnly(const TPropInfo* prop) {
  throw EPropertyError(u"Property %s is read-only", {prop->Name});
}

[[noreturn]] void InvalidElement(const String& element) {
  throw EPropertyError(u"Invalid property element: %s", {element});
}

String Trimmed(std::u16string_view s) {
  // Strips every code unit up to and including the space, so tabs and line ends go too. For "  ab
  // " b stops at 2 and e at 4, giving "ab"; blank text ends with b equal to e and gives an empty
  // string.
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return String(s.substr(b, e - b));
}

}  // namespace

TTypeKind PropType(const TObject* instance, std::u16string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (p == nullptr) NoSuchProperty(name);
  return p->Kind();
}

bool PropIsType(const TObject* instance, std::u16string_view name, TTypeKind kind) {
  // An unknown name raises EPropertyError from PropType; false means that the property exists but
  // has another kind.
  return PropType(instance, name) == kind;
}

bool IsStoredProp(TObject* instance, const TPropInfo* prop) {
  // A StoredProc decides per instance and takes precedence over the constant.
  return prop->StoredProc ? prop->StoredProc(instance) : prop->StoredConst;
}

// Returns the object that holds the last property of the path, not the one the search began with.
// For "Font.Size" the first round looks up "Font", moves to the object it refers to and leaves
// "Size", which has no dot and ends the search. An unknown name, a step through a property that is
// not an object, and a null object on the way give an empty result, which callers recognise by its
// null Prop.
TPropPath FindPropPath(TObject* instance, std::u16string_view path) {
  while (instance != nullptr) {
    std::size_t dot = path.find(u'.');
    const TPropInfo* p = GetPropInfo(instance, path.substr(0, dot));
    if (p == nullptr) return {};
    if (dot == std::u16string_view::npos) return {instance, p};
    if (p->Kind() != tkClass) return {};
    instance = p->GetObj(instance);
    path.remove_prefix(dot + 1);
  }
  return {};
}

// ---- Typed access ----------------------------------------------------------------------------

Int64 GetOrdProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->GetOrd) WrongKind(prop);
  return prop->GetOrd(instance);
}

void SetOrdProp(TObject* instance, const TPropInfo* prop, Int64 value) {
  // The getter is tested first because its absence means the property holds another kind; after
  // that, a missing setter can be reported as read-only. The other typed setters keep this order.
  // The value itself is not checked against the type's range here, so callers that convert from
  // text do that beforehand.
  if (!prop->GetOrd) WrongKind(prop);
  if (!prop->SetOrd) ReadOnly(prop);
  prop->SetOrd(instance, value);
}

Int64 GetInt64Prop(TObject* instance, const TPropInfo* prop) { return GetOrdProp(instance, prop); }
void SetInt64Prop(TObject* instance, const TPropInfo* prop, Int64 value) { SetOrdProp(instance, prop, value); }

String GetEnumProp(TObject* instance, const TPropInfo* prop) {
  if (prop->Kind() != tkEnumeration) WrongKind(prop);
  return GetEnumName(prop->PropType, GetOrdProp(instance, prop));
}

void SetEnumProp(TObject* instance, const TPropInfo* prop, const String& value) {
  if (prop->Kind() != tkEnumeration) WrongKind(prop);
  // Names are tried before numbers. For Boolean, "True" gives 1 straight away, while "1" matches
  // no name, comes back as -1 and is then parsed as a number within 0..1. "2" parses too but lies
  // outside the range and raises.
  Integer ordinal = GetEnumValue(prop->PropType, Trimmed(value));
  if (ordinal < 0) {
    Int64 number = 0;
    if (!TryStrToInt64(value, number) || number < prop->PropType->MinValue || number > prop->PropType->MaxValue)
      InvalidElement(value);
    ordinal = static_cast<Integer>(number);
  }
  SetOrdProp(instance, prop, ordinal);
}

String GetSetProp(TObject* instance, const TPropInfo* prop, bool brackets) {
  if (prop->Kind() != tkSet) WrongKind(prop);
  return SetToString(prop->PropType, GetOrdProp(instance, prop), brackets);
}

void SetSetProp(TObject* instance, const TPropInfo* prop, const String& value) {
  if (prop->Kind() != tkSet) WrongKind(prop);
  // The text is parsed in full before the setter runs, so an invalid element raises with the
  // property unchanged.
  SetOrdProp(instance, prop, StringToSet(prop->PropType, value));
}

long double GetFloatProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->GetFloat) WrongKind(prop);
  return prop->GetFloat(instance);
}

void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value) {
  if (!prop->GetFloat) WrongKind(prop);
  if (!prop->SetFloat) ReadOnly(prop);
  prop->SetFloat(instance, value);
}

String GetStrProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->GetStr) WrongKind(prop);
  return prop->GetStr(instance);
}

void SetStrProp(TObject* instance, const TPropInfo* prop, const String& value) {
  if (!prop->GetStr) WrongKind(prop);
  if (!prop->SetStr) ReadOnly(prop);
  prop->SetStr(instance, value);
}

Variant GetVariantProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->GetVar) WrongKind(prop);
  return prop->GetVar(instance);
}

void SetVariantProp(TObject* instance, const TPropInfo* prop, const Variant& value) {
  if (!prop->GetVar) WrongKind(prop);
  if (!prop->SetVar) ReadOnly(prop);
  prop->SetVar(instance, value);
}

TObject* GetObjectProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->GetObj) WrongKind(prop);
  return prop->GetObj(instance);
}

void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value) {
  if (!prop->GetObj) WrongKind(prop);
  if (!prop->SetObj) ReadOnly(prop);
  // Null skips the class test, so a reference can be cleared. A type without an IsInstance test
  // accepts whatever object it is given; otherwise a misfit is refused before the accessor sees
  // it.
  if (value != nullptr && prop->PropType->IsInstance != nullptr && !prop->PropType->IsInstance(value))
    throw EPropertyError(u"Property %s cannot hold a %s", {prop->Name, value->ClassName()});
  prop->SetObj(instance, value);
}

bool PropHoldsObject(TObject* instance, const TPropInfo* prop) {
  // The kind is tested first, so other properties answer false here where GetObjectProp would
  // raise.
  return prop->Kind() == tkClass && prop->GetObj(instance) != nullptr;
}

String GetMethodName(TObject* instance, const TPropInfo* prop) {
  if (!prop->EventAddress) WrongKind(prop);
  // EventAddress locates the event inside this instance; the name, assigned, clear and bind
  // operations then work on that address.
  return prop->EventName(prop->EventAddress(instance));
}

bool MethodAssigned(TObject* instance, const TPropInfo* prop) {
  if (!prop->EventAddress) WrongKind(prop);
  return prop->EventAssigned(prop->EventAddress(instance));
}

void ClearMethodProp(TObject* instance, const TPropInfo* prop) {
  if (!prop->EventAddress) WrongKind(prop);
  prop->EventClear(prop->EventAddress(instance));
}

void SetMethodProp(TObject* instance, const TPropInfo* prop, TObject* target, const TMethodEntry& method) {
  if (!prop->EventAddress) WrongKind(prop);
  // Compares the signatures themselves, not the pointers to them. This must come before Bind,
  // which is handed just the event's address and the target.
  if (*method.Signature != *prop->PropType->Signature)
    throw EPropertyError(u"Method %s does not fit event %s", {method.Name, prop->Name});
  method.Bind(prop->EventAddress(instance), target);
}

// ---- Text ------------------------------------------------------------------------------------

String GetPropValue(TObject* instance, std::u16string_view path) {
  TPropPath found = FindPropPath(instance, path);
  if (found.Prop == nullptr) NoSuchProperty(path);
  TObject* o = found.Instance;
  const TPropInfo* p = found.Prop;
  switch (p->Kind()) {
    case tkEnumeration: return GetEnumProp(o, p);
    case tkSet: return GetSetProp(o, p, true);
    case tkChar:
    // The ordinal is a character code, so 65 reads as "A" and not as the digits.
    case tkWChar: return String(1, static_cast<Char>(GetOrdProp(o, p)));
    case tkInteger:
    case tkInt64: {
      Int64 v = GetOrdProp(o, p);
      String ident;
      // A registered identifier wins over the number; a value it does not know falls through to
      // decimal text.
      if (p->IntToIdent != nullptr && p->IntToIdent(v, ident)) return ident;
      return IntToStr(v);
    }
    case tkFloat: return FloatToValueText(GetFloatProp(o, p), p->PropType->FloatType == ftSingle);
    case tkClass: {
      // An object is represented by its component name. A null reference and an object that is not
      // a TComponent both read as empty text.
      auto* c = dynamic_cast<TComponent*>(GetObjectProp(o, p));
      return c != nullptr ? c->Name() : String();
    }
    case tkMethod: return GetMethodName(o, p);
    case tkVariant: return VarToStr(GetVariantProp(o, p));
    // Remaining kinds are read as strings; one without a string accessor raises in GetStrProp.
    default: return GetStrProp(o, p);
  }
}

void SetPropValue(TObject* instance, std::u16string_view path, const String& value) {
  TPropPath found = FindPropPath(instance, path);
  if (found.Prop == nullptr) NoSuchProperty(path);
  TObject* o = found.Instance;
  const TPropInfo* p = found.Prop;
  switch (p->Kind()) {
    case tkEnumeration: SetEnumProp(o, p, value); return;
    case tkSet: SetSetProp(o, p, value); return;
    case tkChar:
    case tkWChar:
      // Exactly one UTF-16 code unit is accepted, so empty text and a character that needs a
      // surrogate pair are refused. The value is not trimmed, which lets a space be assigned.
      if (value.size() != 1) throw EPropertyError(u"Invalid property value: %s", {value});
      SetOrdProp(o, p, value[0]);
      return;
    case tkInteger:
    case tkInt64: {
      Int64 v = 0;
      // The identifier is looked up first, and StrToInt64 runs only if there is no mapping or it
      // does not know the text.
      if (p->IdentToInt == nullptr || !p->IdentToInt(Trimmed(value), v)) v = StrToInt64(Trimmed(value));
      // Must precede SetOrdProp, which passes its value on unchecked. With a range of 0..255,
      // "300" raises here and the property keeps its old value.
      if (v < p->PropType->MinValue || v > p->PropType->MaxValue)
        throw EPropertyError(u"%s is out of range for property %s", {value, p->Name});
      SetOrdProp(o, p, v);
      return;
    }
    case tkFloat: {
      long double v = 0;
      if (!ValueTextToFloat(Trimmed(value), v))
        throw EConvertError(u"'%s' is not a valid floating point value", {value});
      SetFloatProp(o, p, v);
      return;
    }
    case tkClass:
    // Objects and events need a real target, which a string cannot supply; SetObjectProp and
    // SetMethodProp take one.
    case tkMethod: throw EPropertyError(u"Property %s cannot be set from text", {p->Name});
    case tkVariant: SetVariantProp(o, p, Variant(value)); return;
    // Strings are stored as given, with surrounding blanks kept, unlike the trimmed numeric kinds.
    default: SetStrProp(o, p, value); return;
  }
}

// ---- Enumeration and set names ---------------------------------------------------------------

String GetEnumName(const TTypeInfo* type, Int64 value) {
  // The lower bound is tested before the cast, since a negative value would become a huge index.
  // An ordinal without a name is returned as its number, so 7 for Boolean gives "7".
  if (value >= 0 && value < static_cast<Int64>(type->EnumNames.size()))
    return type->EnumNames[static_cast<std::size_t>(value)];
  return IntToStr(value);
}

Integer GetEnumValue(const TTypeInfo* type, std::u16string_view name) {
  for (std::size_t i = 0; i < type->EnumNames.size(); ++i)
    if (SameIdent(type->EnumNames[i], name)) return static_cast<Integer>(i);
  // No ordinal is negative, since a match returns its index, so -1 can stand for not found.
  return -1;
}

// Bit i stands for the element with ordinal i, and elements come out in ascending order. With the
// names Red, Green and Blue, the value 5 has bits 0 and 2 set and gives "[Red,Blue]". An empty set
// gives "[]", or empty text without brackets.
String SetToString(const TTypeInfo* setType, Int64 value, bool brackets) {
  String result;
  auto bits = static_cast<std::uint64_t>(value);
  for (unsigned i = 0; i < 64; ++i)
    if ((bits >> i) & 1u) {
      if (!result.empty()) result += u',';
      result += GetEnumName(setType->CompType, i);
    }
  return brackets ? u"[" + result + u"]" : result;
}

// The inverse of SetToString for named elements, with brackets optional. "[Red, Blue]" loses its
// brackets, then Red sets bit 0 and Blue, trimmed, sets bit 2, giving 5. Repeating a name changes
// nothing, as bits are combined with or.
Int64 StringToSet(const TTypeInfo* setType, const String& value) {
  String text = Trimmed(value);
  if (!text.empty() && text.front() == u'[') text.erase(0, 1);
  if (!text.empty() && text.back() == u']') text.pop_back();
  std::uint64_t bits = 0;
  std::size_t start = 0;
  // Using <= gives empty text one round, whose empty element is accepted, so the result is 0. A
  // trailing comma passes for the same reason, while ",Red" finds its comma before the end and
  // raises.
  while (start <= text.size()) {
    std::size_t comma = text.find(u',', start);
    if (comma == String::npos) comma = text.size();
    String element = Trimmed(std::u16string_view(text).substr(start, comma - start));
    if (!element.empty()) {
      Integer ordinal = GetEnumValue(setType->CompType, element);
      // Besides unknown names this refuses ordinals that do not fit the 64-bit mask, for which the
      // shift below would be undefined.
      if (ordinal < 0 || ordinal > 63) InvalidElement(element);
      bits |= std::uint64_t{1} << ordinal;
    } else if (comma < text.size()) {
      InvalidElement(text);  // an empty element between commas
    }
    // After the last element comma equals the text size, so start moves one past it and ends the
    // loop.
    start = comma + 1;
  }
  return static_cast<Int64>(bits);
}

bool IsBooleanLike(const TTypeInfo* type) {
  // Judges by range, not by identity with BooleanTypeInfo, so another enumeration with the bounds
  // 0 and 1 qualifies as well.
  return type != nullptr && type->Kind == tkEnumeration && type->MinValue == 0 && type->MaxValue == 1;
}

bool IsStringKind(TTypeKind kind) {
  // Single characters, tkChar and tkWChar, do not count as strings; they are ordinals here.
  return kind == tkString || kind == tkLString || kind == tkWString || kind == tkUString;
}
