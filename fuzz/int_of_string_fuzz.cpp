// Fuzzes int_of_string against a second reading of the same syntax, written here on its own and
// kept plain: strip the sign, match the prefix from a table, collect the digits, compare the
// magnitude with the bound, then keep the low 31 bits. Both must give the same value or both
// refuse. Round trips on top: the decimal form of every accepted value, and the decimal,
// hexadecimal, octal and binary forms of any Int31 the input names, read back as that value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace {

using dankeshi::Int31;

std::optional<Int31> plain_reading(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  struct Prefix {
    std::string_view text;
    unsigned base;
  };
  constexpr Prefix prefixes[] = {{"0x", 16}, {"0X", 16}, {"0o", 8},
                                 {"0O", 8},  {"0b", 2},  {"0B", 2}};
  unsigned base = 10;
  for (const Prefix& prefix : prefixes) {
    if (text.substr(0, 2) == prefix.text) {
      base = prefix.base;
      text.remove_prefix(2);
      break;
    }
  }
  constexpr std::string_view lower = "0123456789abcdef";
  constexpr std::string_view upper = "0123456789ABCDEF";
  const auto digit = [&](char c) -> std::optional<unsigned> {
    for (unsigned d = 0; d < base; ++d) {
      if (c == lower[d] || c == upper[d]) return d;
    }
    return std::nullopt;
  };
  if (text.empty() || !digit(text.front())) return std::nullopt;
  // Saturates far above every bound, so that a long text cannot wrap it back into range.
  constexpr std::uint64_t saturated = std::uint64_t{1} << 40;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c == '_') continue;
    const std::optional<unsigned> d = digit(c);
    if (!d) return std::nullopt;
    magnitude = magnitude >= saturated ? saturated : magnitude * base + *d;
  }
  const std::uint64_t bound = base == 10 ? 1073741824u : 2147483647u;
  if (magnitude > bound) return std::nullopt;
  // Two's complement keeps the low bits of sign * magnitude; bit 30 is the sign of an Int31.
  const std::uint32_t bits =
      static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude) & 0x7fffffffu;
  return static_cast<Int31>(bits >= 0x40000000u ? static_cast<std::int64_t>(bits) - 0x80000000
                                                : static_cast<std::int64_t>(bits));
}

std::optional<Int31> product_reading(std::string_view text) {
  try {
    return dankeshi::int_of_string(text);
  } catch (const dankeshi::Failure& failure) {
    if (failure.text() != "int_of_string") std::abort();  // the only failure it may give
    return std::nullopt;
  }
}

void expect_reads_back(const std::string& text, Int31 value) {
  if (product_reading(text) != value) std::abort();
}

// Digits of magnitude in base, most significant first.
std::string digits_of(std::uint64_t magnitude, unsigned base) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Int31> expected = plain_reading(text);
  const std::optional<Int31> got = product_reading(text);
  if (expected != got) std::abort();
  if (got) {
    if (*got < dankeshi::int31_min || *got > dankeshi::int31_max) std::abort();
    expect_reads_back(std::to_string(*got), *got);
  }

  // The first four bytes name an Int31: every form of it reads back as it.
  if (size >= 4) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, data, 4);
    const std::int64_t low = raw & 0x7fffffffu;
    const Int31 value = static_cast<Int31>(low >= 0x40000000 ? low - 0x80000000 : low);
    expect_reads_back(std::to_string(value), value);
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::int64_t>(value) : value;
    const char* sign = value < 0 ? "-" : "";
    expect_reads_back(sign + ("0x" + digits_of(magnitude, 16)), value);
    expect_reads_back(sign + ("0o" + digits_of(magnitude, 8)), value);
    expect_reads_back(sign + ("0B" + digits_of(magnitude, 2)), value);
    expect_reads_back(sign + ("00" + digits_of(magnitude, 10) + "_"), value);
    // The 31-bit pattern of a negative value, written without a sign, wraps back to it.
    if (value < 0) expect_reads_back("0x" + digits_of(low, 16), value);
  }
  return 0;
}
