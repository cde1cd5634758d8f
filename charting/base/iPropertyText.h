#pragma once
// The property text format and the routines that walk published properties by dotted path.
//
// A property file is a list of lines "path = value", one per published property of an object
// and of the objects its properties hold ("Font.Color = 255"), optionally under a prefix
// ("Channel0.Font.Color = 255"). Values by kind: integers, enumerations (Booleans as 0 and 1),
// sets (bit masks), colours and one-byte characters as signed decimal integers; floating-point
// numbers in the general format with the user's decimal separator (FormatSettings); strings with
// each CR written as "#13" and each LF as "#10" (so a literal "#13" reads back as a line break);
// variants holding a value (a free Tag) as their text, read back as an integer when the text is
// one as integers are written and as text otherwise; other kinds are not written. Readers accept
// "." and "," as decimal separator. Paths and values are kept whole, whatever their length; files
// are read and written in the ANSI code page.
//
// The same walk serves themes and OPC bindings (SetPropertyValue) and the OPC items' type
// queries (FindPropertyKind).

#include <functional>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/system/StringList.h"

// Prefix (trimmed) empty: Name; else Prefix + "." + Name.
String JoinPropertyPath(const String& Prefix, const String& Name);

// A property met by the walk, with its path below the object the walk started at.
using TPropertyVisit = std::function<bool(TObject* Instance, const TPropInfo* Prop, const String& Path)>;
// Walks the published properties of Instance that have a write accessor, in property-index
// order. A property holding a persistent object is descended into with its path as the prefix;
// every other property is handed to Visit. Skip (may be empty) leaves a property out, with
// everything below it. Visit returns false to end the walk; so does the result.
bool WalkWritableProperties(TObject* Instance, const String& Prefix, const TPropertyVisit& Skip,
                            const TPropertyVisit& Visit);

// Appends "path = value" lines for Instance's stored, writable properties. Differential leaves
// out ordinal values equal to their declared default; Exclusions (may be nullptr) names whole
// paths, compared without regard to case, that are left out with everything below them.
void WritePropertiesToList(TObject* Instance, const String& Prefix, TStrings* Lines, bool Differential,
                           TStrings* Exclusions = nullptr);
// Applies and removes the lines at the top of Lines that belong to Prefix ("Prefix.path = v";
// with an empty Prefix every line); stops at the first line of another prefix. Lines naming no
// property are removed and ignored. Conversion failures raise; lines applied before stay.
void ReadPropertiesFromList(TObject* Instance, const String& Prefix, TStrings* Lines);
// The same walk from line Index on, leaving Lines as they are: Index ends at the first line of
// another prefix (or at a failing line), so a long file is read in one pass.
void ReadPropertiesFromLines(TObject* Instance, const String& Prefix, TStrings* Lines, Integer& Index);
// Sets one property by path from its value text. A path through a property that holds no
// object raises; a path naming no property is ignored.
void SetPropertyFromText(TObject* Instance, const String& Path, const String& Value, Char DecimalSeparator);

// A number in the general format whose decimal separator is "." or "," (or DecimalSeparator);
// a text that is no number raises EConvertError.
double ReadFloatText(const String& Text, Char DecimalSeparator);
// At the first Separator: Name before it, Value after it, both trimmed; both empty when there is
// no Separator.
void SplitNameValue(const String& Line, const String& Separator, String& Name, String& Value);
// Finds the first line whose name (before "=") equals Key without regard to case, removes it and
// gives its value.
bool ExtractNameValue(const String& Key, String& Value, TStrings* Lines);
// The object held by the published object property Name; nullptr for another kind or none.
TObject* GetObjectPropByName(TObject* Instance, const String& Name);
// Writes Instance's stored published properties into a form stream, as forms store them, then
// its defined properties. A failure ends the list quietly.
void WritePublishedProperties(TWriter* Writer, TPersistent* Instance);

// A collection of persistent objects in a form stream: vaCollection, then per object a list of
// its stored published properties (WritePublishedProperties), then the end marker. The OPC item
// and group lists and the plot's object managers stream their objects this way.
void WritePersistentCollection(TWriter* Writer, const std::vector<TPersistent*>& Objects);
// Reads such a collection: NewObject makes the object each entry is read into, ObjectRead runs
// once its properties are in. A stream whose next value is no collection marker ends the read
// after that value. Malformed streams raise the reader's EReadError.
void ReadPersistentCollection(TReader* Reader, const std::function<TPersistent*()>& NewObject,
                              const std::function<void(TPersistent*)>& ObjectRead);

// Sets every writable property whose full path (Prefix joined with its own path) equals Name,
// without regard to case, from Value as text: integers and sets as decimal numbers;
// enumerations as ordinals ("True" and "False" read as 1 and 0, and for a two-valued
// enumeration any text but "0" as 1); floating-point numbers in the user's locale; strings as
// they are. Themes and OPC items set properties this way. A value that does not convert raises
// EConvertError; a name matching nothing does nothing.
void SetPropertyValue(TObject* Instance, const String& Prefix, const Variant& Value, const String& Name);
// The type kind of the writable property at the path Name (Prefix as above); tkUnknown when none.
TTypeKind FindPropertyKind(TObject* Instance, const String& Prefix, const String& Name);
