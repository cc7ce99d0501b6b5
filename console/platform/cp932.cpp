#include "console/platform/cp932.h"

namespace dankeshi {

std::size_t cp932_whole_length(const char* data, std::size_t size) {
  // A trail byte may look like a lead byte, so the characters are counted from the start.
  std::size_t i = 0;
  while (i + 1 < size) i += cp932_char_length(data + i, size - i);
  if (i + 1 == size && is_cp932_lead(static_cast<unsigned char>(data[i]))) return i;
  return size;
}

}  // namespace dankeshi
