#include "console/platform/crlf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dankeshi {
namespace {

// A raw stream that takes at most the next of its limits per write; 0 is a failure.
struct Raw_stream {
  explicit Raw_stream(std::vector<std::size_t> limits_ = {}) : limits(std::move(limits_)) {}

  std::vector<std::size_t> limits;
  std::size_t next = 0;
  std::string bytes;

  static bool write(void* self, const char* data, std::size_t size, std::size_t& written) {
    Raw_stream& raw = *static_cast<Raw_stream*>(self);
    std::size_t limit = raw.next < raw.limits.size() ? raw.limits[raw.next++] : size;
    if (limit == 0) return false;
    written = limit < size ? limit : size;
    raw.bytes.append(data, written);
    return true;
  }
};

// Writes all of data as write_some would, retrying after a failure, and returns the bytes out.
std::string write_all(Crlf_writer& writer, Raw_stream& raw, const std::string& data) {
  std::size_t done = 0;
  for (int attempts = 0; done < data.size() && attempts < 1000; ++attempts) {
    std::size_t taken = 0;
    writer.write(data.data() + done, data.size() - done, Raw_stream::write, &raw, taken);
    done += taken;
  }
  EXPECT_EQ(done, data.size());
  return raw.bytes;
}

TEST(CrlfWriter, EachLineFeedGoesOutAsCrLf) {
  Crlf_writer writer;
  Raw_stream raw;
  EXPECT_EQ(write_all(writer, raw, "a\n\nb\r\n"), "a\r\n\r\nb\r\r\n");
}

TEST(CrlfWriter, RawWritesCutAnywhereLoseAndRepeatNothing) {
  const std::string data = "\n12\n\n345\n6";
  const std::string expected = "\r\n12\r\n\r\n345\r\n6";
  // Every way of cutting the first two raw writes, failures included.
  for (std::size_t first = 0; first <= expected.size(); ++first) {
    for (std::size_t second = 0; second <= 3; ++second) {
      Crlf_writer writer;
      Raw_stream raw({first, second, 1, 0, 2});
      EXPECT_EQ(write_all(writer, raw, data), expected) << first << " then " << second;
    }
  }
}

TEST(CrlfWriter, ACrOutWithoutItsLineFeedIsNotCountedAsTheLineFeed) {
  Crlf_writer writer;
  Raw_stream raw({3, 0});
  std::size_t taken = 0;
  EXPECT_TRUE(writer.write("ab\ncd", 5, Raw_stream::write, &raw, taken));
  EXPECT_EQ(taken, 2u);  // "ab" and the CR are out, the line feed is not
  EXPECT_EQ(raw.bytes, "ab\r");
  EXPECT_TRUE(writer.write("\ncd", 3, Raw_stream::write, &raw, taken));
  EXPECT_EQ(taken, 3u);
  EXPECT_EQ(raw.bytes, "ab\r\ncd");
}

TEST(CrlfWriter, AFailureBeforeAnyByteTakesNothing) {
  Crlf_writer writer;
  Raw_stream raw({0});
  std::size_t taken = 7;
  EXPECT_FALSE(writer.write("x\n", 2, Raw_stream::write, &raw, taken));
  EXPECT_EQ(taken, 0u);
  EXPECT_EQ(raw.bytes, "");
}

}  // namespace
}  // namespace dankeshi
