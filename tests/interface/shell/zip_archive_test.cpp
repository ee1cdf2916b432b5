/*
 * Writes small zip archives, then opens, lists and reads them back and compares names, lengths,
 * CRCs and bytes with what went in. The reader keeps one open archive in global state:
 * RomArchiveOpen comes first, listing and reading by index work on that archive, and
 * nRomArchivePos tells which entry it stands at. Reads return 0 for success, 1 when the entry
 * cannot be reached and 2 for a CRC mismatch. The parameterized tests run once for each way of
 * making the archive, while the plain tests below them build special or broken ones.
 */
#include "interface/shell/zip_archive.h"

#include <gtest/gtest.h>

#include "interface/shell/shell_fixture.h"

namespace {

using zvshell::Bytes;
using zvshell::Crc;
using zvshell::ZipFile;

class ZipArchive : public ::testing::TestWithParam<bool> {
 protected:
  zvshell::HomeScope home;
  void TearDown() override { RomArchiveClose(); }
  // Makes roms/test.zip with minizip's writer or the zip command.
  void Make(const std::vector<ZipFile>& files, bool stored = false) {
    if (GetParam()) {
      zvshell::ZipCommand(home.Path("roms/test.zip"), files, stored);
    } else {
      std::vector<ZipFile> copy = files;
      // A file that asks to be stored stays stored even when the archive as a whole does not; the
      // zip command takes only the flag for the whole archive.
      for (ZipFile& f : copy) f.stored = f.stored || stored;
      zvshell::WriteZip(home.Path("roms/test.zip"), copy);
    }
  }
};

TEST_P(ZipArchive, ListsEntriesInDirectoryOrderWithFoldersAndEitherSeparator) {
  // The names are not in alphabetical order, so a listing that sorted them would fail, and the
  // empty c.bin covers an entry of length 0.
  const std::vector<ZipFile> files = {{"b.bin", Bytes(300, 1)}, {"sub/a.bin", Bytes(5000, 2)}, {"c.bin", {}}};
  Make(files);
  // Opening over an open archive closes it (the leak checker sees a lost one).
  ASSERT_EQ(RomArchiveOpen("roms/test.zip"), 0);
  ASSERT_EQ(RomArchiveOpen("roms\\test.zip"), 0);
  std::vector<RomArchiveEntry> list;
  int count = -1;
  ASSERT_EQ(RomArchiveList(&list, &count), 0);
  ASSERT_EQ(count, 3);
  ASSERT_EQ(list.size(), 3u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(list[i].szName, files[i].name);
    EXPECT_EQ(list[i].nLen, files[i].data.size());
    EXPECT_EQ(list[i].nCrc, Crc(files[i].data));
  }
  // Listing walks through every entry and must then stand at the first one again.
  EXPECT_EQ(nRomArchivePos, 0);
  EXPECT_EQ(RomArchiveList(nullptr, &count), 1);
}

TEST_P(ZipArchive, ReadsByIndexRewindingForAnEarlierEntry) {
  std::vector<ZipFile> files;
  // Lengths run from 1000 to 1070, so a read of the wrong entry is caught by its length as well as
  // its bytes.
  for (int i = 0; i < 8; ++i) files.push_back({zvshell::Numbered("f", i), Bytes(1000 + i * 10, static_cast<uint8_t>(i))});
  Make(files);
  ASSERT_EQ(RomArchiveOpen("roms/test.zip"), 0);
  // Forward to 5, back to 2, forward to 7, then 7 again: the repeated read must start from the
  // beginning of the entry, not go on from its end.
  for (const int n : {5, 2, 7, 7}) {
    std::vector<uint8_t> buf(2000, 0);
    int written = -1;
    ASSERT_EQ(RomArchiveRead(buf.data(), static_cast<int>(buf.size()), &written, n), 0) << n;
    EXPECT_EQ(nRomArchivePos, n);
    ASSERT_EQ(written, static_cast<int>(files[static_cast<std::size_t>(n)].data.size()));
    buf.resize(static_cast<std::size_t>(written));
    EXPECT_EQ(buf, files[static_cast<std::size_t>(n)].data) << n;
  }
  int written = -1;
  uint8_t one = 0;
  EXPECT_EQ(RomArchiveRead(&one, 1, &written, 8), 1);
}

TEST_P(ZipArchive, PartialReadIsNoCrcErrorAndDamagedDataIs) {
  const auto big = Bytes(0x20000, 3);
  // Stored, not compressed, so that small.bin's bytes can be found in the file and one changed
  // byte damages only the data.
  Make({{"big.bin", big}, {"small.bin", Bytes(100, 4)}}, true);
  // Damage one byte of small.bin's stored data.
  std::string zip = zvshell::ReadFile(home.Path("roms/test.zip"));
  const auto small = Bytes(100, 4);
  const std::size_t at = zip.find(std::string(small.begin(), small.begin() + 16));
  ASSERT_NE(at, std::string::npos);
  // 50 bytes into the 100 of small.bin, clear of the 16 that were searched for.
  zip[at + 50] = static_cast<char>(zip[at + 50] ^ 0x40);
  zvshell::WriteFile(home.Path("roms/test.zip"), zip);

  ASSERT_EQ(RomArchiveOpen("roms/test.zip"), 0);
  std::vector<uint8_t> buf(0x10000);
  int written = 0;
  EXPECT_EQ(RomArchiveRead(buf.data(), 0x10000, &written, 0), 0);
  EXPECT_EQ(written, 0x10000);
  EXPECT_TRUE(std::equal(buf.begin(), buf.end(), big.begin()));
  // Asking for more than the entry holds reads it whole, so the CRC is checked.
  std::vector<uint8_t> more(400);
  EXPECT_EQ(RomArchiveRead(more.data(), 400, &written, 1), 2);
  EXPECT_EQ(written, 100);
  // Bytes 0 to 49 stop just before the damaged one and short of the entry's end, so no CRC is
  // compared and the read succeeds.
  EXPECT_EQ(RomArchiveRead(more.data(), 50, &written, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Makers, ZipArchive, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ZipCommand" : "Minizip"; });

TEST(ZipArchiveFailures, RecordedCrcMismatchEmptyArchiveAndNonArchives) {
  zvshell::HomeScope home;
  const auto data = Bytes(64, 9);
  zvshell::WriteZip(home.Path("bad.zip"), {{"x.bin", data, true, true}});
  ASSERT_EQ(RomArchiveOpen("bad.zip"), 0);
  std::vector<uint8_t> buf(64);
  int written = 0;
  // The data itself is whole and still reaches the buffer; only the recorded CRC disagrees, so 2
  // does not mean that nothing was read.
  EXPECT_EQ(RomArchiveRead(buf.data(), 64, &written, 0), 2);
  EXPECT_EQ(buf, data);
  RomArchiveClose();

  // The reader refuses a bare empty archive outright; behind a leading stub
  // it opens one, and the listing then fails and closes it.
  zvshell::WriteZip(home.Path("empty.zip"), {});
  EXPECT_EQ(RomArchiveOpen("empty.zip"), 1);
  EXPECT_FALSE(RomArchiveIsOpen());
  zvshell::WriteFile(home.Path("stub.zip"), "stub" + zvshell::ReadFile(home.Path("empty.zip")));
  ASSERT_EQ(RomArchiveOpen("stub.zip"), 0);
  std::vector<RomArchiveEntry> list;
  EXPECT_EQ(RomArchiveList(&list, nullptr), 1);
  EXPECT_FALSE(RomArchiveIsOpen());
  EXPECT_EQ(RomArchiveRead(buf.data(), 1, &written, 0), 1);

  zvshell::WriteFile(home.Path("text.zip"), "this is not an archive");
  EXPECT_EQ(RomArchiveOpen("text.zip"), 1);
  EXPECT_FALSE(RomArchiveIsOpen());
  EXPECT_EQ(RomArchiveOpen("missing.zip"), 1);
  EXPECT_EQ(RomArchiveOpen(home.Dir().c_str()), 1);
}

TEST(ZipArchiveFailures, EntriesWithoutAUsableNameKeepTheirPlaceButNoName) {
  zvshell::HomeScope home;
  // The literal is split because "\x01b" would be taken as the single character 0x1B.
  zvshell::WriteZip(home.Path("odd.zip"), {{"", Bytes(8, 1)}, {std::string("a\x01") + "b", Bytes(8, 2)},
                                           {"good.bin", Bytes(8, 3)}});
  ASSERT_EQ(RomArchiveOpen("odd.zip"), 0);
  std::vector<RomArchiveEntry> list;
  ASSERT_EQ(RomArchiveList(&list, nullptr), 0);
  ASSERT_EQ(list.size(), 3u);
  // Unusable entries stay as blanks, so a position in the list is still the index to read by:
  // good.bin is 2 in both.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(list[static_cast<std::size_t>(i)].szName.empty());
    EXPECT_EQ(list[static_cast<std::size_t>(i)].nCrc, 0u);
  }
  EXPECT_EQ(list[2].szName, "good.bin");
  std::vector<uint8_t> buf(8);
  int written = 0;
  EXPECT_EQ(RomArchiveRead(buf.data(), 8, &written, 2), 0);
  EXPECT_EQ(buf, Bytes(8, 3));
}

}  // namespace
