/*
 * Stores a set of enumeration members as bits of one 64-bit word: member m is bit m, so its value
 * must lie between 0 and 63. Union, difference and intersection map to bitwise OR, AND-NOT and
 * AND, and FromBits and Bits convert to and from the raw word.
 */
#pragma once
// TSet<E>: a set of members of an unscoped enumeration with at most 64 members.
#include <cstdint>
#include <initializer_list>

namespace pagepress {

template <typename E>
class TSet {
public:
  constexpr TSet() = default;
  // Duplicates in the list set the same bit once, so {a, a} equals {a}.
  constexpr TSet(std::initializer_list<E> members) {
    for (E m : members) FBits |= Bit(m);
  }

  constexpr bool Contains(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr TSet& Include(E m) {
    FBits |= Bit(m);
    return *this;
  }
  constexpr TSet& Exclude(E m) {
    // Excluding a member that is absent leaves the set unchanged.
    FBits &= ~Bit(m);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint64_t Bits() const { return FBits; }
  static constexpr TSet FromBits(uint64_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  constexpr TSet operator+(const TSet& o) const { return FromBits(FBits | o.FBits); }
  // For example bits 0b0110 minus 0b0011 gives 0b0100.
  constexpr TSet operator-(const TSet& o) const { return FromBits(FBits & ~o.FBits); }
  constexpr TSet operator*(const TSet& o) const { return FromBits(FBits & o.FBits); }
  constexpr TSet& operator+=(const TSet& o) {
    FBits |= o.FBits;
    return *this;
  }
  constexpr TSet& operator-=(const TSet& o) {
    FBits &= ~o.FBits;
    return *this;
  }
  constexpr bool operator==(const TSet& o) const { return FBits == o.FBits; }
  constexpr bool operator!=(const TSet& o) const { return FBits != o.FBits; }

private:
  static constexpr uint64_t Bit(E m) { return uint64_t{1} << static_cast<unsigned>(m); }
  uint64_t FBits = 0;
};

}  // namespace pagepress
