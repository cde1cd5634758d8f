/*
 * Keeps a mutex-guarded list of class descriptions and searches it linearly by name. It stores
 * only pointers, so a registered TClassInfo must outlive its entry.
 */
#include "platform/classes/ClassRegistry.h"

#include <mutex>
#include <vector>

namespace {

struct TRegistry {
  std::mutex Lock;
  std::vector<const TClassInfo*> Classes;
};

TRegistry& Registry() {
  // Created on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static TRegistry registry;
  return registry;
}

}  // namespace

void RegisterClass(const TClassInfo& info) {
  TRegistry& r = Registry();
  std::lock_guard lock(r.Lock);
  for (const TClassInfo* c : r.Classes)
    if (SameIdent(c->Name(), info.Name())) {
      // The address identifies the class; a different one under this name is a clash.
      if (c == &info) return;
      throw EFilerError(u"A class named %s already exists", {info.Name()});
    }
  r.Classes.push_back(&info);
}

void UnRegisterClass(const TClassInfo& info) {
  TRegistry& r = Registry();
  std::lock_guard lock(r.Lock);
  std::erase(r.Classes, &info);
}

const TClassInfo* GetClass(std::u16string_view name) {
  TRegistry& r = Registry();
  std::lock_guard lock(r.Lock);
  for (const TClassInfo* c : r.Classes)
    if (SameIdent(c->Name(), name)) return c;
  return nullptr;
}

const TClassInfo& FindClass(std::u16string_view name) {
  const TClassInfo* c = GetClass(name);
  if (c == nullptr) throw EClassNotFound(u"Class %s not found", {String(name)});
  return *c;
}
