/*
 * Packs enum values into one 64-bit word, with value v held in bit v, so union, difference and
 * intersection are single bitwise operations. Include and Exclude change the set in place and
 * return it for chaining, while the operators build a new set through FromBits.
 */
#pragma once
// Set of a plain enum's values, as the framework's "set of": values 0..63, stored as bits.

#include <cstdint>
#include <initializer_list>

template <class E>
class Set {
public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }
  static constexpr Set FromBits(std::uint64_t bits) {
    Set s;
    s.FBits = bits;
    return s;
  }

  constexpr bool Contains(E v) const { return (FBits >> Bit(v)) & 1u; }
  constexpr Set& Include(E v) { FBits |= std::uint64_t{1} << Bit(v); return *this; }
  constexpr Set& Exclude(E v) { FBits &= ~(std::uint64_t{1} << Bit(v)); return *this; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint64_t Bits() const { return FBits; }

  friend constexpr Set operator+(Set a, Set b) { return FromBits(a.FBits | b.FBits); }
  friend constexpr Set operator-(Set a, Set b) { return FromBits(a.FBits & ~b.FBits); }
  friend constexpr Set operator*(Set a, Set b) { return FromBits(a.FBits & b.FBits); }
  friend constexpr bool operator==(Set a, Set b) = default;

private:
  // The result is a shift count, so values above 63 would be undefined.
  static constexpr unsigned Bit(E v) { return static_cast<unsigned>(v); }
  std::uint64_t FBits = 0;
};
