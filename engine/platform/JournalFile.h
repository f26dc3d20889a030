#pragma once
// A journal: a file that grows by records while the game runs and survives being cut off at any byte.
//
// Layout (little-endian):
//   "RSJ" and a format byte, u32 header length, the header's bytes, u32 CRC-32 of the header;
//   then records: u8 type, varint payload length, the payload's bytes, u32 CRC-32 of type, length and payload.
// The header is written whole and flushed before any record; records are appended and flushed in batches. A
// kill or a power cut can only tear the last record written: a reader stops before it and says so. A record
// that fails its check with more bytes after it is damage, and the whole file is refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

struct JournalRecord {
    std::uint8_t type = 0;
    std::string payload;
    /// Bytes of the file up to the end of this record.
    std::uint64_t end = 0;
};

struct JournalContents {
    std::string header;
    std::vector<JournalRecord> records;
    /// Bytes of the file up to the end of the last whole record (where appending may go on).
    std::uint64_t wholeBytes = 0;
    /// Whether bytes after the last whole record were cut off (a write the system stopped half-way).
    bool tornTail = false;
};

class JournalFile {
public:
    static constexpr std::uint8_t kFormat = 1;
    /// The longest header or record taken when reading, in bytes: longer ones can only be damage.
    static constexpr std::uint64_t kLongestPart = 16u << 20;

    /// Reads a whole journal. Nothing, with `error` saying what and where, when the file cannot be read, is not
    /// a journal of this format, or is damaged before its last record.
    static std::optional<JournalContents> Read(const std::filesystem::path& path, std::string* error = nullptr);
    /// The same, from bytes already in memory.
    static std::optional<JournalContents> Parse(std::string_view bytes, std::string* error = nullptr);

    static std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
};

/// Writes a journal: the header at once (whole and flushed), records in memory until Flush appends and flushes
/// them. One writer per file; not for use from more than one thread.
class JournalWriter {
public:
    JournalWriter() = default;
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    /// Starts a new journal at `path` with `header` (replacing a file there). False (and `error`) when it failed;
    /// no file is left then.
    bool Create(const std::filesystem::path& path, std::string_view header, std::string* error = nullptr);
    /// Goes on appending to an existing journal after its first `wholeBytes` bytes (a torn tail is cut off).
    bool Reopen(const std::filesystem::path& path, std::uint64_t wholeBytes, std::string* error = nullptr);
    /// Adds a record to the batch in memory.
    void Add(std::uint8_t type, std::string_view payload);
    /// Appends the batch and flushes it to the disk. False (logged once per failure run) when the write failed;
    /// the batch is kept for the next try.
    bool Flush();
    /// Flushes and closes; the file stays.
    void Close();
    bool isOpen() const { return _fd >= 0; }
    const std::filesystem::path& path() const { return _path; }
    /// Bytes waiting in memory.
    std::size_t pendingBytes() const { return _batch.size(); }

private:
    static constexpr std::size_t kBatchReserve = 256 * 1024;
    int _fd = -1;
    std::filesystem::path _path;
    std::string _batch;
    bool _failing = false;
};

/// The little pieces records are made of.
class JournalBytes {
public:
    static void PutVarint(std::string& out, std::uint64_t value);
    static void PutU32(std::string& out, std::uint32_t value);
    static void PutU64(std::string& out, std::uint64_t value);
    static void PutFloat(std::string& out, float value);
    static void PutString(std::string& out, std::string_view text);
};

/// Reads the pieces back; every read past the end fails and leaves `ok` false.
class JournalReader {
public:
    explicit JournalReader(std::string_view bytes) : _bytes(bytes) {}
    std::uint64_t Varint();
    std::uint8_t U8();
    std::uint32_t U32();
    std::uint64_t U64();
    float Float();
    std::string String();
    bool ok() const { return _ok; }
    bool atEnd() const { return _at == _bytes.size(); }

private:
    bool Need(std::size_t n);
    std::string_view _bytes;
    std::size_t _at = 0;
    bool _ok = true;
};

}  // namespace rs
