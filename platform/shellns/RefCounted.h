#pragma once
// The reference count shared by the namespace's objects: they die on their last _Release, and a
// process-wide count of live objects lets tests prove every holder released its reference.

#include <atomic>

#include "platform/shellns/ShlObj.h"

namespace shellns {

class TRefCounted {
public:
  TRefCounted();
  TRefCounted(const TRefCounted&) = delete;
  TRefCounted& operator=(const TRefCounted&) = delete;

protected:
  virtual ~TRefCounted();
  Integer AddReference() { return ++FCount; }
  Integer ReleaseReference() {
    Integer left = --FCount;
    if (left == 0) delete this;
    return left;
  }

private:
  std::atomic<Integer> FCount{1};  // the creator's reference
};

}  // namespace shellns

// The three IUnknown slots of a class deriving from TRefCounted and from the interfaces it lists.
#define SHELLNS_REFCOUNTED_UNKNOWN()                   \
  Integer _AddRef() override { return AddReference(); } \
  Integer _Release() override { return ReleaseReference(); }
