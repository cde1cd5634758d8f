#pragma once
// Published properties: one table per class, built once by a typed builder, and the routines
// that read and write properties by name, by dotted path ("Font.Color") and as text. Property
// text files, themes, OPC bindings and the form reader and writer all go through these tables.
//
// Declaring a class's table (in its .cpp):
//
//   const TClassInfo& TLabelLike::StaticClassInfo() {
//     static const TClassInfo info = TClassBuilder<TLabelLike, TComponent>(u"TLabelLike")
//         .Property(u"Caption", &TLabelLike::Caption, &TLabelLike::SetCaption)
//         .Property(u"Align", &TLabelLike::Align, &TLabelLike::SetAlign).Default(alNone)
//         .Property(u"Font", &TLabelLike::Font, &TLabelLike::SetFont)
//         .Property(u"Color", &TLabelLike::FColor).Stored(&TLabelLike::IsColorStored)
//         .Property(u"OnClick", &TLabelLike::OnClick)
//         .Redeclare(u"Tag").Default(7)
//         .Method(u"LabelClick", &TLabelLike::LabelClick)
//         .Build();
//     return info;
//   }
//
// The kind is deduced from the member's type: integers (tkInteger, 64-bit ones tkInt64), bool
// and plain enums (tkEnumeration; register value names with RegisterEnum<E>), Set<E> (tkSet),
// float/double/long double/Currency (tkFloat), String (tkUString), AnsiString (tkLString),
// char16_t (tkWChar), char (tkChar), Variant (tkVariant), pointers to TObject descendants
// (tkClass), TPersistent descendants held by value as fields or returned by reference (tkClass:
// a sub-object; setting it assigns into it) and TMethodEvent<...> members (tkMethod). A getter
// is a const member function or a field; a setter a member function, a field, or nullptr for a
// read-only property. Default takes an ordinal value (the writer omits a value equal to it);
// Stored takes a constant, a bool field or a predicate. Redeclare re-publishes an inherited
// property in place, typically with a new default.
// Method publishes a method by name so that a form can bind "OnClick = LabelClick" to it.

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Identifiers.h"
#include "platform/classes/Persistent.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Set.h"
#include "platform/system/Variant.h"

class TCollection;

enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
  tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray, tkUString
};
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong, otSQWord, otUQWord };
// Extended is ftExtendedFloat here: the data-access field types own the name ftExtended.
enum TFloatType { ftSingle, ftDouble, ftExtendedFloat, ftComp, ftCurr };

class TClassInfo;

// What a property's type is: its kind and, per kind, the enumeration names and range, the set's
// element type, the float size, the class or the event signature.
struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  String Name;
  TOrdType OrdType = otSLong;
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  std::vector<String> EnumNames;         // tkEnumeration, by ordinal
  const TTypeInfo* CompType = nullptr;   // tkSet: the element enumeration
  TFloatType FloatType = ftDouble;
  const TClassInfo& (*ClassType)() = nullptr;     // tkClass: the declared class's table
  bool (*IsInstance)(const TObject*) = nullptr;   // tkClass: does an object fit the declared class
  bool IsComponentClass = false;                  // tkClass: the declared class is a TComponent
  const std::type_info* Signature = nullptr;      // tkMethod
};

// One published property. Get/Set hooks are filled for the property's kind only.
struct TPropInfo {
  static constexpr Int64 NoDefault = std::numeric_limits<Integer>::min();

  String Name;
  const TTypeInfo* PropType = nullptr;
  Integer NameIndex = 0;  // position among the class's properties, ancestors first
  Int64 Default = NoDefault;
  bool HasGetter = false;
  bool HasSetter = false;
  bool StoredConst = true;
  std::function<bool(TObject*)> StoredProc;  // when set, decides instead of StoredConst

  // Integer constants with names (colours, cursors): an integer property may read and write
  // identifiers such as clBtnFace.
  bool (*IntToIdent)(Int64 value, String& ident) = nullptr;
  bool (*IdentToInt)(const String& ident, Int64& value) = nullptr;

  std::function<Int64(TObject*)> GetOrd;
  std::function<void(TObject*, Int64)> SetOrd;
  // When set, the value a form file gets instead of GetOrd's: a property whose current value is a
  // passing look (a colour that follows focus) stores the value it comes back to.
  std::function<Int64(TObject*)> GetStoredOrd;
  std::function<long double(TObject*)> GetFloat;
  std::function<void(TObject*, long double)> SetFloat;
  std::function<String(TObject*)> GetStr;
  std::function<void(TObject*, const String&)> SetStr;
  std::function<Variant(TObject*)> GetVar;
  std::function<void(TObject*, const Variant&)> SetVar;
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<void*(TObject*)> EventAddress;    // the TMethodEvent member
  std::function<String(void*)> EventName;         // its handler name
  std::function<bool(void*)> EventAssigned;
  std::function<void(void*)> EventClear;

  TTypeKind Kind() const { return PropType->Kind; }
  bool HasDefault() const { return Default != NoDefault; }
};

// A published method: bound by name to an event whose signature matches.
struct TMethodEntry {
  String Name;
  const std::type_info* Signature = nullptr;
  std::function<void(void* event, TObject* instance)> Bind;
};

// The table of one class: its name, its parent's table, its properties (ancestors first) and
// published methods, and how to create an instance when the class streams in from a form.
class TClassInfo {
public:
  const String& Name() const { return FName; }
  const TClassInfo* Parent() const { return FParent; }
  // Ancestors' properties first, in declaration order; redeclared ones in their first place.
  const std::vector<const TPropInfo*>& Properties() const { return FAll; }
  // Case-insensitive; nullptr when the class has no such property.
  const TPropInfo* FindProperty(std::u16string_view name) const;
  const TMethodEntry* FindMethod(std::u16string_view name) const;
  bool InheritsFrom(const TClassInfo& other) const;

  // Creation for streaming; nullptr when the class cannot be made that way.
  TComponent* (*CreateComponent)(TComponent* owner) = nullptr;
  TPersistent* (*CreateItem)(TCollection* collection) = nullptr;
  TPersistent* (*CreateInstance)() = nullptr;

private:
  template <class C, class P>
  friend class TClassBuilder;
  String FName;
  const TClassInfo* FParent = nullptr;
  std::vector<std::unique_ptr<TPropInfo>> FOwn;
  std::vector<const TPropInfo*> FAll;
  std::vector<TMethodEntry> FMethods;
};

// ---- Type descriptions ----------------------------------------------------------------------

const TTypeInfo* BooleanTypeInfo();
// The Name text of a C++ type, as the framework would name it ("TAlign").
String TypeNameOf(const std::type_info& type);

template <class E>
TTypeInfo* EnumTypeInfoSlot() {
  static TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.Name = TypeNameOf(typeid(E));
    t.OrdType = otUByte;
    return t;
  }();
  return &info;
}

template <class E>
const TTypeInfo* EnumTypeInfo() { return EnumTypeInfoSlot<E>(); }

// Names the values of an enumeration, in ordinal order: RegisterEnum<TAlign>({u"alNone", ...}).
template <class E>
const TTypeInfo* RegisterEnum(std::initializer_list<const char16_t*> names) {
  static_assert(std::is_enum_v<E>);
  TTypeInfo* info = EnumTypeInfoSlot<E>();
  info->EnumNames.assign(names.begin(), names.end());
  info->MinValue = 0;
  info->MaxValue = static_cast<Int64>(names.size()) - 1;
  return info;
}

template <class E>
const TTypeInfo* SetTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = u"set of " + TypeNameOf(typeid(E));
    t.CompType = EnumTypeInfo<E>();
    return t;
  }();
  return &info;
}

namespace PropDetail {

template <class T> struct SetTraits : std::false_type {};
template <class E> struct SetTraits<Set<E>> : std::true_type { using Element = E; };
template <class T> struct EventTraits : std::false_type {};
template <class S> struct EventTraits<TMethodEvent<S>> : std::true_type { using Signature = S; };

template <class T>
constexpr bool IsOrdinal = std::is_integral_v<T> || std::is_enum_v<T> || SetTraits<T>::value;

TTypeInfo MakeIntegerType(const char16_t* name, TTypeKind kind, TOrdType ordType, Int64 min, Int64 max);
TTypeInfo MakeSimpleType(const char16_t* name, TTypeKind kind);

template <class T>
const TTypeInfo* IntegerTypeInfo() {
  static const TTypeInfo info = [] {
    constexpr bool sign = std::is_signed_v<T>;
    constexpr TOrdType ord = sizeof(T) == 1 ? (sign ? otSByte : otUByte)
                             : sizeof(T) == 2 ? (sign ? otSWord : otUWord)
                             : sizeof(T) == 4 ? (sign ? otSLong : otULong)
                                              : (sign ? otSQWord : otUQWord);
    const char16_t* name = sizeof(T) == 8 ? (sign ? u"Int64" : u"UInt64")
                           : sizeof(T) == 4 ? (sign ? u"Integer" : u"Cardinal")
                           : sizeof(T) == 2 ? (sign ? u"SmallInt" : u"Word")
                                            : (sign ? u"ShortInt" : u"Byte");
    Int64 max = sizeof(T) == 8 && !sign ? std::numeric_limits<Int64>::max()
                                        : static_cast<Int64>(std::numeric_limits<T>::max());
    return MakeIntegerType(name, sizeof(T) == 8 ? tkInt64 : tkInteger, ord,
                           static_cast<Int64>(std::numeric_limits<T>::min()), max);
  }();
  return &info;
}

template <class P>
const TTypeInfo* ClassTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkClass;
    if constexpr (std::is_base_of_v<TPersistent, P>) {
      t.ClassType = &P::StaticClassInfo;
      t.Name = TypeNameOf(typeid(P));
    } else {
      t.Name = TypeNameOf(typeid(P));
    }
    t.IsInstance = [](const TObject* o) { return dynamic_cast<const P*>(o) != nullptr; };
    t.IsComponentClass = std::is_base_of_v<TComponent, P>;
    return t;
  }();
  return &info;
}

template <class S>
const TTypeInfo* MethodTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = TypeNameOf(typeid(TMethodEvent<S>));
    t.Signature = &typeid(S);
    return t;
  }();
  return &info;
}

const TTypeInfo* WideCharTypeInfo();
const TTypeInfo* AnsiCharTypeInfo();
const TTypeInfo* UStringTypeInfo();
const TTypeInfo* LStringTypeInfo();
const TTypeInfo* VariantTypeInfo();
const TTypeInfo* FloatTypeInfo(TFloatType type);

template <class T>
const TTypeInfo* TypeInfoOf() {
  if constexpr (std::is_same_v<T, bool>) return BooleanTypeInfo();
  else if constexpr (std::is_same_v<T, char16_t>) return WideCharTypeInfo();
  else if constexpr (std::is_same_v<T, char>) return AnsiCharTypeInfo();
  else if constexpr (std::is_enum_v<T>) return EnumTypeInfo<T>();
  else if constexpr (SetTraits<T>::value) return SetTypeInfo<typename SetTraits<T>::Element>();
  else if constexpr (std::is_integral_v<T>) return IntegerTypeInfo<T>();
  else if constexpr (std::is_same_v<T, float>) return FloatTypeInfo(ftSingle);
  else if constexpr (std::is_same_v<T, double>) return FloatTypeInfo(ftDouble);
  else if constexpr (std::is_same_v<T, long double>) return FloatTypeInfo(ftExtendedFloat);
  else if constexpr (std::is_same_v<T, Currency>) return FloatTypeInfo(ftCurr);
  else if constexpr (std::is_same_v<T, String>) return UStringTypeInfo();
  else if constexpr (std::is_same_v<T, AnsiString>) return LStringTypeInfo();
  else if constexpr (std::is_same_v<T, Variant>) return VariantTypeInfo();
  else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>)
    return ClassTypeInfo<std::remove_cv_t<std::remove_pointer_t<T>>>();
  else if constexpr (std::is_base_of_v<TPersistent, T>) return ClassTypeInfo<T>();  // a sub-object held by value
  else if constexpr (EventTraits<T>::value) return MethodTypeInfo<typename EventTraits<T>::Signature>();
  else static_assert(sizeof(T) == 0, "this type cannot be a published property");
}

template <class T>
Int64 ToOrd(const T& v) {
  if constexpr (SetTraits<T>::value) return static_cast<Int64>(v.Bits());
  else if constexpr (std::is_enum_v<T>) return static_cast<Int64>(v);
  else return static_cast<Int64>(v);
}

template <class T>
T FromOrd(Int64 v) {
  if constexpr (SetTraits<T>::value) return T::FromBits(static_cast<std::uint64_t>(v));
  else if constexpr (std::is_same_v<T, bool>) return v != 0;
  else return static_cast<T>(v);
}

AnsiString StringToAnsiText(const String& s);
String AnsiTextToString(const AnsiString& s);

// The value type of a getter (member function or field) without references and const.
template <class G> struct GetterTraits;
template <class R, class K> struct GetterTraits<R (K::*)() const> { using Value = std::remove_cvref_t<R>; };
template <class R, class K> struct GetterTraits<R (K::*)()> { using Value = std::remove_cvref_t<R>; };
template <class R, class K> struct GetterTraits<R (K::*)() const noexcept> { using Value = std::remove_cvref_t<R>; };
template <class R, class K> struct GetterTraits<R K::*> { using Value = std::remove_cvref_t<R>; };

template <class C, class G>
decltype(auto) Read(TObject* o, G getter) {
  C* c = static_cast<C*>(o);
  if constexpr (std::is_member_function_pointer_v<G>) return (c->*getter)();
  else return (c->*getter);
}

template <class C, class T, class S>
void Write(TObject* o, S setter, const T& value) {
  C* c = static_cast<C*>(o);
  if constexpr (std::is_member_function_pointer_v<S>) (c->*setter)(value);
  else (c->*setter) = value;
}

template <class M> struct MethodTraits;
template <class R, class K, class... A> struct MethodTraits<R (K::*)(A...)> { using Signature = R(A...); };

}  // namespace PropDetail

// ---- The builder -----------------------------------------------------------------------------

template <class C, class Parent>
class TClassBuilder {
public:
  explicit TClassBuilder(String name) : FInfo(std::make_unique<TClassInfo>()) {
    FInfo->FName = std::move(name);
    if constexpr (!std::is_void_v<Parent>) {
      static_assert(std::is_base_of_v<Parent, C>);
      FInfo->FParent = &Parent::StaticClassInfo();
    }
    if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> && !std::is_abstract_v<C>)
      FInfo->CreateComponent = [](TComponent* owner) -> TComponent* { return new C(owner); };
    else if constexpr (std::is_constructible_v<C, TCollection*> && !std::is_abstract_v<C>)
      FInfo->CreateItem = [](TCollection* collection) -> TPersistent* { return new C(collection); };
    else if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      FInfo->CreateInstance = []() -> TPersistent* { return new C(); };
  }

  // A property read through getter and written through setter (nullptr: read-only).
  template <class G, class S>
  TClassBuilder& Property(String name, G getter, S setter) {
    using T = typename PropDetail::GetterTraits<G>::Value;
    TPropInfo& p = NewProperty(std::move(name), PropDetail::TypeInfoOf<T>());
    p.HasGetter = true;
    p.HasSetter = !std::is_same_v<S, std::nullptr_t>;
    if constexpr (PropDetail::EventTraits<T>::value) {
      static_assert(std::is_member_object_pointer_v<G>, "an event is published as its member");
      p.EventAddress = [getter](TObject* o) -> void* { return &(static_cast<C*>(o)->*getter); };
      p.EventName = [](void* e) { return static_cast<T*>(e)->HandlerName(); };
      p.EventAssigned = [](void* e) { return static_cast<T*>(e)->Assigned(); };
      p.EventClear = [](void* e) { *static_cast<T*>(e) = nullptr; };
    } else if constexpr (PropDetail::IsOrdinal<T>) {
      p.GetOrd = [getter](TObject* o) { return PropDetail::ToOrd<T>(PropDetail::Read<C>(o, getter)); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetOrd = [setter](TObject* o, Int64 v) { PropDetail::Write<C, T>(o, setter, PropDetail::FromOrd<T>(v)); };
    } else if constexpr (std::is_same_v<T, Currency>) {
      p.GetFloat = [getter](TObject* o) -> long double { return PropDetail::Read<C>(o, getter).ToDouble(); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetFloat = [setter](TObject* o, long double v) {
          PropDetail::Write<C, T>(o, setter, Currency::FromDouble(static_cast<double>(v)));
        };
    } else if constexpr (std::is_floating_point_v<T>) {
      p.GetFloat = [getter](TObject* o) -> long double { return PropDetail::Read<C>(o, getter); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetFloat = [setter](TObject* o, long double v) { PropDetail::Write<C, T>(o, setter, static_cast<T>(v)); };
    } else if constexpr (std::is_same_v<T, String>) {
      p.GetStr = [getter](TObject* o) -> String { return PropDetail::Read<C>(o, getter); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetStr = [setter](TObject* o, const String& v) { PropDetail::Write<C, T>(o, setter, v); };
    } else if constexpr (std::is_same_v<T, AnsiString>) {
      p.GetStr = [getter](TObject* o) { return PropDetail::AnsiTextToString(PropDetail::Read<C>(o, getter)); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetStr = [setter](TObject* o, const String& v) {
          PropDetail::Write<C, T>(o, setter, PropDetail::StringToAnsiText(v));
        };
    } else if constexpr (std::is_same_v<T, Variant>) {
      p.GetVar = [getter](TObject* o) -> Variant { return PropDetail::Read<C>(o, getter); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetVar = [setter](TObject* o, const Variant& v) { PropDetail::Write<C, T>(o, setter, v); };
    } else if constexpr (std::is_base_of_v<TPersistent, T>) {
      // A sub-object held by value (a field, or a getter returning a reference): its address is
      // the property's object and setting it copies into it.
      static_assert(std::is_lvalue_reference_v<decltype(PropDetail::Read<C>(std::declval<TObject*>(), getter))>,
                    "a sub-object held by value is published through a field or a getter returning a reference");
      p.GetObj = [getter](TObject* o) -> TObject* { return const_cast<T*>(&PropDetail::Read<C>(o, getter)); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetObj = [getter](TObject* o, TObject* v) {
          if (auto* source = dynamic_cast<TPersistent*>(v))
            static_cast<TPersistent*>(const_cast<T*>(&PropDetail::Read<C>(o, getter)))->Assign(source);
        };
    } else {  // pointer to an object
      using P = std::remove_cv_t<std::remove_pointer_t<T>>;
      p.GetObj = [getter](TObject* o) -> TObject* { return const_cast<P*>(PropDetail::Read<C>(o, getter)); };
      if constexpr (!std::is_same_v<S, std::nullptr_t>)
        p.SetObj = [setter](TObject* o, TObject* v) {
          PropDetail::Write<C, T>(o, setter, static_cast<T>(dynamic_cast<P*>(v)));
        };
    }
    return *this;
  }

  // A property read and written directly through a field (an event is always this form).
  template <class F>
    requires std::is_member_object_pointer_v<F>
  TClassBuilder& Property(String name, F field) {
    return Property(std::move(name), field, field);
  }

  // The declared default of the last property (ordinal kinds: integers, enums, bool, sets).
  template <class V>
  TClassBuilder& Default(const V& value) {
    TPropInfo& p = Last();
    TTypeKind k = p.Kind();
    if (k != tkInteger && k != tkInt64 && k != tkEnumeration && k != tkSet && k != tkChar && k != tkWChar)
      throw EPropertyError(u"Property %s cannot have a default", {p.Name});
    p.Default = PropDetail::ToOrd<V>(value);
    return *this;
  }
  TClassBuilder& NoDefault() {
    Last().Default = TPropInfo::NoDefault;
    return *this;
  }
  TClassBuilder& Stored(bool value) {
    Last().StoredProc = nullptr;
    Last().StoredConst = value;
    return *this;
  }
  TClassBuilder& Stored(bool C::*field) {
    Last().StoredProc = [field](TObject* o) { return static_cast<C*>(o)->*field; };
    return *this;
  }
  template <class K>
  TClassBuilder& Stored(bool (K::*predicate)() const) {
    Last().StoredProc = [predicate](TObject* o) { return (static_cast<C*>(o)->*predicate)(); };
    return *this;
  }
  // What a form file gets for the last (ordinal) property, instead of its current value.
  template <class K, class V>
  TClassBuilder& StoredValue(V (K::*getter)() const) {
    Last().GetStoredOrd = [getter](TObject* o) { return static_cast<Int64>((static_cast<C*>(o)->*getter)()); };
    return *this;
  }
  // Names for the values of the last (integer) property, as colour constants have.
  TClassBuilder& Idents(bool (*intToIdent)(Int64, String&), bool (*identToInt)(const String&, Int64&)) {
    Last().IntToIdent = intToIdent;
    Last().IdentToInt = identToInt;
    return *this;
  }

  // Re-publishes an inherited property, also one an ancestor left out with Inherit; Default,
  // NoDefault and Stored that follow apply to it.
  TClassBuilder& Redeclare(const String& name) {
    const TPropInfo* inherited = nullptr;
    for (const TClassInfo* c = FInfo->FParent; c != nullptr && inherited == nullptr; c = c->FParent)
      inherited = c->FindProperty(name);
    if (inherited == nullptr)
      throw EPropertyError(u"Class %s has no inherited property %s", {FInfo->FName, name});
    FInfo->FOwn.push_back(std::make_unique<TPropInfo>(*inherited));
    return *this;
  }

  // Of the parent's published properties only these stay published (in their order); a class
  // that publishes a short list of what its ancestors offer.
  TClassBuilder& Inherit(std::initializer_list<const char16_t*> names) {
    FInherit.assign(names.begin(), names.end());
    FFilterInherited = true;
    return *this;
  }

  template <class M>
    requires std::is_member_function_pointer_v<M>
  TClassBuilder& Method(String name, M method) {
    using Sig = typename PropDetail::MethodTraits<M>::Signature;
    TMethodEntry entry;
    entry.Name = name;
    entry.Signature = &typeid(Sig);
    entry.Bind = [method, name](void* event, TObject* instance) {
      *static_cast<TMethodEvent<Sig>*>(event) = TMethodEvent<Sig>(static_cast<C*>(instance), method, name);
    };
    FInfo->FMethods.push_back(std::move(entry));
    return *this;
  }

  TClassInfo Build() {
    TClassInfo& info = *FInfo;
    if (info.FParent != nullptr) info.FAll = info.FParent->FAll;
    if (FFilterInherited) {
      std::erase_if(info.FAll, [this](const TPropInfo* p) {
        for (const char16_t* name : FInherit)
          if (SameIdent(p->Name, name)) return false;
        return true;
      });
      // Each keeps its place among what is left.
      for (std::size_t i = 0; i < info.FAll.size(); ++i) {
        auto copy = std::make_unique<TPropInfo>(*info.FAll[i]);
        copy->NameIndex = static_cast<Integer>(i);
        info.FAll[i] = copy.get();
        FKept.push_back(std::move(copy));
      }
    }
    for (auto& own : info.FOwn) {
      const TPropInfo* existing = nullptr;
      for (auto& slot : info.FAll)
        if (SameIdent(slot->Name, own->Name)) {
          existing = slot;
          own->NameIndex = static_cast<Integer>(&slot - info.FAll.data());
          slot = own.get();
          break;
        }
      if (existing == nullptr) {
        own->NameIndex = static_cast<Integer>(info.FAll.size());
        info.FAll.push_back(own.get());
      }
    }
    for (auto& kept : FKept) info.FOwn.push_back(std::move(kept));
    return std::move(info);
  }

private:
  TPropInfo& NewProperty(String name, const TTypeInfo* type) {
    auto p = std::make_unique<TPropInfo>();
    p->Name = std::move(name);
    p->PropType = type;
    FInfo->FOwn.push_back(std::move(p));
    return *FInfo->FOwn.back();
  }
  TPropInfo& Last() {
    if (FInfo->FOwn.empty()) throw EPropertyError(u"No property declared yet in %s", {FInfo->FName});
    return *FInfo->FOwn.back();
  }

  std::unique_ptr<TClassInfo> FInfo;
  bool FFilterInherited = false;
  std::vector<const char16_t*> FInherit;
  // The copies of the inherited properties kept by Inherit, handed to the class with its own.
  std::vector<std::unique_ptr<TPropInfo>> FKept;
};

// ---- Access by name, path and kind -----------------------------------------------------------

// The table of an object: its class's when it is a TPersistent, else nullptr.
const TClassInfo* ClassInfoOf(const TObject* instance);

// Case-insensitive lookup; nullptr when the object or its class has no such property.
const TPropInfo* GetPropInfo(const TObject* instance, std::u16string_view name);
// All published properties, ancestors first.
std::vector<const TPropInfo*> GetPropList(const TObject* instance);
bool IsPublishedProp(const TObject* instance, std::u16string_view name);
// EPropertyError "Property %s does not exist" for a missing property.
TTypeKind PropType(const TObject* instance, std::u16string_view name);
bool PropIsType(const TObject* instance, std::u16string_view name, TTypeKind kind);
// The property's stored condition for this instance (true when it declares none).
bool IsStoredProp(TObject* instance, const TPropInfo* prop);

// A dotted path ("Font.Color") resolved through object properties: the object the last name
// belongs to and its property. Instance and Prop are nullptr when a name is missing or an
// object on the way is nil.
struct TPropPath {
  TObject* Instance = nullptr;
  const TPropInfo* Prop = nullptr;
};
TPropPath FindPropPath(TObject* instance, std::u16string_view path);

// Typed access. A property of another kind, or without the needed accessor, raises
// EPropertyError naming it.
Int64 GetOrdProp(TObject* instance, const TPropInfo* prop);
void SetOrdProp(TObject* instance, const TPropInfo* prop, Int64 value);
Int64 GetInt64Prop(TObject* instance, const TPropInfo* prop);
void SetInt64Prop(TObject* instance, const TPropInfo* prop, Int64 value);
String GetEnumProp(TObject* instance, const TPropInfo* prop);
// By value name, or by ordinal text; other text raises EPropertyError "Invalid property element: %s".
void SetEnumProp(TObject* instance, const TPropInfo* prop, const String& value);
String GetSetProp(TObject* instance, const TPropInfo* prop, bool brackets = false);
void SetSetProp(TObject* instance, const TPropInfo* prop, const String& value);
long double GetFloatProp(TObject* instance, const TPropInfo* prop);
void SetFloatProp(TObject* instance, const TPropInfo* prop, long double value);
String GetStrProp(TObject* instance, const TPropInfo* prop);
void SetStrProp(TObject* instance, const TPropInfo* prop, const String& value);
Variant GetVariantProp(TObject* instance, const TPropInfo* prop);
void SetVariantProp(TObject* instance, const TPropInfo* prop, const Variant& value);
TObject* GetObjectProp(TObject* instance, const TPropInfo* prop);
void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value);
// A tkClass property that currently holds an object.
bool PropHoldsObject(TObject* instance, const TPropInfo* prop);
// Events: the handler's name ("" for none or a lambda), assigned state, clearing, and binding
// to a published method of target (EPropertyError when the signature does not match).
String GetMethodName(TObject* instance, const TPropInfo* prop);
bool MethodAssigned(TObject* instance, const TPropInfo* prop);
void ClearMethodProp(TObject* instance, const TPropInfo* prop);
void SetMethodProp(TObject* instance, const TPropInfo* prop, TObject* target, const TMethodEntry& method);

// Whole values as text, by dotted path: integers in decimal, enumerations and booleans by
// name, sets as "[a,b]", floats with "." and up to 17 significant digits, strings as they are,
// variants as VarToStr gives them (set from text: a string variant).
// A missing path raises EPropertyError "Property %s does not exist".
String GetPropValue(TObject* instance, std::u16string_view path);
void SetPropValue(TObject* instance, std::u16string_view path, const String& value);

// ---- Names of enumeration and set values -----------------------------------------------------

// The value's name; the ordinal as decimal text when the enumeration has no name for it.
String GetEnumName(const TTypeInfo* type, Int64 value);
// The ordinal of a name (case-insensitive); -1 when none.
Integer GetEnumValue(const TTypeInfo* type, std::u16string_view name);
// "a,b" (with brackets "[a,b]"), elements in ordinal order.
String SetToString(const TTypeInfo* setType, Int64 value, bool brackets = false);
// Accepts "a,b", "[a, b]", "[]"; an unknown element raises EPropertyError
// "Invalid property element: %s".
Int64 StringToSet(const TTypeInfo* setType, const String& value);

// An enumeration with exactly the ordinals 0 and 1 (Boolean and its look-alikes).
bool IsBooleanLike(const TTypeInfo* type);
// tkString, tkLString, tkWString, tkUString.
bool IsStringKind(TTypeKind kind);
