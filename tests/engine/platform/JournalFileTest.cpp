// The journal file: what is written reads back; a file cut off at any byte of its last record reads up to the
// record before it and can be written on from there; damage anywhere else, a foreign file or another format
// is refused with a message that says where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/JournalFile.h"
#include "tests/support/ReadAll.h"
#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

using rs::testing::ReadAll;

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class JournalFileTest : public ::testing::Test {
protected:
    testing::TempDataDir dir;
    std::filesystem::path file = dir.path() / "run.journal";
    // A payload long enough that its length takes two bytes.
    const std::vector<JournalRecord> written{
        {1, "frames", 0}, {2, std::string(300, 'x'), 0}, {7, "", 0}, {8, "last", 0}};

    /// Writes `written` in two flushes and returns the size of the file before the last record.
    std::uint64_t WriteJournal() {
        JournalWriter w;
        EXPECT_TRUE(w.Create(file, "{\"start\":1}"));
        w.Add(written[0].type, written[0].payload);
        w.Add(written[1].type, written[1].payload);
        EXPECT_TRUE(w.Flush());
        w.Add(written[2].type, written[2].payload);
        EXPECT_TRUE(w.Flush());
        const std::uint64_t before = std::filesystem::file_size(file);
        w.Add(written[3].type, written[3].payload);
        w.Close();
        return before;
    }
};

TEST_F(JournalFileTest, WhatIsWrittenReadsBackRecordByRecord) {
    WriteJournal();
    std::string error;
    const auto read = JournalFile::Read(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header, "{\"start\":1}");
    ASSERT_EQ(read->records.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(read->records[i].type, written[i].type) << i;
        EXPECT_EQ(read->records[i].payload, written[i].payload) << i;
    }
    EXPECT_FALSE(read->tornTail);
    EXPECT_EQ(read->wholeBytes, std::filesystem::file_size(file));
    EXPECT_EQ(read->records.back().end, read->wholeBytes);
}

TEST_F(JournalFileTest, ACutAtAnyByteOfTheLastRecordLosesOnlyThatRecordAndWritingGoesOnFromThere) {
    const std::uint64_t before = WriteJournal();
    const std::string whole = ReadAll(file);
    for (std::uint64_t cut = before + 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(whole.size()));
        WriteAll(file, whole.substr(0, cut));
        std::string error;
        const auto read = JournalFile::Read(file, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_TRUE(read->tornTail);
        EXPECT_EQ(read->records.size(), written.size() - 1);
        EXPECT_EQ(read->wholeBytes, before);

        JournalWriter w;
        ASSERT_TRUE(w.Reopen(file, read->wholeBytes));
        w.Add(9, "again");
        w.Close();
        const auto again = JournalFile::Read(file, &error);
        ASSERT_TRUE(again) << error;
        EXPECT_FALSE(again->tornTail);
        ASSERT_EQ(again->records.size(), written.size());
        EXPECT_EQ(again->records.back().payload, "again");
    }
}

TEST_F(JournalFileTest, DamageForeignFilesAndOtherFormatsAreRefusedSayingWhere) {
    WriteJournal();
    const std::string whole = ReadAll(file);
    const std::size_t firstRecord = 4 + 4 + std::string("{\"start\":1}").size() + 4;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    std::string headerFlipped = whole, recordFlipped = whole, format2 = whole;
    headerFlipped[9] ^= 0x20;
    recordFlipped[firstRecord + 12 + 3 + 5] ^= 0x01;  // inside the second record's payload
    format2[3] = 2;
    const std::vector<Case> cases{
        {"empty", "", "not a run journal"},
        {"a save file", "{\"points\":240}", "not a run journal"},
        {"another format", format2, "format 2"},
        {"header cut", whole.substr(0, 10), "header is cut off"},
        {"header damaged", headerFlipped, "header is damaged"},
        {"a middle record damaged", recordFlipped, "record 1 at byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file, c.bytes);
        std::string error;
        EXPECT_FALSE(JournalFile::Read(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace rs
