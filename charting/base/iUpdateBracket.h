#pragma once
// Holds a component's repaints back for its lifetime (BeginUpdate .. EndUpdate on every way out),
// so what an operation changes and puts back never reaches the screen.

#include "charting/base/iComponent.h"

class TiUpdateBracket {
public:
  explicit TiUpdateBracket(TiComponent* Component) : FComponent(Component) { FComponent->BeginUpdate(); }
  ~TiUpdateBracket() { FComponent->EndUpdate(); }
  TiUpdateBracket(const TiUpdateBracket&) = delete;
  TiUpdateBracket& operator=(const TiUpdateBracket&) = delete;

private:
  TiComponent* FComponent;
};
