#pragma once
// TFiler, TReader and TWriter: reading components from text forms and writing them back.
//
// For classes that stream extra values through DefineProperties (TStrings does "Strings"):
// these calls are stable and public.
//   void TMyList::DefineProperties(TFiler* Filer) {
//     TPersistent::DefineProperties(Filer);
//     Filer->DefineProperty(u"Strings",
//         [this](TReader* r) { r->ReadListBegin(); while (!r->EndOfList()) Add(r->ReadString()); r->ReadListEnd(); },
//         [this](TWriter* w) { w->WriteListBegin(); for (...) w->WriteString(s); w->WriteListEnd(); },
//         Count() > 0);
//   }
// A property that is only read (an obsolete one) passes nullptr as the writer procedure.
// Reader: ReadValue, NextValue, EndOfList, ReadListBegin/End, ReadInteger, ReadInt64, ReadFloat,
// ReadSingle, ReadCurrency, ReadDate, ReadString, ReadChar, ReadBoolean, ReadIdent, ReadSet,
// ReadVariant, ReadProperty, ReadCollection, SkipValue, CheckValue. Writer: WriteValue,
// WriteListBegin/End, WriteInteger, WriteFloat, WriteSingle, WriteCurrency, WriteDate,
// WriteString, WriteChar, WriteBoolean, WriteIdent, WriteSet, WriteVariant, WriteProperties,
// WriteCollection.
//
// Reading a form: components are created through the class registry with the root as owner
// and the enclosing component as parent (SetParentComponent, for components that report
// HasParent); csLoading and csReading are on while they are read; references to components
// and event handlers are resolved after the whole form was read; then every component's
// Loaded runs in creation order. Errors are EReadError (EClassNotFound for an unknown class)
// whose message ends with "on line <n>" of the text.

#include <functional>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/FormText.h"
#include "platform/classes/Properties.h"
#include "platform/system/Stream.h"

class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

class TFiler : public TObject {
public:
  // A value named Name that the object reads with ReadData and writes with WriteData (nullptr:
  // never written) when HasData holds.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                              bool HasData) = 0;
  // The same for a block of bytes, handed over as a stream.
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                    bool HasData) = 0;
  TComponent* Root() const { return FRoot; }
  TComponent* LookupRoot() const { return FRoot; }
  // Forms are never written against an ancestor here.
  TPersistent* Ancestor() const { return nullptr; }

protected:
  TComponent* FRoot = nullptr;
};

class TReader : public TFiler {
public:
  // The text of a form.
  explicit TReader(std::u16string_view text);
  // The rest of the stream, UTF-8 text (a byte-order mark is skipped).
  explicit TReader(TStream& stream);
  explicit TReader(std::vector<TFormItem> items);

  // Reads the form into Root (its name is set from the text), or, when Root is nullptr, into a
  // new component of the class the text names. Returns the root.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads one object; Component nullptr creates it, else fills Component.
  TComponent* ReadComponent(TComponent* Component);
  // Reads one "name = value" into Instance (a dotted name reaches into object properties;
  // a name that is no published property goes to DefineProperties).
  void ReadProperty(TPersistent* Instance);
  // After vaCollection: the items up to the end marker (included), replacing the collection's
  // items unless the list is empty.
  void ReadCollection(TCollection* Collection);

  TValueType ReadValue();
  TValueType NextValue() const;
  bool EndOfList() const;
  void CheckValue(TValueType Value);
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }
  void SkipValue();

  Integer ReadInteger();
  Int64 ReadInt64();
  long double ReadFloat();
  Single ReadSingle();
  Currency ReadCurrency();
  TDateTime ReadDate();
  String ReadString();
  Char ReadChar();
  bool ReadBoolean();
  String ReadIdent();
  // A set of setType's elements as bits.
  Int64 ReadSet(const TTypeInfo* setType);
  // Any simple value; nil reads as Unassigned, Null as Null.
  Variant ReadVariant();
  // A property name.
  String ReadStr();

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  // The component that owns what is being read (the root) and the one that encloses it.
  TComponent* Owner() const { return FOwner; }
  TComponent* Parent() const { return FParent; }
  // The line of the text the next value comes from.
  Integer Line() const;

  // EReadError "<message> on line <line of the next item>".
  [[noreturn]] void Error(const String& message) const;

private:
  struct TFixup {
    TObject* Instance;
    const TPropInfo* Prop;
    String Name;
    Integer Line;
  };

  const TFormItem& Peek() const;
  const TFormItem& Take();
  [[noreturn]] void ValueError(const TFormItem& item) const;
  void ReadComponentBody(TComponent* Component);
  void ReadPropValue(TObject* Instance, const TPropInfo* Prop, Integer line);
  void ReadDefinedProperty(TPersistent* Instance, const String& name, Integer line);
  void ResolveFixups();
  TComponent* FindReference(const String& name) const;
  void CallLoaded();

  std::vector<TFormItem> FItems;
  std::size_t FPos = 0;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  String FPropName;  // the defined property being looked for; cleared when found
  std::vector<TFixup> FFixups;
  std::vector<TComponent*> FLoaded;
};

class TWriter : public TFiler {
public:
  TWriter() = default;

  // Writes Root, its properties and its children (GetChildren) as text to the stream (UTF-8)
  // or returns it.
  void WriteRootComponent(TComponent* Root, TStream& Stream);
  String WriteRootComponent(TComponent* Root);
  void WriteComponent(TComponent* Component);
  // The stored published properties of Instance (values equal to their default, float 0,
  // empty strings, nil references and unnamed handlers left out), then its defined properties.
  void WriteProperties(TPersistent* Instance);
  void WriteProperty(TPersistent* Instance, const TPropInfo* Prop);
  void WriteCollection(TCollection* Value);

  // A structural marker: vaList, vaNull, vaCollection; or a value without data (vaNil, vaTrue, vaFalse).
  void WriteValue(TValueType Value);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }
  void WriteInteger(Int64 Value);
  void WriteFloat(long double Value);
  void WriteSingle(Single Value);
  void WriteCurrency(Currency Value);
  void WriteDate(TDateTime Value);
  void WriteString(const String& Value);
  void WriteChar(Char Value);
  void WriteBoolean(bool Value);
  void WriteIdent(const String& Ident);
  void WriteSet(const TTypeInfo* setType, Int64 Value);
  // Unassigned as nil, Null as Null, else by the variant's type; arrays raise EWriteError.
  void WriteVariant(const Variant& Value);
  void WriteBinary(std::vector<Byte> Bytes);
  // A property name, after the path of the object being written ("Font.").
  void WritePropName(const String& Name);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  const std::vector<TFormItem>& Items() const { return FItems; }

private:
  TFormItem& Add(TFormItemKind kind, TValueType value);
  void WriteReference(const String& PropName, TComponent* Value);

  std::vector<TFormItem> FItems;
  String FPropPath;
};

// Reads a text form into Root (see TReader::ReadRootComponent).
void ReadComponentText(TComponent* Root, std::u16string_view text);
// The text form of Root.
String ComponentToText(TComponent* Root);
