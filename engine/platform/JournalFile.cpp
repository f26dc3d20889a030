/*
 * Writes and reads a binary log: a marked header, then records, each with its own CRC.
 * JournalWriter gathers records in memory with Add and puts them on disk in Flush; Create writes
 * the header through TextFile and passes on to Reopen, which cuts the file to its whole part and
 * takes the descriptor. Parse walks the same layout back and tells a torn last record, which it
 * leaves off, from earlier damage, which it refuses. JournalBytes and JournalReader are the two
 * directions of one encoding and must change together.
 */
#include "engine/platform/JournalFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/TextFile.h"

namespace rs {
namespace {

constexpr std::array<char, 3> kMagic{'R', 'S', 'J'};

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Table for the reflected CRC-32: each entry is a byte value after eight shift steps. Entry 128
// shifts down to 1 in seven steps, and the eighth gives 0xEDB88320 itself.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// write may take fewer bytes than offered, or be interrupted before taking one; both go on from
// where the data stands. A return of 0 counts as failure, so the loop cannot spin.
bool WriteAll(int fd, const char* data, std::size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushing a file need not save its entry in the folder, so the folder is flushed too; a failure
// here is not reported. A bare file name has an empty parent, which means the current folder.
void FlushFolder(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    ::fsync(dirFd);
    ::close(dirFd);
}

}  // namespace

// The inversions at start and end let a caller continue an earlier sum: Crc32(b, Crc32(a)) equals
// the sum over a followed by b.
std::uint32_t JournalFile::Crc32(std::string_view bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::optional<JournalContents> JournalFile::Read(const std::filesystem::path& path, std::string* error) {
    std::string why;
    std::optional<std::string> bytes = TextFile::Read(path, &why);
    if (!bytes) {
        SetError(error, path.string() + ": " + why);
        return std::nullopt;
    }
    std::optional<JournalContents> contents = Parse(*bytes, &why);
    if (!contents) SetError(error, path.string() + ": " + why);
    return contents;
}

std::optional<JournalContents> JournalFile::Parse(std::string_view bytes, std::string* error) {
    // The layout is three mark bytes, one format byte, four bytes of header length, the header and
    // four bytes of its CRC.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        SetError(error, "not a run journal (no journal mark at the start)");
        return std::nullopt;
    }
    if (static_cast<std::uint8_t>(bytes[3]) != kFormat) {
        SetError(error, "journal format " + std::to_string(static_cast<unsigned char>(bytes[3])) +
                            " is not the format this game reads (" + std::to_string(kFormat) + ")");
        return std::nullopt;
    }
    JournalReader head(bytes.substr(4));
    const std::uint32_t headerLength = head.U32();
    // Added up in 64 bits so that the sum cannot wrap. A 20-byte header needs 8 + 20 + 4 = 32
    // bytes.
    if (!head.ok() || headerLength > kLongestPart || 8 + std::uint64_t{headerLength} + 4 > bytes.size()) {
        SetError(error, "the header is cut off");
        return std::nullopt;
    }
    JournalContents out;
    out.header.assign(bytes.substr(8, headerLength));
    JournalReader headCrc(bytes.substr(8 + headerLength, 4));
    if (headCrc.U32() != Crc32(out.header)) {
        SetError(error, "the header is damaged (its check sum does not match)");
        return std::nullopt;
    }
    std::size_t at = 8 + headerLength + 4;
    // Moves on only past records that check out, so it is the length to keep when writing goes on
    // after a torn tail.
    out.wholeBytes = at;
    while (at < bytes.size()) {
        const std::string_view rest = bytes.substr(at);
        JournalReader r(rest);
        const std::uint8_t type = r.U8();
        const std::uint64_t length = r.Varint();
        if (!r.ok()) {
            out.tornTail = true;  // the record's start itself is cut off
            break;
        }
        // Bytes of the type and the length.
        std::size_t prefix = 1;
        // Counts the length's bytes from its value, seven bits to a byte, as PutVarint writes
        // them: 300 takes two, so prefix becomes 3.
        for (std::uint64_t v = length;; v >>= 7) {
            ++prefix;
            if (v < 0x80) break;
        }
        // Tested before the end of the file is considered, so an absurd length counts as damage
        // and not as a torn tail, and the sum below cannot overflow.
        if (length > kLongestPart) {
            SetError(error, "record " + std::to_string(out.records.size()) + " at byte " + std::to_string(at) +
                                " claims " + std::to_string(length) + " bytes: the journal is damaged");
            return std::nullopt;
        }
        const std::uint64_t whole = prefix + length + 4;
        if (whole > rest.size()) {
            out.tornTail = true;
            break;
        }
        // The sum covers the type and the length as well as the payload, the same span that Add
        // sums.
        const std::string_view body = rest.substr(0, prefix + length);
        JournalReader crcReader(rest.substr(prefix + length, 4));
        if (crcReader.U32() != Crc32(body)) {
            // Only a record ending exactly at the end of the file can pass for an unfinished
            // write; with bytes after it, a bad sum is damage.
            if (whole == rest.size()) {
                out.tornTail = true;  // the last record, written only in part
                break;
            }
            SetError(error, "record " + std::to_string(out.records.size()) + " at byte " + std::to_string(at) +
                                " is damaged (its check sum does not match)");
            return std::nullopt;
        }
        at += whole;
        // The offset has already moved on, so the record carries the position just after its own
        // end.
        out.records.push_back({type, std::string(rest.substr(prefix, length)), at});
        out.wholeBytes = at;
    }
    return out;
}

JournalWriter::~JournalWriter() { Close(); }

bool JournalWriter::Create(const std::filesystem::path& path, std::string_view header, std::string* error) {
    Close();
    std::string bytes(kMagic.begin(), kMagic.end());
    bytes.push_back(static_cast<char>(JournalFile::kFormat));
    JournalBytes::PutU32(bytes, static_cast<std::uint32_t>(header.size()));
    bytes.append(header);
    JournalBytes::PutU32(bytes, JournalFile::Crc32(header));
    // The header goes in whole or not at all: the game's safe write path.
    if (!TextFile::WriteAtomic(path, bytes, error)) return false;
    // The length handed on includes the header's CRC, so the first record starts right after it.
    return Reopen(path, bytes.size(), error);
}

bool JournalWriter::Reopen(const std::filesystem::path& path, std::uint64_t wholeBytes, std::string* error) {
    Close();
    // Without O_CREAT the file must already exist.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // Drops what lies past the whole part, then moves the position there, since truncating does
    // not move it and the file is not opened for appending.
    if (::ftruncate(fd, static_cast<off_t>(wholeBytes)) != 0 ||
        ::lseek(fd, static_cast<off_t>(wholeBytes), SEEK_SET) < 0) {
        SetError(error, "cannot go on writing " + path.string() + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        SetError(error, "cannot flush " + path.string() + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    FlushFolder(path);
    // The members change only after each checked step has succeeded. After a failure the writer
    // stays closed, as Close has already run.
    _fd = fd;
    _path = path;
    _batch.clear();
    _batch.reserve(kBatchReserve);  // a few seconds of a battle append without growing it
    _failing = false;
    return true;
}

// Touches memory only; Flush does the writing. A two-byte payload takes 8 bytes: type, one length
// byte, payload and CRC.
void JournalWriter::Add(std::uint8_t type, std::string_view payload) {
    const std::size_t start = _batch.size();
    _batch.push_back(static_cast<char>(type));
    JournalBytes::PutVarint(_batch, payload.size());
    _batch.append(payload);
    const std::uint32_t crc = JournalFile::Crc32(std::string_view(_batch).substr(start));
    JournalBytes::PutU32(_batch, crc);
}

// A failed flush keeps the batch, so its records go out at the next call together with those added
// since. An empty batch succeeds at once, and a closed writer fails.
bool JournalWriter::Flush() {
    if (_fd < 0) return false;
    if (_batch.empty()) return true;
    // A write that fails part-way leaves a torn record; the next try starts again after the last whole one.
    const off_t before = ::lseek(_fd, 0, SEEK_CUR);
    if (!WriteAll(_fd, _batch.data(), _batch.size()) || ::fdatasync(_fd) != 0) {
        // Saved first, because the calls below may overwrite errno.
        const int cause = errno;
        if (before >= 0) {
            if (::ftruncate(_fd, before) == 0) ::lseek(_fd, before, SEEK_SET);
        }
        // Warns once for a row of failures; a flush that succeeds arms the warning again.
        if (!_failing) {
            Log::Warning("Run journal: cannot write " + _path.string() + ": " + std::strerror(cause) +
                         "; trying again at the next flush");
        }
        _failing = true;
        return false;
    }
    _failing = false;
    _batch.clear();
    return true;
}

// Tries one last flush; what cannot be written then is dropped with the batch. On a closed writer
// it does nothing.
void JournalWriter::Close() {
    if (_fd < 0) return;
    Flush();
    ::close(_fd);
    _fd = -1;
    _batch.clear();
}

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
void JournalBytes::PutVarint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00.
void JournalBytes::PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void JournalBytes::PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Stores the bit pattern and not a decimal text, so no rounding comes in and negative zero keeps
// its sign.
void JournalBytes::PutFloat(std::string& out, float value) { PutU32(out, std::bit_cast<std::uint32_t>(value)); }

void JournalBytes::PutString(std::string& out, std::string_view text) {
    PutVarint(out, text.size());
    out.append(text);
}

// Failure sticks: after one read runs short, later ones give zero or empty values too, so a caller
// can read several fields and check ok() once. The position never passes the size, so the
// subtraction cannot wrap.
bool JournalReader::Need(std::size_t n) {
    if (!_ok || _bytes.size() - _at < n) {
        _ok = false;
        return false;
    }
    return true;
}

std::uint64_t JournalReader::Varint() {
    std::uint64_t value = 0;
    // Shifts run from 0 to 63, which allows ten bytes; a tenth that still announces another marks
    // the reader as failed.
    for (int shift = 0; shift < 64; shift += 7) {
        if (!Need(1)) return 0;
        const auto byte = static_cast<unsigned char>(_bytes[_at++]);
        value |= std::uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) return value;
    }
    _ok = false;
    return 0;
}

std::uint8_t JournalReader::U8() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(_bytes[_at++]);
}

std::uint32_t JournalReader::U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(_bytes[_at++])} << (8 * i);
    return v;
}

std::uint64_t JournalReader::U64() {
    if (!Need(8)) return 0;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<unsigned char>(_bytes[_at++])} << (8 * i);
    return v;
}

float JournalReader::Float() { return std::bit_cast<float>(U32()); }

// A length beyond the bytes left gives an empty string and a failed reader, not a shortened text.
std::string JournalReader::String() {
    const std::uint64_t n = Varint();
    if (!Need(n)) return {};
    std::string s(_bytes.substr(_at, n));
    _at += n;
    return s;
}

}  // namespace rs
