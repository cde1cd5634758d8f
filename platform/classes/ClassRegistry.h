#pragma once
// The class registry: the classes a form may name, found by name (without regard to case).
//   RegisterClasses<TButton, TLabel>();
//   TComponent* c = FindClass(u"TButton").CreateComponent(owner);

#include "platform/classes/Properties.h"

// Registering a class again does nothing; another class of the same name raises EFilerError.
void RegisterClass(const TClassInfo& info);
void UnRegisterClass(const TClassInfo& info);
template <class... T>
void RegisterClasses() {
  (RegisterClass(T::StaticClassInfo()), ...);
}
// nullptr when no class of that name is registered.
const TClassInfo* GetClass(std::u16string_view name);
// EClassNotFound "Class %s not found" when no class of that name is registered.
const TClassInfo& FindClass(std::u16string_view name);
