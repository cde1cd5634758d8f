#pragma once
// TPersistent: an object that can copy itself from another (Assign) and be written to and
// read from form streams.

#include "platform/system/Types.h"

class TFiler;

class TPersistent : public TObject {
public:
  // Copies source into this object. A class that does not know source asks source to
  // AssignTo this; when neither knows the other, EConvertError "Cannot assign a %s to a %s".
  virtual void Assign(TPersistent* source);
  virtual String GetNamePath();

protected:
  virtual void AssignTo(TPersistent* dest);
  // Declares extra, unpublished values that a form stream carries for this object.
  virtual void DefineProperties(TFiler* filer);
  virtual TPersistent* GetOwner();

  friend class TReader;
  friend class TWriter;
};
