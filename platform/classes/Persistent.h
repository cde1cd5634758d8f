#pragma once
// TPersistent: an object that can copy itself from another (Assign), has published properties
// (a class table, see Properties.h) and can be written to and read from form streams.
//
// A class with published properties puts PUBLISHED_CLASS(TMyClass) first in its body and
// defines TMyClass::StaticClassInfo() in its .cpp with a TClassBuilder. A class without the
// macro shares its nearest ancestor's table (and reports its C++ name as ClassName).

#include <typeinfo>

#include "platform/system/Types.h"

class TFiler;
class TClassInfo;

const String& ClassInfoName(const TClassInfo& info);

// Opens a public section that declares the class's property table and its ClassName. A
// descendant without its own table keeps its C++ name rather than borrowing this one.
#define PUBLISHED_CLASS(T)                                                                \
public:                                                                                   \
  static const TClassInfo& StaticClassInfo();                                             \
  const TClassInfo* ClassInfo() const override { return &T::StaticClassInfo(); }          \
  String ClassName() const override {                                                    \
    return typeid(*this) == typeid(T) ? ClassInfoName(T::StaticClassInfo()) : TObject::ClassName(); \
  }

class TPersistent : public TObject {
public:
  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo* ClassInfo() const { return &StaticClassInfo(); }

  // Copies source into this object. A class that does not know source asks source to
  // AssignTo this; when neither knows the other, EConvertError "Cannot assign a %s to a %s".
  virtual void Assign(TPersistent* source);
  // The dotted path that names this object from its owner down ("Form1.Button1", "Chart.Series[0]").
  virtual String GetNamePath();

protected:
  virtual void AssignTo(TPersistent* dest);
  // Declares extra, unpublished values that a form stream carries for this object.
  virtual void DefineProperties(TFiler* filer);
  virtual TPersistent* GetOwner();

  friend class TReader;
  friend class TWriter;
};
