/*
 * Turns components into form text and back by way of a flat sequence of items: object headers,
 * property names, values and list ends. TReader gets the sequence from ParseFormText and moves
 * FPos through it, creating components and setting properties as it goes. References to components
 * and event handlers wait in FFixups until the whole tree is read; then they are resolved, and the
 * components in FLoaded get their Loaded call. TWriter walks the published properties and
 * children, appends items in the same layout, and PrintFormText prints them. DefineProperties
 * serves both directions, as each filer's DefineProperty uses only its own callback.
 */
#include "platform/classes/Filer.h"

#include <algorithm>
#include <exception>

#include "platform/classes/ClassRegistry.h"
#include "platform/system/MemoryStream.h"

namespace {

bool IsIntegerValue(TValueType v) { return v == vaInt8 || v == vaInt16 || v == vaInt32 || v == vaInt64; }

bool IsStringValue(TValueType v) {
  return v == vaString || v == vaLString || v == vaWString || v == vaUTF8String;
}

// Runs f; a failure that is not already a filer error becomes an EReadError naming what was
// being read and the line.
template <class F>
void ReadingStep(const String& what, Integer line, F f) {
  try {
    f();
  } catch (const EFilerError&) {
    // Steps nest, as a collection property holds the properties of its items. Passing filer errors
    // on unchanged keeps the message and line of the innermost step.
    throw;
  } catch (const Exception& e) {
    throw EReadError(u"Error reading %s: %s on line %d", {what, e.Message(), line});
  }
}

}  // namespace

// ---- TReader: the value sequence -------------------------------------------------------------

TReader::TReader(std::u16string_view text) : FItems(ParseFormText(text)) {}

TReader::TReader(std::vector<TFormItem> items) : FItems(std::move(items)) {}

TReader::TReader(TStream& stream) {
  // Reads from the current position to the end of the stream, not from its start. A position past
  // the end counts as nothing to read.
  Int64 size = stream.Size() - stream.Position();
  std::string bytes(static_cast<std::size_t>(std::max<Int64>(size, 0)), '\0');
  if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  FItems = ParseFormText(UTF8ToString(bytes));
}

Integer TReader::Line() const {
  // Once the items are used up, errors report the line of the last one; a form with no items gives
  // 0.
  if (FPos < FItems.size()) return FItems[FPos].Line;
  return FItems.empty() ? 0 : FItems.back().Line;
}

void TReader::Error(const String& message) const { throw EReadError(u"%s on line %d", {message, Line()}); }

const TFormItem& TReader::Peek() const {
  // Take goes through this check as well, so running out of items raises an error instead of
  // reading past the vector.
  if (FPos >= FItems.size()) Error(u"Unexpected end of form");
  return FItems[FPos];
}

// The reference points into FItems. Reading only advances FPos, so callers may keep an item for a
// later error message while they take the ones after it.
const TFormItem& TReader::Take() {
  const TFormItem& item = Peek();
  ++FPos;
  return item;
}

void TReader::ValueError(const TFormItem& item) const {
  // Callers count on this not returning: ReadFloat, ReadChar and ReadIdent end with it and have no
  // value to give.
  throw EReadError(u"Invalid property value on line %d", {item.Line});
}

TValueType TReader::ReadValue() {
  const TFormItem& item = Take();
  if (item.Kind != fiValue) ValueError(item);
  return item.Value;
}

// Names and object headers are not values; they report as strings, as their names are.
TValueType TReader::NextValue() const {
  // The end of the items looks like a list end, so loops that run until EndOfList stop there. The
  // kind must be tested below because names and headers can carry vaNull as their value, as the
  // writer's do, and would otherwise pass for a list end.
  if (FPos >= FItems.size()) return vaNull;
  const TFormItem& item = FItems[FPos];
  return item.Kind == fiValue ? item.Value : vaString;
}

bool TReader::EndOfList() const { return NextValue() == vaNull; }

void TReader::CheckValue(TValueType Value) {
  const TFormItem& item = Take();
  if (item.Kind != fiValue || item.Value != Value) ValueError(item);
}

// Sets, strings and binary data are single items, so taking one item skips them whole. Only lists
// and collections have contents to walk through.
void TReader::SkipValue() {
  TValueType v = ReadValue();
  if (v == vaList) {
    while (!EndOfList()) SkipValue();
    ReadListEnd();
  } else if (v == vaCollection) {
    while (!EndOfList()) {
      // A collection item may start with an integer giving its order. After it comes a list of
      // names, each followed by one value, which may itself be nested.
      if (IsIntegerValue(NextValue())) ReadValue();
      ReadListBegin();
      while (!EndOfList()) {
        ReadStr();
        SkipValue();
      }
      ReadListEnd();
    }
    ReadListEnd();
  }
}

Integer TReader::ReadInteger() {
  const TFormItem& item = Take();
  // A value that needs 64 bits is refused rather than cut down to an Integer; ReadInt64 accepts
  // every integer size.
  if (item.Kind != fiValue || !IsIntegerValue(item.Value) || item.Value == vaInt64) ValueError(item);
  return static_cast<Integer>(item.Int);
}

Int64 TReader::ReadInt64() {
  const TFormItem& item = Take();
  if (item.Kind != fiValue || !IsIntegerValue(item.Value)) ValueError(item);
  return item.Int;
}

long double TReader::ReadFloat() {
  const TFormItem& item = Take();
  if (item.Kind == fiValue) {
    switch (item.Value) {
      case vaExtended:
      case vaDouble:
      case vaSingle:
      case vaDate: return item.Float;
      // Currency items hold the amount times 10000 as an integer: 12345 stands for 1.2345. Plain
      // integers are accepted below, so a float property may be written without a decimal point.
      case vaCurrency: return static_cast<long double>(item.Int) / 10000;
      default:
        if (IsIntegerValue(item.Value)) return static_cast<long double>(item.Int);
    }
  }
  ValueError(item);
}

Single TReader::ReadSingle() { return static_cast<Single>(ReadFloat()); }

Currency TReader::ReadCurrency() {
  // A currency item is passed on as its scaled integer, with no rounding through floating point.
  // Anything else, including the end of the items, is left to ReadFloat, which converts it or
  // raises the error.
  if (FPos < FItems.size() && FItems[FPos].Kind == fiValue && FItems[FPos].Value == vaCurrency)
    return Currency::FromScaled(Take().Int);
  return Currency::FromDouble(static_cast<double>(ReadFloat()));
}

TDateTime TReader::ReadDate() { return static_cast<TDateTime>(ReadFloat()); }

String TReader::ReadString() {
  const TFormItem& item = Take();
  if (item.Kind != fiValue || !IsStringValue(item.Value)) ValueError(item);
  return item.Text;
}

Char TReader::ReadChar() {
  const TFormItem& item = Take();
  if (item.Kind == fiValue) {
    // Takes a string of exactly one UTF-16 unit or a character code from 0 to 65535: 13 gives a
    // carriage return, while 'ab' and an empty string are errors.
    if (IsStringValue(item.Value) && item.Text.size() == 1) return item.Text[0];
    if (IsIntegerValue(item.Value) && item.Int >= 0 && item.Int <= 0xFFFF) return static_cast<Char>(item.Int);
  }
  ValueError(item);
}

bool TReader::ReadBoolean() {
  const TFormItem& item = Take();
  if (item.Kind != fiValue || (item.Value != vaTrue && item.Value != vaFalse)) ValueError(item);
  return item.Value == vaTrue;
}

// True, False, nil and Null have value types of their own. Turning them back into names lets
// ReadPropValue look up a Boolean like any other enumeration.
String TReader::ReadIdent() {
  const TFormItem& item = Take();
  if (item.Kind == fiValue) {
    switch (item.Value) {
      case vaIdent: return item.Text;
      case vaTrue: return u"True";
      case vaFalse: return u"False";
      case vaNil: return u"nil";
      case vaNull: return u"Null";
      default: break;
    }
  }
  ValueError(item);
}

Int64 TReader::ReadSet(const TTypeInfo* setType) {
  const TFormItem& item = Take();
  if (item.Kind != fiValue || item.Value != vaSet) ValueError(item);
  std::uint64_t bits = 0;
  for (const String& name : item.Names) {
    // Each element sets the bit of its ordinal: ordinals 0 and 3 give 1 + 8 = 9. An unknown name
    // or an ordinal above 63, which has no bit in the result, is an error naming the element.
    Integer ordinal = GetEnumValue(setType->CompType, name);
    if (ordinal < 0 || ordinal > 63) throw EReadError(u"Invalid property element %s on line %d", {name, item.Line});
    bits |= std::uint64_t{1} << ordinal;
  }
  return static_cast<Int64>(bits);
}

// Reverses WriteVariant: nil is the empty variant and the identifier Null is Null. The exact
// integer type is not kept, so a byte written out comes back as an int.
Variant TReader::ReadVariant() {
  const TFormItem& item = Take();
  if (item.Kind == fiValue) {
    switch (item.Value) {
      case vaNil: return Unassigned();
      case vaNull: return Null();
      case vaIdent:
        if (SameIdent(item.Text, u"Null")) return Null();
        break;
      case vaInt8:
      case vaInt16:
      case vaInt32: return Variant(static_cast<int>(item.Int));
      case vaInt64: return Variant(static_cast<long long>(item.Int));
      case vaExtended:
      case vaDouble: return Variant(static_cast<double>(item.Float));
      case vaSingle: return Variant(static_cast<float>(item.Float));
      case vaDate: return Variant::FromDateTime(static_cast<TDateTime>(item.Float));
      case vaCurrency: return Variant(Currency::FromScaled(item.Int));
      case vaTrue: return Variant(true);
      case vaFalse: return Variant(false);
      default:
        if (IsStringValue(item.Value)) return Variant(item.Text);
    }
  }
  ValueError(item);
}

String TReader::ReadStr() {
  const TFormItem& item = Take();
  if (item.Kind != fiName) throw EReadError(u"Property name expected on line %d", {item.Line});
  return item.Text;
}

// ---- TReader: components and properties ------------------------------------------------------

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  // The header is only looked at here; it is consumed once there is a root to fill. A root passed
  // in is used as it is, without comparing its class with the one in the header.
  const TFormItem& header = Peek();
  if (header.Kind != fiObject) Error(u"'object' expected");
  bool created = false;
  if (Root == nullptr) {
    const TClassInfo* cls = GetClass(header.ClassName);
    if (cls == nullptr || cls->CreateComponent == nullptr)
      throw EClassNotFound(u"Class %s not found on line %d", {header.ClassName, header.Line});
    Root = cls->CreateComponent(nullptr);
    created = true;
  }
  FRoot = Root;
  FOwner = Root;
  FParent = Root;
  FLoaded.clear();
  FFixups.clear();
  try {
    ++FPos;
    // csReading covers the reading of the text, while csLoading stays on through the fixups until
    // CallLoaded, so setters run by a fixup can still see that the form is loading.
    Root->SetComponentState(csLoading, true);
    Root->SetComponentState(csReading, true);
    FLoaded.push_back(Root);
    if (!header.Text.empty()) ReadingStep(header.Text, header.Line, [&] { Root->SetName(header.Text); });
    ReadComponentBody(Root);
    Root->SetComponentState(csReading, false);
    // Has to wait for the whole tree, because a property may name a component that comes later in
    // the text.
    ResolveFixups();
  } catch (...) {
    // The flags are cleared before the root is deleted, since that frees the components it owns. A
    // root supplied by the caller is kept, with whatever was read up to the failure.
    for (TComponent* c : FLoaded) {
      c->SetComponentState(csLoading, false);
      c->SetComponentState(csReading, false);
    }
    if (created) delete Root;
    throw;
  }
  CallLoaded();
  return Root;
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  const TFormItem& header = Take();
  if (header.Kind != fiObject) throw EReadError(u"'object' expected on line %d", {header.Line});
  bool created = false;
  if (Component == nullptr) {
    // An inherited object is not created: it must already be among the components of the current
    // owner, and the text only changes its properties.
    if (header.Flags.Contains(ffInherited)) {
      Component = FOwner != nullptr ? FOwner->FindComponent(header.Text) : nullptr;
      if (Component == nullptr)
        throw EReadError(u"Ancestor for '%s' not found on line %d", {header.Text, header.Line});
    } else {
      const TClassInfo* cls = GetClass(header.ClassName);
      if (cls == nullptr || cls->CreateComponent == nullptr)
        throw EClassNotFound(u"Class %s not found on line %d", {header.ClassName, header.Line});
      ReadingStep(header.ClassName, header.Line, [&] { Component = cls->CreateComponent(FOwner); });
      created = true;
    }
  }
  try {
    Component->SetComponentState(csLoading, true);
    Component->SetComponentState(csReading, true);
    // An inherited entry can name a component read earlier in the same form. Listing it once means
    // Loaded is called once for it.
    if (std::find(FLoaded.begin(), FLoaded.end(), Component) == FLoaded.end()) FLoaded.push_back(Component);
    // An inherited component was found by this very name, so it is not named again.
    if (!header.Flags.Contains(ffInherited) && !header.Text.empty())
      ReadingStep(header.Text, header.Line, [&] { Component->SetName(header.Text); });
    // The parent is set before the body is read, so property setters run on a component that is
    // already in place.
    if (Component->HasParent()) Component->SetParentComponent(FParent);
    ReadComponentBody(Component);
    Component->SetComponentState(csReading, false);
  } catch (...) {
    if (created) {
      std::erase(FLoaded, Component);
      std::erase_if(FFixups, [&](const TFixup& f) { return f.Instance == Component; });
      delete Component;
    }
    throw;
  }
  return Component;
}

// A body is two lists, first the properties and then the nested objects, each closed by its own
// list end. WriteComponent writes the same layout.
void TReader::ReadComponentBody(TComponent* Component) {
  while (!EndOfList()) ReadProperty(Component);
  ReadListEnd();
  TComponent* oldParent = FParent;
  TComponent* oldOwner = FOwner;
  // Parent and owner are separate: a button inside a panel has the panel as parent, but if the
  // panel names no child owner, the root owns the button. Both are restored on either way out, as
  // the siblings that follow need the old values.
  FParent = Component->GetChildParent();
  FOwner = Component->GetChildOwner();
  if (FOwner == nullptr) FOwner = FRoot;
  try {
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
  } catch (...) {
    FParent = oldParent;
    FOwner = oldOwner;
    throw;
  }
  FParent = oldParent;
  FOwner = oldOwner;
}

void TReader::ReadProperty(TPersistent* Instance) {
  const TFormItem& nameItem = Take();
  if (nameItem.Kind != fiName) throw EReadError(u"Property name expected on line %d", {nameItem.Line});
  // The path is copied because the views cut from it in the loop must stay valid to the end.
  const String path = nameItem.Text;
  const Integer line = nameItem.Line;
  auto missing = [&]() -> void { throw EReadError(u"Property %s does not exist on line %d", {path, line}); };

  TObject* target = Instance;
  std::u16string_view rest = path;
  for (;;) {
    // Follows a dotted path one part at a time. For "Font.Size" the first pass finds the class
    // property Font and makes its object the target; the second finds no further dot and sets Size
    // on that object.
    std::size_t dot = rest.find(u'.');
    std::u16string_view head = rest.substr(0, dot);
    const TPropInfo* prop = GetPropInfo(target, head);
    if (dot == std::u16string_view::npos) {
      if (prop != nullptr) {
        ReadingStep(path, line, [&] { ReadPropValue(target, prop, line); });
      } else {
        // A name that is not published may still be one that DefineProperties knows. FPropName is
        // left filled when nobody claimed it, and the property is then reported as missing.
        ReadDefinedProperty(dynamic_cast<TPersistent*>(target), String(head), line);
        if (!FPropName.empty()) {
          FPropName.clear();
          missing();
        }
      }
      return;
    }
    // Each part before the last must be a class property that holds an object, since reading never
    // creates the sub-object.
    if (prop == nullptr || prop->Kind() != tkClass) missing();
    target = prop->GetObj(target);
    if (target == nullptr) missing();
    rest.remove_prefix(dot + 1);
  }
}

void TReader::ReadDefinedProperty(TPersistent* Instance, const String& name, Integer line) {
  // FPropName is the question put to DefineProperties: the object offers each of its names through
  // DefineProperty, and the one that matches reads the value. An object that is not a TPersistent
  // cannot be asked, so the name stays unclaimed.
  FPropName = name;
  if (Instance != nullptr) ReadingStep(name, line, [&] { Instance->DefineProperties(this); });
}

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  if (FPropName.empty() || !ReadData || !SameIdent(Name, FPropName)) return;
  // Cleared before the callback: this marks the name as found and makes the remaining
  // DefineProperty calls of the same object return at once.
  FPropName.clear();
  ReadData(this);
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool) {
  if (FPropName.empty() || !ReadData || !SameIdent(Name, FPropName)) return;
  FPropName.clear();
  const TFormItem& item = Take();
  if (item.Kind != fiValue || item.Value != vaBinary) ValueError(item);
  TMemoryStream stream;
  if (!item.Bytes.empty()) stream.WriteBuffer(item.Bytes.data(), static_cast<Integer>(item.Bytes.size()));
  // The callback gets a stream holding just this property's bytes, wound back to the start after
  // filling.
  stream.SetPosition(0);
  ReadData(&stream);
}

void TReader::ReadPropValue(TObject* Instance, const TPropInfo* Prop, Integer line) {
  const TTypeInfo* type = Prop->PropType;
  switch (Prop->Kind()) {
    case tkInteger:
    case tkInt64: {
      Int64 value = 0;
      // An integer property may be given by a constant's name, if the property has a function that
      // translates it.
      if (NextValue() == vaIdent) {
        const TFormItem& item = Take();
        if (Prop->IdentToInt == nullptr || !Prop->IdentToInt(item.Text, value)) ValueError(item);
      } else {
        // Kept so that a value out of range is reported with its own line after ReadInt64 has
        // moved on. The limits come from the property's type: one that ends at 255 refuses 300.
        const TFormItem& item = Peek();
        value = ReadInt64();
        if (value < type->MinValue || value > type->MaxValue) ValueError(item);
      }
      SetOrdProp(Instance, Prop, value);
      return;
    }
    case tkChar:
    case tkWChar: SetOrdProp(Instance, Prop, ReadChar()); return;
    case tkEnumeration: {
      const TFormItem& item = Peek();
      Integer ordinal = GetEnumValue(type, ReadIdent());
      // A negative ordinal means that the type has no element of that name.
      if (ordinal < 0) ValueError(item);
      SetOrdProp(Instance, Prop, ordinal);
      return;
    }
    case tkSet: SetOrdProp(Instance, Prop, ReadSet(type)); return;
    case tkVariant: SetVariantProp(Instance, Prop, ReadVariant()); return;
    case tkFloat: SetFloatProp(Instance, Prop, ReadFloat()); return;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: SetStrProp(Instance, Prop, ReadString()); return;
    case tkClass:
    case tkMethod: {
      const TFormItem& item = Take();
      if (item.Kind == fiValue && item.Value == vaNil) {
        if (Prop->Kind() == tkMethod)
          ClearMethodProp(Instance, Prop);
        else if (type->IsComponentClass)
          SetObjectProp(Instance, Prop, nullptr);
        else
          ValueError(item);  // a sub-object such as a font is always there; nil cannot replace it
      } else if (item.Kind == fiValue && item.Value == vaIdent) {
        // Component references and event handlers are only noted here, with their line for a later
        // error. ResolveFixups sets them, so Instance must stay alive until then.
        FFixups.push_back({Instance, Prop, item.Text, line});
      } else if (item.Kind == fiValue && item.Value == vaCollection && Prop->Kind() == tkClass) {
        // The collection is filled in place, so the object must already have created it.
        auto* collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
        if (collection == nullptr) ValueError(item);
        ReadCollection(collection);
      } else {
        ValueError(item);
      }
      return;
    }
    default: ValueError(Peek());
  }
}

void TReader::ReadCollection(TCollection* Collection) {
  // Holds back the collection's Update until all items are read. EndUpdate is called on failure
  // too, as a bracket left open would silence later changes.
  Collection->BeginUpdate();
  try {
    // Existing items go only when the text brings at least one new item; an empty list leaves the
    // collection as it is.
    if (!EndOfList()) Collection->Clear();
    while (!EndOfList()) {
      if (IsIntegerValue(NextValue())) ReadValue();  // the item's order; items keep stream order
      TCollectionItem* item = Collection->Add();
      ReadListBegin();
      while (!EndOfList()) ReadProperty(item);
      ReadListEnd();
    }
    ReadListEnd();
  } catch (...) {
    Collection->EndUpdate();
    throw;
  }
  Collection->EndUpdate();
}

TComponent* TReader::FindReference(const String& name) const {
  std::size_t start = 0;
  TComponent* current = nullptr;
  // For "Panel1.Edit1" the dot is at 6, so the second part starts at 7; its end is 12, which moves
  // start to 13 and ends the loop. A trailing dot gives an empty part, which FindComponent never
  // finds.
  while (start <= name.size()) {
    std::size_t dot = name.find(u'.', start);
    if (dot == String::npos) dot = name.size();
    String part = name.substr(start, dot - start);
    if (current == nullptr) {
      // The first part is sought among the root's own components and only then compared with the
      // root's name, so "Form1.Edit1" also works inside Form1.
      current = FRoot->FindComponent(part);
      if (current == nullptr && SameIdent(part, FRoot->Name())) current = FRoot;
    } else {
      current = current->FindComponent(part);
    }
    if (current == nullptr) return nullptr;
    start = dot + 1;
  }
  return current;
}

void TReader::ResolveFixups() {
  // Moved out first, so FFixups is empty even when one of the references fails.
  std::vector<TFixup> fixups = std::move(FFixups);
  FFixups.clear();
  for (const TFixup& f : fixups) {
    if (f.Prop->Kind() == tkMethod) {
      // Handlers are looked up in the root's class and bound to the root, whichever component has
      // the event.
      const TMethodEntry* method = FRoot->ClassInfo()->FindMethod(f.Name);
      if (method == nullptr) throw EReadError(u"Method %s not found on line %d", {f.Name, f.Line});
      ReadingStep(f.Prop->Name, f.Line, [&] { SetMethodProp(f.Instance, f.Prop, FRoot, *method); });
    } else {
      TComponent* target = FindReference(f.Name);
      if (target == nullptr) throw EReadError(u"Component %s not found on line %d", {f.Name, f.Line});
      ReadingStep(f.Prop->Name, f.Line, [&] { SetObjectProp(f.Instance, f.Prop, target); });
    }
  }
}

// Every component gets its Loaded even when an earlier one fails; the first failure is raised
// afterwards.
void TReader::CallLoaded() {
  std::exception_ptr failure;
  // Runs in the order the components were met, so a component comes before those nested in it.
  // csLoading is cleared here as well, for one whose Loaded threw or did not call the inherited
  // version.
  for (TComponent* c : FLoaded) {
    try {
      c->Loaded();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
    c->SetComponentState(csLoading, false);
  }
  FLoaded.clear();
  if (failure) std::rethrow_exception(failure);
}

// ---- TWriter ---------------------------------------------------------------------------------

TFormItem& TWriter::Add(TFormItemKind kind, TValueType value) {
  // The reference is good only until the next Add, which may move the vector, so callers fill in
  // the item at once.
  TFormItem& item = FItems.emplace_back();
  item.Kind = kind;
  item.Value = value;
  return item;
}

void TWriter::WriteRootComponent(TComponent* Root, TStream& Stream) {
  std::string utf8 = UTF8Encode(WriteRootComponent(Root));
  if (!utf8.empty()) Stream.WriteBuffer(utf8.data(), static_cast<Integer>(utf8.size()));
}

String TWriter::WriteRootComponent(TComponent* Root) {
  // All state is reset here, so one writer can write several roots in turn.
  FRoot = Root;
  FItems.clear();
  FPropPath.clear();
  WriteComponent(Root);
  return PrintFormText(FItems);
}

void TWriter::WriteComponent(TComponent* Component) {
  Component->SetComponentState(csWriting, true);
  String savedPath = FPropPath;
  try {
    TFormItem& header = Add(fiObject, vaNull);
    header.ClassName = Component->ClassName();
    header.Text = Component->Name();
    // Names inside a component start from the component itself, so no outer path may be put before
    // them. The saved path is put back on both ways out.
    FPropPath.clear();
    WriteProperties(Component);
    WriteListEnd();
    // The component decides which children are written. TComponent passes none, so owned
    // components appear only where a class overrides GetChildren.
    Component->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
    WriteListEnd();
  } catch (...) {
    FPropPath = savedPath;
    Component->SetComponentState(csWriting, false);
    throw;
  }
  FPropPath = savedPath;
  Component->SetComponentState(csWriting, false);
}

// Events after the values, as the framework's form files list them: read back, a setter that
// fires an event (a check box's State fires OnClick) finds no handler yet while the form loads.
void TWriter::WriteProperties(TPersistent* Instance) {
  const auto list = GetPropList(Instance);
  for (const bool events : {false, true})
    for (const TPropInfo* prop : list)
      if ((prop->Kind() == tkMethod) == events && prop->HasGetter && IsStoredProp(Instance, prop))
        WriteProperty(Instance, prop);
  // Adds what is not published. For a sub-object this happens while FPropPath holds its prefix, so
  // these names get it too.
  Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop) {
  switch (Prop->Kind()) {
    case tkInteger:
    case tkInt64:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet: {
      // Without a setter the value could not be read back.
      if (!Prop->HasSetter) return;
      Int64 value = Prop->GetStoredOrd ? Prop->GetStoredOrd(Instance) : GetOrdProp(Instance, Prop);
      // A value equal to the declared default is left out, and reading then leaves the property as
      // the constructor set it. The two must therefore agree, or the value changes on a round
      // trip.
      if (Prop->HasDefault() && value == Prop->Default) return;
      WritePropName(Prop->Name);
      String ident;
      if (Prop->Kind() == tkEnumeration && Prop->PropType == BooleanTypeInfo())
        WriteBoolean(value != 0);
      else if (Prop->Kind() == tkEnumeration)
        WriteIdent(GetEnumName(Prop->PropType, value));
      else if (Prop->Kind() == tkSet)
        WriteSet(Prop->PropType, value);
      else if (Prop->Kind() == tkChar || Prop->Kind() == tkWChar)
        WriteChar(static_cast<Char>(value));
      else if (Prop->IntToIdent != nullptr && Prop->IntToIdent(value, ident))
        WriteIdent(ident);
      else
        WriteInteger(value);
      return;
    }
    case tkFloat: {
      if (!Prop->HasSetter) return;
      long double value = GetFloatProp(Instance, Prop);
      // Zero is left out, as empty strings are below; on reading, the property keeps what its
      // constructor gave it.
      if (value == 0) return;
      WritePropName(Prop->Name);
      switch (Prop->PropType->FloatType) {
        case ftSingle: WriteSingle(static_cast<Single>(value)); break;
        case ftCurr: WriteCurrency(Currency::FromDouble(static_cast<double>(value))); break;
        default: WriteFloat(value); break;
      }
      return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
      if (!Prop->HasSetter) return;
      String value = GetStrProp(Instance, Prop);
      if (value.empty()) return;
      WritePropName(Prop->Name);
      WriteString(value);
      return;
    }
    case tkClass: {
      TObject* value = GetObjectProp(Instance, Prop);
      if (value == nullptr) return;
      auto* component = dynamic_cast<TComponent*>(value);
      // An independent component is written by name only. A subcomponent belongs to its holder, so
      // it goes on to the code below and its properties are written in place.
      if (component != nullptr && !component->ComponentStyle().Contains(csSubComponent)) {
        if (Prop->HasSetter) WriteReference(Prop->Name, component);
        return;
      }
      if (auto* collection = dynamic_cast<TCollection*>(value)) {
        WritePropName(Prop->Name);
        WriteCollection(collection);
      } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        String saved = FPropPath;
        // Extends the prefix, so that Size inside Font is written as "Font.Size", the path that
        // ReadProperty takes apart. No setter is needed, because reading fills the existing
        // object.
        FPropPath += Prop->Name + u".";
        try {
          WriteProperties(persistent);
        } catch (...) {
          FPropPath = saved;
          throw;
        }
        FPropPath = saved;
      }
      return;
    }
    case tkVariant: {
      if (!Prop->HasSetter) return;
      Variant value = GetVariantProp(Instance, Prop);
      // Only the empty variant is left out; Null is a value and is written.
      if (VarIsEmpty(value)) return;
      WritePropName(Prop->Name);
      WriteVariant(value);
      return;
    }
    case tkMethod: {
      String name = GetMethodName(Instance, Prop);
      // A handler without a name, such as a lambda, has nothing that a form could refer to.
      if (name.empty()) return;
      WritePropName(Prop->Name);
      WriteIdent(name);
      return;
    }
    default: return;
  }
}

// A component of the root by its name; one of another owner as "Owner.Name".
void TWriter::WriteReference(const String& PropName, TComponent* Value) {
  String name = Value->Name();
  // A component without a name cannot be found again on reading, so the property is left out
  // altogether. The same holds below when the owner has no name.
  if (name.empty()) return;
  if (Value != FRoot && Value->Owner() != nullptr && Value->Owner() != FRoot) {
    if (Value->Owner()->Name().empty()) return;
    name = Value->Owner()->Name() + u"." + name;
  }
  WritePropName(PropName);
  WriteIdent(name);
}

void TWriter::WriteCollection(TCollection* Value) {
  WriteValue(vaCollection);
  String saved = FPropPath;
  // Property names of an item are relative to the item, so the path that led to the collection
  // must not be put before them.
  FPropPath.clear();
  try {
    for (Integer i = 0; i < Value->Count(); ++i) {
      WriteListBegin();
      WriteProperties(Value->Items(i));
      WriteListEnd();
    }
  } catch (...) {
    FPropPath = saved;
    throw;
  }
  FPropPath = saved;
  WriteListEnd();
}

void TWriter::WriteValue(TValueType Value) { Add(fiValue, Value); }

void TWriter::WriteInteger(Int64 Value) { Add(fiValue, IntegerValueType(Value)).Int = Value; }

void TWriter::WriteFloat(long double Value) { Add(fiValue, vaExtended).Float = Value; }

void TWriter::WriteSingle(Single Value) { Add(fiValue, vaSingle).Float = Value; }

// Stores the scaled integer itself, which ReadCurrency takes back unchanged.
void TWriter::WriteCurrency(Currency Value) { Add(fiValue, vaCurrency).Int = Value.Scaled; }

void TWriter::WriteDate(TDateTime Value) { Add(fiValue, vaDate).Float = Value; }

void TWriter::WriteString(const String& Value) {
  // One character outside ASCII marks the whole string as wide.
  bool wide = std::any_of(Value.begin(), Value.end(), [](Char c) { return c > 0x7F; });
  Add(fiValue, wide ? vaWString : vaString).Text = Value;
}

void TWriter::WriteChar(Char Value) { WriteString(String(1, Value)); }

void TWriter::WriteBoolean(bool Value) { Add(fiValue, Value ? vaTrue : vaFalse); }

void TWriter::WriteIdent(const String& Ident) {
  // These three names get their own value types, without regard to case, because the reader tests
  // for the types: ReadBoolean accepts nothing but vaTrue and vaFalse.
  if (SameIdent(Ident, u"False")) Add(fiValue, vaFalse);
  else if (SameIdent(Ident, u"True")) Add(fiValue, vaTrue);
  else if (SameIdent(Ident, u"nil")) Add(fiValue, vaNil);
  else Add(fiValue, vaIdent).Text = Ident;
}

void TWriter::WriteVariant(const Variant& Value) {
  // Must come before the switch, because the mask drops the array flag and an array of integers
  // would pass for a single integer.
  if (VarIsArray(Value)) throw EWriteError(u"Cannot write a variant array");
  switch (VarType(Value) & varTypeMask) {
    case varEmpty: WriteValue(vaNil); return;
    case varNull: WriteIdent(u"Null"); return;
    case varBoolean: WriteBoolean(static_cast<bool>(Value)); return;
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
    case varUInt64: WriteInteger(static_cast<Int64>(Value)); return;
    case varSingle: WriteSingle(static_cast<Single>(static_cast<double>(Value))); return;
    case varDouble: WriteFloat(static_cast<double>(Value)); return;
    case varCurrency: WriteCurrency(static_cast<Currency>(Value)); return;
    case varDate: WriteDate(static_cast<double>(Value)); return;
    case varOleStr:
    case varString:
    case varUString: WriteString(static_cast<String>(Value)); return;
    default: throw EWriteError(u"Cannot write a variant of type %s", {VarTypeAsText(VarType(Value))});
  }
}

void TWriter::WriteSet(const TTypeInfo* setType, Int64 Value) {
  TFormItem& item = Add(fiValue, vaSet);
  auto bits = static_cast<std::uint64_t>(Value);
  // The reverse of ReadSet: the value 9 has bits 0 and 3 set, so the names of ordinals 0 and 3 are
  // listed, lowest first.
  for (unsigned i = 0; i < 64; ++i)
    if ((bits >> i) & 1u) item.Names.push_back(GetEnumName(setType->CompType, i));
}

void TWriter::WriteBinary(std::vector<Byte> Bytes) { Add(fiValue, vaBinary).Bytes = std::move(Bytes); }

void TWriter::WritePropName(const String& Name) { Add(fiName, vaNull).Text = FPropPath + Name; }

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
  // The callback must write one complete value, a single one or a whole list, since the reader
  // expects a value after each name.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream stream;
  // The data is collected before the name is written, so a callback that throws leaves no name
  // without a value. All bytes in the stream are taken, wherever its position ended up.
  WriteData(&stream);
  const Byte* data = static_cast<const Byte*>(stream.Memory());
  WritePropName(Name);
  WriteBinary(std::vector<Byte>(data, data + stream.Size()));
}

// ---- Shortcuts -------------------------------------------------------------------------------

void ReadComponentText(TComponent* Root, std::u16string_view text) { TReader(text).ReadRootComponent(Root); }

String ComponentToText(TComponent* Root) { return TWriter().WriteRootComponent(Root); }
