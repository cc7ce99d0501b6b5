#include "console/platform/crlf_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dankeshi {
namespace {

// A raw stream that takes at most the next of its limits per write; 0 is a failure with
// fault_error.
constexpr unsigned long fault_error = 29;

struct Raw_stream final : Raw_sink {
  explicit Raw_stream(std::vector<std::size_t> limits_ = {}) : limits(std::move(limits_)) {}

  std::vector<std::size_t> limits;
  std::size_t next = 0;
  std::string bytes;

  Raw_result write(const char* data, std::size_t size) override {
    std::size_t limit = next < limits.size() ? limits[next++] : size;
    if (limit == 0) return Raw_result::failed(fault_error);
    const std::size_t written = limit < size ? limit : size;
    bytes.append(data, written);
    return Raw_result::moved(written);
  }
};

// Writes all of data as write_some would, retrying after a failure, and returns the bytes out.
std::string write_all(Crlf_writer& writer, Raw_stream& raw, const std::string& data) {
  std::size_t done = 0;
  for (int attempts = 0; done < data.size() && attempts < 1000; ++attempts) {
    const Raw_result result = writer.write(data.data() + done, data.size() - done, raw);
    if (!result.is_failure()) done += result.count();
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
  Raw_result result = writer.write("ab\ncd", 5, raw);
  EXPECT_FALSE(result.is_failure());
  EXPECT_EQ(result.count(), 2u);  // "ab" and the CR are out, the line feed is not
  EXPECT_EQ(raw.bytes, "ab\r");
  result = writer.write("\ncd", 3, raw);
  EXPECT_FALSE(result.is_failure());
  EXPECT_EQ(result.count(), 3u);
  EXPECT_EQ(raw.bytes, "ab\r\ncd");
}

TEST(CrlfWriter, AFailureBeforeAnyByteTakesNothing) {
  Crlf_writer writer;
  Raw_stream raw({0});
  const Raw_result result = writer.write("x\n", 2, raw);
  EXPECT_TRUE(result.is_failure());
  EXPECT_EQ(result.error(), fault_error);
  EXPECT_EQ(raw.bytes, "");
}

}  // namespace
}  // namespace dankeshi
