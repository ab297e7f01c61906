/*
 * Checks BinaryFile by writing records to a scratch file and reading the raw bytes back. A record
 * is expected as its payload between two equal 4-byte lengths, least significant byte first. The
 * tests cover the exact bytes, a long run of records around the buffer's limits, and a failing
 * open.
 */
#include "common/binary_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_helpers.h"

namespace ws {
namespace {

// Unsigned bytes keep 0xfe at 254; a signed char would spread its sign bit through the shifts that
// rebuild a length.
std::vector<unsigned char> bytes_of(const std::string& path) {
  std::string s = slurp(path);
  return std::vector<unsigned char>(s.begin(), s.end());
}

class BinaryFileTest : public ::testing::Test {
 protected:
  // Has to stay ahead of path_, whose initialiser reads dir_.path, because members are initialised
  // in declaration order.
  ScratchDir dir_{"binary"};
  std::string path_ = (dir_.path / "outputb.rch").string();
};

TEST_F(BinaryFileTest, FramesEachRecordByItsLength) {
  const float cols[4] = {1.0f, -2.0f, 0.5f, 3.0f};
  const int ids[2] = {7, 8};
  {
    // There is no close() in this block, so the destructor must leave the file complete before it
    // is read back.
    BinaryFile b;
    b.open(path_);
    // Reach number, a negative integer, a real, a text, every other
    // value of a run, and a run of integers.
    b.record(1, -2, 1.0f, FixedString<4>("ab"), items(cols, 2, 2), items(ids, 2));
    b.record();
    // A run of zero items adds nothing, so the length is 4; the distinct bytes of the integer
    // reveal the byte order.
    b.record(0x01020304, items(cols, 0));
  }
  const std::vector<unsigned char> want = {
      // 4 + 4 + 4 + 4 + 8 + 8 = 32 bytes
      0x20, 0x00, 0x00, 0x00,                    //
      0x01, 0x00, 0x00, 0x00,                    // 1
      0xfe, 0xff, 0xff, 0xff,                    // -2
      0x00, 0x00, 0x80, 0x3f,                    // 1.0
      'a',  'b',  ' ',  ' ',                     // "ab  "
      0x00, 0x00, 0x80, 0x3f,                    // cols[0] = 1.0
      0x00, 0x00, 0x00, 0x3f,                    // cols[2] = 0.5
      0x07, 0x00, 0x00, 0x00,                    // 7
      0x08, 0x00, 0x00, 0x00,                    // 8
      0x20, 0x00, 0x00, 0x00,                    //
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // an empty record
      0x04, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0x04, 0x00, 0x00, 0x00,
  };
  EXPECT_EQ(bytes_of(path_), want);
}

TEST_F(BinaryFileTest, BuffersManyRecordsAndLongOnes) {
  std::vector<float> big(400000);  // one record longer than the buffer
  for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<float>(k);
  const int n_small = 100000;
  {
    BinaryFile b;
    b.open(path_);
    // Each record takes 8 bytes of payload and 8 of framing, 1,600,000 bytes in all.
    for (int k = 0; k < n_small; ++k) b.record(k, static_cast<float>(k));
    b.record(items(static_cast<const float*>(big.data()), static_cast<long>(big.size())));
    b.record(-1);
    b.close();
    EXPECT_FALSE(b.is_open());
    EXPECT_THROW(b.record(1), std::logic_error);
  }
  std::vector<unsigned char> got = bytes_of(path_);
  // Walk the framing: every record's two lengths agree and the records
  // come back in order.
  auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // Starts at the highest byte: 04 03 02 01 in the file becomes 0x01020304.
    for (int i = 3; i >= 0; --i) v = (v << 8) | got[at + static_cast<std::size_t>(i)];
    return v;
  };
  std::size_t at = 0;
  int count = 0;
  while (at < got.size()) {
    // These bounds are assertions that end the test, because a wrong length would send the reads
    // below past the end of got.
    ASSERT_LE(at + 4, got.size());
    std::uint32_t n = le32(at);
    ASSERT_LE(at + 8 + n, got.size());
    ASSERT_EQ(le32(at + 4 + n), n) << "record " << count;
    if (count < n_small) {
      ASSERT_EQ(n, 8u);
      ASSERT_EQ(static_cast<int>(le32(at + 4)), count);
    } else if (count == n_small) {
      ASSERT_EQ(n, 4u * big.size());
      float last;
      // Copies the payload's last 4 bytes, as a float cannot be read directly from an arbitrary
      // byte offset.
      std::memcpy(&last, &got[at + 4 + n - 4], 4);
      EXPECT_EQ(last, big.back());
    }
    at += 8 + n;
    ++count;
  }
  // The two extra records are the long one and the closing -1, which shows that framing resumes
  // after a long record.
  EXPECT_EQ(count, n_small + 2);
}

TEST_F(BinaryFileTest, NamesAFileThatCannotBeCreated) {
  BinaryFile b;
  // The test never creates the directory "missing", so open has to fail and name the whole path in
  // its message.
  std::string bad = (dir_.path / "missing" / "outputb.hru").string();
  try {
    b.open(bad);
    FAIL();
  } catch (const OutputError& e) {
    EXPECT_NE(std::string(e.what()).find(bad), std::string::npos);
  }
}

}  // namespace
}  // namespace ws
