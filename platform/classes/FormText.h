#pragma once
// The text form syntax and its in-memory value sequence.
//
// A form is read from text into a flat sequence of items (object headers, property names and
// typed values, each with the line it came from) that TReader consumes, and TWriter produces
// such a sequence that is printed back as text. The sequence follows the framework's component
// stream: an object is its header, its properties (name, value), vaNull, its child objects,
// vaNull; a list is vaList, values, vaNull; a collection is vaCollection, then per item an
// optional order integer, vaList, properties, vaNull, and a final vaNull.
//
// The text:
//   object Form1: TForm1              (also "inherited" and "inline"; "object TClass" unnamed)
//     Caption = 'It''s'#13#10'done'   strings: quoted runs, #code characters, "+" continues lines
//     Width = 320                     integers, "$1F" hex
//     Scale = 1.5                     floats ("1.5s" single, "125000c" currency, "2.5d" date)
//     Align = alClient                identifiers: enum values, True/False, references, handlers
//     Font.Style = [fsBold, fsItalic] sets
//     Lines.Strings = (               lists
//       'a'
//       'b')
//     Columns = <                     collections
//       item
//         Width = 5
//       end>
//     Data = {                        binary, in hexadecimal
//       0A0B0C}
//     PopupMenu = nil
//     object Button1: TButton
//     end
//   end
// The printer writes this layout exactly (two spaces per level, LF line ends, strings broken
// every 64 characters, 32 bytes of binary per line), so printing what was parsed from printed
// text gives the same bytes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/system/Set.h"
#include "platform/system/Types.h"

enum TValueType {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaBinary, vaSet,
  vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString, vaInt64, vaUTF8String, vaDouble
};

enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = Set<TFilerFlag>;

enum TFormItemKind { fiObject, fiName, fiValue };

struct TFormItem {
  TFormItemKind Kind = fiValue;
  TValueType Value = vaNull;      // fiValue
  Integer Line = 0;               // 1-based line of the text; 0 when made by a writer
  TFilerFlags Flags;              // fiObject
  Integer Position = 0;           // fiObject with ffChildPos
  String ClassName;               // fiObject
  String Text;                    // fiObject: the object's name; fiName: the property path;
                                  // strings and identifiers
  Int64 Int = 0;                  // integers; currency scaled by 10,000
  long double Float = 0;          // vaExtended, vaDouble, vaSingle, vaDate
  std::vector<String> Names;      // vaSet
  std::vector<Byte> Bytes;        // vaBinary
};

// The smallest integer tag that holds value (vaInt8 ... vaInt64).
TValueType IntegerValueType(Int64 value);

// Raises EReadError "<what is wrong> on line <n>" for malformed text.
std::vector<TFormItem> ParseFormText(std::u16string_view text);
String PrintFormText(const std::vector<TFormItem>& items);
