// Archives written by the packing tool's writer and read back by the game's reader: every version,
// plain and compressed files, names that need care, the lookup inside an archive, the keys, and
// damaged archives that must fail to open (or to read) without harm.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "masr/archive_writer.h"
#include "platform/archive_block.h"
#include "platform/archive_format.h"
#include "platform/archive_reader.h"
#include "support/archive_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

PackNode FileNode(const std::string& name, const std::string& content) {
  PackNode node;
  node.name = name;
  node.content.assign(content.begin(), content.end());
  return node;
}

PackNode FolderNode(const std::string& name, std::vector<PackNode> children) {
  PackNode node;
  node.name = name;
  node.directory = true;
  node.children = std::move(children);
  return node;
}

// The fixed seed gives the same bytes on each call. Tests rely on this, because they call
// SampleFiles again to get the expected content after the archive was built from an earlier call.
std::string Noise(size_t size) {
  std::mt19937 random(11);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

// Makes 200 lines of 9 bytes, 1800 in all, that cycle through five variants, so compression is
// certain to pay off.
std::string Repetitive() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "repeat " + std::to_string(i % 5) + "\n";
  return text;
}

const std::string kSo = "\x83\x5c";            // a character whose second byte is "\"
const std::string kWideB = "\x82\x61";         // a character whose second byte is "a"
const std::string kSoHyo = "\x83\x5c\x95\x5c";  // two characters, four bytes

// Path (with "/") to content, for every file of the sample tree.
std::map<std::string, std::string> SampleFiles() {
  // The names cover the padding rule as well as the two-byte characters: "four", "eightchr" and
  // "twelve.chars" are 4, 8 and 12 bytes long, multiples of four that need an extra unit of zeros.
  // The file "eightchr" is also the one with no content.
  return {{"notes.txt", Repetitive()},
          {"noise.bin", Noise(3000)},
          {"four", "4444"},
          {"eightchr", ""},
          {kSo, "so"},
          {kWideB + ".txt", "wide b"},
          {"dir/" + kSoHyo, "so hyo"},
          {"dir/sub/deep.txt", Repetitive() + "deep"},
          {"dir/sub/twelve.chars", "twelve"}};
}

// SampleFiles can only describe files, so the folder without children is added by hand.
PackNode SampleTree() {
  const auto files = SampleFiles();
  PackNode root = TreeOfFiles({files.begin(), files.end()});
  root.children.push_back(FolderNode("empty", {}));
  return root;
}

// A failed build is reported with the writer's message but does not stop the test; the caller then
// gets whatever bytes the writer left.
Bytes Build(const PackNode& root, PackOptions options) {
  Bytes archive;
  std::string error;
  EXPECT_TRUE(BuildArchive(root, options, archive, error)) << error;
  return archive;
}

PackOptions Options(uint16_t version, bool encrypt, bool compress) {
  PackOptions options;
  options.key = "Pebble";
  options.version = version;
  options.encrypt = encrypt;
  options.compress = compress;
  return options;
}

// The content at `path`, or "<none>" when it is not found or cannot be read.
std::string Lookup(const Archive& archive, const std::string& path) {
  uint32_t entry = 0;
  if (!FindArchiveFile(archive, path, entry)) return "<none>";
  Bytes bytes;
  std::string error;
  // A file that is found but cannot be decoded gets its own marker, so a test can tell damaged
  // data from a failed search.
  if (!ReadArchiveFile(archive, entry, bytes, error)) return "<unreadable>";
  return std::string(bytes.begin(), bytes.end());
}

bool Opens(const Bytes& bytes, const std::string& key, Archive& archive) {
  std::string error;
  return OpenArchiveMemory(bytes, MakeArchiveKey(key), archive, error);
}

}  // namespace

// An entry is a 4-byte head, holding the unit count and the checksum, followed by the search form
// and then the name as written, each padded to 4 bytes per unit. "abcd" takes 2 units, so its
// entry has 4 + 2 * 8 = 20 bytes.
TEST(ArchiveReader, NameEntriesArePaddedAndCheckSummed) {
  const struct {
    std::string name;
    size_t units;
    std::string searchForm;
  } cases[] = {
      {"", 1, ""},
      {"abc", 1, "ABC"},
      {"abcd", 2, "ABCD"},  // a length that is a multiple of four gets a whole unit of zeros
      {"Ab1.x", 2, "AB1.X"},
      {kWideB + "z", 1, kWideB + "Z"},  // the second byte of a character stays as it is
  };
  for (const auto& c : cases) {
    const std::string entry = EncodeArchiveNameEntry(c.name);
    const auto* bytes = reinterpret_cast<const uint8_t*>(entry.data());
    // This stops the test on a wrong size, because the reads below would otherwise run past the
    // end of the entry.
    ASSERT_EQ(entry.size(), 4 + c.units * 8) << c.name;
    EXPECT_EQ(ReadLe16(bytes), c.units);
    unsigned sum = 0;
    // The cast makes bytes above 0x7F count as positive even where char is signed. For "abc" the
    // sum is 65 + 66 + 67 = 198, taken over the upper-case form.
    for (const char ch : c.searchForm) sum += static_cast<uint8_t>(ch);
    EXPECT_EQ(ReadLe16(bytes + 2), sum & 0xFFFF);
    std::string form = c.searchForm, name = c.name;
    form.resize(c.units * 4, '\0');
    name.resize(c.units * 4, '\0');
    EXPECT_EQ(entry.substr(4, c.units * 4), form) << c.name;
    EXPECT_EQ(entry.substr(4 + c.units * 4), name) << c.name;
  }
}

// Runs all 16 combinations of four versions, keyed or not, compressed or not. The unencrypted
// archives are opened with "Pebble" too, which works because they accept any key.
TEST(ArchiveReader, EveryVersionRoundTripsPlainAndCompressed) {
  const PackNode tree = SampleTree();
  for (uint16_t version = 0; version <= 3; ++version) {
    for (const bool encrypt : {true, false}) {
      for (const bool compress : {true, false}) {
        SCOPED_TRACE("version " + std::to_string(version) + (encrypt ? " keyed" : " plain") +
                     (compress ? " compressed" : " stored"));
        Archive archive;
        ASSERT_TRUE(Opens(Build(tree, Options(version, encrypt, compress)), "Pebble", archive));
        EXPECT_EQ(archive.header.version, version);
        for (const auto& [path, content] : SampleFiles()) EXPECT_EQ(Lookup(archive, path), content) << path;

        std::map<std::string, bool> listed;  // path to compressed
        ForEachArchiveEntry(archive, [&](const std::string& path, const ArchiveEntryInfo& info) {
          // Folders are reported as well; leaving them out lets the count be compared with
          // SampleFiles, which lists files only.
          if (!info.directory) listed[path] = info.compressed;
        });
        // The count is checked before the lookups below, since indexing the map with a path that
        // is absent would add it as not compressed.
        EXPECT_EQ(listed.size(), SampleFiles().size());
        // Versions 0 and 1 store each file plain even when compression is asked for, and building
        // them with that option must still succeed.
        const bool canCompress = compress && version >= 2;
        EXPECT_EQ(listed["notes.txt"], canCompress);
        EXPECT_FALSE(listed["noise.bin"]);  // compressing would not make it smaller
        CloseArchive(archive);
      }
    }
  }
}

TEST(ArchiveReader, LookupInsideAnArchive) {
  Archive archive;
  ASSERT_TRUE(Opens(Build(SampleTree(), Options(3, true, true)), "Pebble", archive));
  // The ending sets this text apart from notes.txt, which holds the same repeated lines, so a
  // lookup that lands on the wrong one of the two is noticed.
  const std::string deep = Repetitive() + "deep";
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"dir/sub/deep.txt", deep},
      {"DIR/Sub/DEEP.TXT", deep},  // ASCII letters match whatever their case
      {"\\dir\\sub\\deep.txt", deep},
      {"/dir/./sub/deep.txt", deep},
      {"dir/sub/../sub/deep.txt", deep},
      {"dir/../notes.txt", Repetitive()},
      {"dir/sub/../../dir/" + kSoHyo, "so hyo"},
      {"dir//sub/deep.txt", deep},
      {kSo, "so"},  // its second byte is not a separator
      {kWideB + ".TXT", "wide b"},
      {"\x82\x41.txt", "<none>"},  // "a" inside a character is not a letter: no case folding
      {"../notes.txt", "<none>"},  // never above the root
      {"dir/../../notes.txt", "<none>"},
      {"dir", "<none>"},  // a folder is not a file
      {"notes.txt/x", "<none>"},
      {"dir/sub/..", "<none>"},
      {"/", "<none>"},
      {"", "<none>"},
      {"empty/x", "<none>"},
      {"missing.txt", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lookup(archive, c.path), c.expected) << c.path;
  CloseArchive(archive);
}

TEST(ArchiveReader, KeysAndEncryption) {
  // Key strings repeat to twelve bytes, and only twelve count.
  EXPECT_EQ(MakeArchiveKey("Pebble"), MakeArchiveKey("PebblePebble"));
  EXPECT_EQ(MakeArchiveKey("Stone"), MakeArchiveKey("StoneStoneSt"));  // whole copies, then part of one
  EXPECT_EQ(MakeArchiveKey("PebblePebblePebbleX"), MakeArchiveKey("PebblePebble"));
  // One more letter shifts the repetition: "Pebble" fills up to "PebblePebble", "Pebbles" to
  // "PebblesPebbl", and they differ from the seventh byte on.
  EXPECT_NE(MakeArchiveKey("Pebble"), MakeArchiveKey("Pebbles"));
  EXPECT_NE(MakeArchiveKey(""), MakeArchiveKey("Pebble"));
  EXPECT_NE(MakeArchiveKey(""), PlainArchiveKey());

  const PackNode tree = FolderNode("", {FileNode("a.txt", "a readable sentence in the clear")});
  // Compression is off in both archives, so that a missing word in the keyed one can only be due
  // to the key and not to the text having been packed.
  const Bytes keyed = Build(tree, Options(3, true, false));
  const Bytes plain = Build(tree, Options(3, false, false));
  const std::string keyedText(keyed.begin(), keyed.end()), plainText(plain.begin(), plain.end());
  EXPECT_EQ(keyedText.find("readable"), std::string::npos);
  // The counterpart to the check above: it shows that the word would be found if the bytes were
  // not encrypted.
  EXPECT_NE(plainText.find("readable"), std::string::npos);

  Archive archive;
  EXPECT_TRUE(Opens(keyed, "Pebble", archive));
  EXPECT_TRUE(Opens(keyed, "PebblePebblePeb", archive));
  // Keys are case-sensitive, unlike the file names inside an archive.
  EXPECT_FALSE(Opens(keyed, "pebble", archive));
  EXPECT_FALSE(Opens(keyed, "", archive));
  for (const std::string key : {"Pebble", "anything", ""}) {  // an unencrypted archive opens with any key
    ASSERT_TRUE(Opens(plain, key, archive)) << key;
    EXPECT_EQ(Lookup(archive, "a.txt"), "a readable sentence in the clear");
  }
  PackOptions noKeyString = Options(3, true, false);
  noKeyString.key = "";
  EXPECT_TRUE(Opens(Build(tree, noKeyString), "", archive));
  CloseArchive(archive);
}

namespace {

// An unencrypted sample archive with the absolute positions of its parts, so that tests can damage
// one field at a time.
struct Layout {
  Bytes bytes;
  ArchiveHeader header;
  size_t files = 0, directories = 0;  // absolute offsets of the tables
  std::map<std::string, size_t> entries;  // path to the absolute offset of its file entry
};

// The archive is left unencrypted so that a field can be overwritten in place, and compressed so
// that notes.txt is stored as a block that can be damaged too.
Layout SampleLayout() {
  Layout layout;
  layout.bytes = Build(SampleTree(), Options(3, false, true));
  layout.header = ParseArchiveHeader(layout.bytes.data());
  // The header gives the table positions relative to the head block, so its offset is added to get
  // positions in the whole file.
  layout.files = layout.header.headOffset + layout.header.fileTableOffset;
  layout.directories = layout.header.headOffset + layout.header.directoryTableOffset;
  Archive archive;
  std::string error;
  EXPECT_TRUE(OpenArchiveMemory(layout.bytes, PlainArchiveKey(), archive, error));
  ForEachArchiveEntry(archive, [&](const std::string& path, const ArchiveEntryInfo& info) {
    // Folders are kept here as well as files, because the damage cases need the entries of "dir"
    // and "dir/sub". The entry number is an offset within the file table.
    layout.entries[path] = layout.files + info.entry;
  });
  return layout;
}

void Put32(Bytes& bytes, size_t at, uint32_t value) { WriteLe32(bytes.data() + at, value); }

}  // namespace

TEST(ArchiveReader, DamagedTablesFailToOpen) {
  const Layout sample = SampleLayout();
  // Used as an offset, the file size is the first position past the end, the smallest value that
  // must be refused.
  const uint32_t fileSize = static_cast<uint32_t>(sample.bytes.size());
  // The cases write to fixed positions. In the header, 4 is the head size, 8 the data offset, 12
  // the head offset, 16 the file table and 20 the directory table. In a file entry, 0 is the name,
  // 32 the data or, for a folder, its directory entry, 36 the size and 40 the stored size. In a
  // directory entry, 4 is the parent, 8 the number of entries and 12 where their list starts. The
  // root's directory entry comes first in its table.
  const struct {
    const char* what;
    std::function<void(Layout&)> damage;
  } cases[] = {
      {"magic", [](Layout& l) { l.bytes[0] = 'E'; }},
      {"version 4", [](Layout& l) { l.bytes[2] = 4; }},
      {"head block past the end", [&](Layout& l) { Put32(l.bytes, 4, l.header.headSize + 1); }},
      {"head block offset past the end", [&](Layout& l) { Put32(l.bytes, 12, fileSize); }},
      {"data area past the end", [&](Layout& l) { Put32(l.bytes, 8, fileSize + 1); }},
      {"tables out of order", [](Layout& l) { Put32(l.bytes, 16, l.header.directoryTableOffset + 1); }},
      {"directory table past the head", [](Layout& l) { Put32(l.bytes, 20, l.header.headSize + 16); }},
      {"no directory table", [](Layout& l) { Put32(l.bytes, 20, l.header.headSize); }},
      {"root with a parent", [](Layout& l) { Put32(l.bytes, l.directories + 4, 16); }},
      {"root lists too many entries", [](Layout& l) { Put32(l.bytes, l.directories + 8, 0x10000000); }},
      {"root list off the entry grid", [](Layout& l) { Put32(l.bytes, l.directories + 12, 4); }},
      {"folder pointing back at the root", [](Layout& l) { Put32(l.bytes, l.entries["dir"] + 32, 0); }},
      {"folder pointing at itself", [](Layout& l) {
         // The folder "dir/sub" is given the directory entry of "dir", which contains it. Walking
         // the tree without a check would go round in this loop forever.
         const uint32_t own = ReadLe32(l.bytes.data() + l.entries["dir"] + 32);
         Put32(l.bytes, l.entries["dir/sub"] + 32, own);
       }},
      {"folder outside the directory table", [](Layout& l) { Put32(l.bytes, l.entries["dir"] + 32, 0xFFFFFFF0); }},
      {"folder entry off the grid", [](Layout& l) { Put32(l.bytes, l.entries["dir"] + 32, 17); }},
      {"folder naming the wrong parent", [](Layout& l) {
         // The entry is still reached through "dir", but its parent field now names the root at
         // offset 0, so the two directions disagree.
         const uint32_t sub = ReadLe32(l.bytes.data() + l.entries["dir/sub"] + 32);
         Put32(l.bytes, l.directories + sub + 4, 0);
       }},
      {"entries listed twice", [](Layout& l) {
         // The list of "dir" is moved to where the root's list starts, so the same file entries
         // belong to two folders.
         const uint32_t dir = ReadLe32(l.bytes.data() + l.entries["dir"] + 32);
         Put32(l.bytes, l.directories + dir + 12, ReadLe32(l.bytes.data() + l.directories + 12));
       }},
      {"name outside the name table", [](Layout& l) { Put32(l.bytes, l.entries["four"], l.header.fileTableOffset); }},
      {"name longer than the name table", [](Layout& l) {
         // Name offsets count from the start of the head block. With 0xFFFF units the entry would
         // claim 4 + 65535 * 8 = 524284 bytes.
         const uint32_t name = ReadLe32(l.bytes.data() + l.entries["four"]);
         WriteLe16(l.bytes.data() + l.header.headOffset + name, 0xFFFF);
       }},
      {"name running 4 bytes past the name table", [](Layout& l) {
         // The entry's units fill the table's last bytes exactly, but its 4-byte head does not fit.
         const uint32_t name = ReadLe32(l.bytes.data() + l.entries["four"]);
         const uint16_t units = ReadLe16(l.bytes.data() + l.header.headOffset + name);
         // The name "four" has 2 units, so the entry is moved to 16 bytes before the end of the
         // name table. Head and units together need 20 bytes, 4 more than are left; a check that
         // forgot the head would let this pass.
         const uint32_t moved = l.header.fileTableOffset - 8u * units;
         // The unit count is written at the new place too, so that the entry is refused for its
         // length and not for a random count found there.
         WriteLe16(l.bytes.data() + l.header.headOffset + moved, units);
         Put32(l.bytes, l.entries["four"], moved);
       }},
      {"name of no units", [](Layout& l) {
         // Even an empty name takes one unit, so a count of zero never occurs in a sound archive.
         const uint32_t name = ReadLe32(l.bytes.data() + l.entries["four"]);
         WriteLe16(l.bytes.data() + l.header.headOffset + name, 0);
       }},
      {"plain data past the end", [&](Layout& l) { Put32(l.bytes, l.entries["noise.bin"] + 32, fileSize); }},
      {"plain size past the end", [](Layout& l) { Put32(l.bytes, l.entries["noise.bin"] + 36, 0xFFFFFFF0); }},
      {"stored size past the end", [&](Layout& l) { Put32(l.bytes, l.entries["notes.txt"] + 40, fileSize); }},
      {"stored size below a block header", [](Layout& l) { Put32(l.bytes, l.entries["notes.txt"] + 40, 8); }},
      {"decoded size no block can reach", [](Layout& l) { Put32(l.bytes, l.entries["notes.txt"] + 36, 0xFFFFFFFF); }},
  };
  for (const auto& c : cases) {
    // Each case works on its own copy, so the damage does not add up from one case to the next.
    Layout damaged = sample;
    c.damage(damaged);
    Archive archive;
    std::string error;
    EXPECT_FALSE(OpenArchiveMemory(damaged.bytes, PlainArchiveKey(), archive, error)) << c.what;
    // A refusal must also come with a message, since the caller has nothing else to report.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ArchiveReader, DamagedDataFailsToReadAndCutArchivesFailToOpen) {
  const Layout sample = SampleLayout();
  const size_t notes = sample.entries.at("notes.txt");
  // The entry's data offset counts from the start of the data area, so the sum is the block's
  // place in the file. The block begins with its decoded size, then the stored size at 4 and the
  // key code at 8.
  const size_t block = sample.header.dataOffset + ReadLe32(sample.bytes.data() + notes + 32);
  const struct {
    const char* what;
    size_t at;
    uint8_t flip;
  } cases[] = {
      {"block's decoded size", block, 0x01},
      {"block's stored size", block + 4, 0x02},
      {"block's key code", block + 8, 0x5A},
  };
  for (const auto& c : cases) {
    Layout damaged = sample;
    // Flipping bits with a value other than zero always changes the byte, whatever it held before.
    damaged.bytes[c.at] ^= c.flip;
    Archive archive;
    std::string error;
    // Opening has to succeed here: the tables are intact, and damage inside a block only shows
    // when that file is read.
    ASSERT_TRUE(OpenArchiveMemory(damaged.bytes, PlainArchiveKey(), archive, error)) << c.what;
    // The marker shows that the file was still found and that decoding it was what failed.
    EXPECT_EQ(Lookup(archive, "notes.txt"), "<unreadable>") << c.what;
    EXPECT_EQ(Lookup(archive, "four"), "4444") << c.what;  // the rest of the archive still reads
  }

  // The head block lies at the end: every shorter prefix of the file is refused.
  for (size_t size = 0; size < sample.bytes.size(); ++size) {
    Archive archive;
    std::string error;
    // The first prefix that opens ends the test, which avoids a long run of similar failures.
    ASSERT_FALSE(OpenArchiveMemory(Bytes(sample.bytes.begin(), sample.bytes.begin() + size), PlainArchiveKey(),
                                   archive, error))
        << size;
  }
}
