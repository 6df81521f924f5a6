/*
 * Puts the save archive's values into a growing byte buffer and takes them back out of a loaded
 * one, both through a cursor that moves past what it handles. Writers cap a count first and then
 * emit exactly that many items, since the reader trusts the count to find where the next value
 * starts. Readers check a length or count against the bytes left before they size a container by
 * it, and throw `ArchiveError` when it cannot fit. Sub-streams are written in place: `BeginStream`
 * reserves the length, the contents follow, and `EndStream` fills the length in.
 */
#include "save/archive/archive_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "save/archive/archive_decoder.h"  // ArchiveError

namespace torv::save {

// Both `Raw` functions copy bytes without swapping them, so an int32 of 1 must lie in memory as 01
// 00 00 00 for files to match.
static_assert(std::endian::native == std::endian::little, "the archive's primitives are stored as in memory");

// ---- writing ----------------------------------------------------------------------------------

namespace {
constexpr std::size_t kFirstCapacity = 4096;
}

// `_bytes.size()` is the room available and `_size` the part written. With 4096 bytes of room, a
// need for 4100 gives 8192, while a need for 10000 gives exactly 10000. Resizing may move the
// buffer, so places in it are kept as offsets, not pointers.
void ArchiveWriteStream::Grow(std::size_t needed) {
    _bytes.resize(std::max({needed, 2 * _bytes.size(), kFirstCapacity}));
}

// Needs a text longer than the limit, which `Fit` ensures, because `text[n]` is the first byte
// left out. If a three-byte character starts at 32766, byte 32767 is a continuation byte, so n
// steps back to 32766 and the whole character is dropped.
std::string_view ArchiveWriteStream::Cut(std::string_view text) {
    std::size_t n = kArchiveMaxLength;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (n > 0 && (static_cast<std::uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

void ArchiveWriteStream::Count(std::size_t n) {
    WriteInt16(static_cast<std::int16_t>(std::min<std::size_t>(n, kArchiveMaxLength)));
}

void ArchiveWriteStream::WriteArrayBool(const std::vector<bool>* values) {
    if (!values) return WriteInt16(kArchiveAbsent);
    // The same capped n drives the count and the loop. For 40000 values the count says 32767 and
    // 32767 bytes follow; if the two differed, the reader would take leftover items for the next
    // field.
    const std::size_t n = std::min<std::size_t>(values->size(), kArchiveMaxLength);
    Count(n);
    for (std::size_t i = 0; i < n; ++i) WriteBool((*values)[i]);
}

void ArchiveWriteStream::WriteArrayInt32(const std::vector<std::int32_t>* values) {
    if (!values) return WriteInt16(kArchiveAbsent);
    const std::size_t n = std::min<std::size_t>(values->size(), kArchiveMaxLength);
    Count(n);
    for (std::size_t i = 0; i < n; ++i) WriteInt32((*values)[i]);
}

void ArchiveWriteStream::WriteArrayBigInteger(const std::vector<BigInteger>* values) {
    if (!values) return WriteInt16(kArchiveAbsent);
    const std::size_t n = std::min<std::size_t>(values->size(), kArchiveMaxLength);
    Count(n);
    for (std::size_t i = 0; i < n; ++i) WriteBigInteger((*values)[i]);
}

void ArchiveWriteStream::WriteArrayString(const std::vector<std::string>* values) {
    if (!values) return WriteInt16(kArchiveAbsent);
    const std::size_t n = std::min<std::size_t>(values->size(), kArchiveMaxLength);
    Count(n);
    for (std::size_t i = 0; i < n; ++i) WriteString((*values)[i]);
}

namespace {
/// Rows and columns of a grid as written: the first row's length, both capped by the format.
template <class T>
std::pair<std::size_t, std::size_t> GridSize(const Grid<T>& grid) {
    // Row 0 sets the width for the whole grid. An empty grid has no row 0 to ask, so it gets 0
    // columns.
    const std::size_t rows = std::min<std::size_t>(grid.size(), kArchiveMaxLength);
    const std::size_t cols = rows ? std::min<std::size_t>(grid[0].size(), kArchiveMaxLength) : 0;
    return {rows, cols};
}
}  // namespace

void ArchiveWriteStream::WriteArray2Int32(const Grid<std::int32_t>* grid) {
    // An absent grid is the single count -1 with no column count after it, and `ReadGridSize`
    // stops there too. An empty grid is written as two zeros, so the two stay distinct.
    if (!grid) return WriteInt16(kArchiveAbsent);
    const auto [rows, cols] = GridSize(*grid);
    Count(rows);
    Count(cols);
    // Cells are stored row by row with no length per row, so each row must fill exactly `cols`
    // cells: a shorter one is padded with 0 and a longer one loses its tail.
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) WriteInt32(j < (*grid)[i].size() ? (*grid)[i][j] : 0);
}

void ArchiveWriteStream::WriteArray2BigInteger(const Grid<BigInteger>* grid) {
    if (!grid) return WriteInt16(kArchiveAbsent);
    const auto [rows, cols] = GridSize(*grid);
    Count(rows);
    Count(cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) WriteBigInteger(j < (*grid)[i].size() ? (*grid)[i][j] : BigInteger{});
}

void ArchiveWriteStream::WriteBytes(std::span<const std::uint8_t> bytes) {
    WriteInt32(static_cast<std::int32_t>(bytes.size()));
    Raw(bytes.data(), bytes.size());
}

// Returns an offset that stays valid when the buffer grows. Starting at position 10, the
// placeholder takes bytes 10 to 13 and 14 is returned.
std::size_t ArchiveWriteStream::BeginStream() {
    WriteInt32(0);
    return _pos;
}

// The length is measured up to the write position, so inner sub-streams must be ended and repeated
// keys replaced before this runs. With body 14 and position 20, it stores 6 at offset 10 and
// leaves the position alone.
void ArchiveWriteStream::EndStream(std::size_t body) {
    const auto length = static_cast<std::int32_t>(_pos - body);
    std::memcpy(_bytes.data() + body - sizeof length, &length, sizeof length);
}

// With begin 10, end 14, from 20 and size 26, the rotation puts the 6 new bytes at 10, the 4 old
// ones at 16 and the 6 kept ones at 20. The kept bytes are then copied down to 16 and the size
// becomes 22. Offsets noted earlier for the kept or new bytes no longer hold afterwards.
void ArchiveWriteStream::ReplaceWithTail(std::size_t begin, std::size_t end, std::size_t from) {
    const auto at = [&](std::size_t i) { return _bytes.begin() + static_cast<std::ptrdiff_t>(i); };
    // [begin, end) old, [end, from) kept, [from, size) new: bring the new to `begin`, drop the old.
    std::rotate(at(begin), at(from), at(_size));
    const std::size_t moved = _size - from;
    // The ranges may overlap, which `std::copy` allows here because the destination starts before
    // the source.
    std::copy(at(begin + moved + (end - begin)), at(_size), at(begin + moved));
    _size -= end - begin;
    _pos = _size;
}

std::size_t ArchiveWriteStream::Save(const std::filesystem::path& path) const {
    // Returns before the file is opened, as opening would truncate an existing one.
    if (_size == 0) return 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open " + path.string());
    out.write(reinterpret_cast<const char*>(_bytes.data()), static_cast<std::streamsize>(_size));
    // Pushes buffered bytes out so that a failed write shows in the check below.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return _size;
}

// ---- reading ----------------------------------------------------------------------------------

bool ArchiveReadStream::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    // The extra parentheses keep this from being parsed as a function declaration. The bytes go
    // into a local first, so a failed load leaves the stream's earlier contents and position as
    // they were.
    ArchiveBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    _bytes = std::move(bytes);
    _pos = 0;
    return true;
}

// Divides rather than multiplies, so a huge count cannot overflow the test. With 10 bytes left and
// 4 per item, 10 / 4 = 2, so a count of 3 throws.
void ArchiveReadStream::Require(std::size_t count, std::size_t minBytes) const {
    if (minBytes != 0 && count > Remaining() / minBytes)
        throw ArchiveError("archive stream ends inside a value at " + std::to_string(_pos));
}

// Checks before copying, so a failed read leaves the position unmoved. Copying also lets a value
// start at any offset, whatever its alignment.
void ArchiveReadStream::Raw(void* out, std::size_t n) {
    Require(n, 1);
    std::memcpy(out, _bytes.data() + _pos, n);
    _pos += n;
}

std::uint8_t ArchiveReadStream::ReadByte() {
    std::uint8_t v;
    Raw(&v, 1);
    return v;
}
std::int16_t ArchiveReadStream::ReadShort() {
    std::int16_t v;
    Raw(&v, 2);
    return v;
}
std::int32_t ArchiveReadStream::ReadInt32() {
    std::int32_t v;
    Raw(&v, 4);
    return v;
}
std::uint32_t ArchiveReadStream::ReadUInt32() {
    std::uint32_t v;
    Raw(&v, 4);
    return v;
}
std::int64_t ArchiveReadStream::ReadInt64() {
    std::int64_t v;
    Raw(&v, 8);
    return v;
}
float ArchiveReadStream::ReadFloat() {
    float v;
    Raw(&v, 4);
    return v;
}
double ArchiveReadStream::ReadDouble() {
    double v;
    Raw(&v, 8);
    return v;
}

std::string ArchiveReadStream::ReadString() {
    const std::int16_t n = ReadShort();
    // Texts have no absent form, so -1 is an error here, unlike in an array count.
    if (n < 0) throw ArchiveError("negative text length at " + std::to_string(_pos));
    Require(static_cast<std::size_t>(n), 1);
    std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<std::size_t>(n));
    _pos += static_cast<std::size_t>(n);
    return s;
}

// `minItemBytes` is the smallest size one item can have, which rejects an impossible count before
// the caller allocates for it. -1 passes through as absent, 0 gives an empty array, and -2 or
// lower throws.
std::int16_t ArchiveReadStream::ReadCount(std::size_t minItemBytes) {
    const std::int16_t n = ReadShort();
    if (n < kArchiveAbsent) throw ArchiveError("negative count at " + std::to_string(_pos));
    if (n > 0) Require(static_cast<std::size_t>(n), minItemBytes);
    return n;
}

std::optional<std::vector<bool>> ArchiveReadStream::ReadArrayBool() {
    const std::int16_t n = ReadCount(1);
    if (n < 0) return std::nullopt;
    std::vector<bool> out(static_cast<std::size_t>(n));
    // A stored byte other than 1 reads as false.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ReadBool();
    return out;
}

std::optional<std::vector<std::int32_t>> ArchiveReadStream::ReadArrayInt32() {
    const std::int16_t n = ReadCount(4);
    if (n < 0) return std::nullopt;
    std::vector<std::int32_t> out(static_cast<std::size_t>(n));
    for (auto& v : out) v = ReadInt32();
    return out;
}

std::optional<std::vector<BigInteger>> ArchiveReadStream::ReadArrayBigInteger() {
    const std::int16_t n = ReadCount(2);
    if (n < 0) return std::nullopt;
    std::vector<BigInteger> out(static_cast<std::size_t>(n));
    for (auto& v : out) v = ReadBigInteger();
    return out;
}

std::optional<std::vector<std::string>> ArchiveReadStream::ReadArrayString() {
    // An empty string still takes its 2-byte length, so 2 is the least per item; `ReadString` then
    // checks each text's own length.
    const std::int16_t n = ReadCount(2);
    if (n < 0) return std::nullopt;
    std::vector<std::string> out(static_cast<std::size_t>(n));
    for (auto& v : out) v = ReadString();
    return out;
}

namespace {
/// Reads rows and columns and checks that rows x columns cells of `cellBytes` fit.
bool ReadGridSize(ArchiveReadStream& in, std::size_t cellBytes, std::size_t& rows, std::size_t& cols) {
    const std::int16_t r = in.ReadShort();
    if (r == kArchiveAbsent) return false;
    if (r < 0) throw ArchiveError("negative grid rows");
    const std::int16_t c = in.ReadShort();
    if (c < 0) throw ArchiveError("negative grid columns");
    rows = static_cast<std::size_t>(r);
    cols = static_cast<std::size_t>(c);
    in.Require(rows * cols, cellBytes);
    return true;
}
}  // namespace

std::optional<Grid<std::int32_t>> ArchiveReadStream::ReadArray2Int32() {
    std::size_t rows = 0, cols = 0;
    if (!ReadGridSize(*this, 4, rows, cols)) return std::nullopt;
    Grid<std::int32_t> out(rows, std::vector<std::int32_t>(cols));
    for (auto& row : out)
        for (auto& v : row) v = ReadInt32();
    return out;
}

std::optional<Grid<BigInteger>> ArchiveReadStream::ReadArray2BigInteger() {
    std::size_t rows = 0, cols = 0;
    // Big integers are stored as texts, so a cell takes at least its 2-byte length.
    if (!ReadGridSize(*this, 2, rows, cols)) return std::nullopt;
    Grid<BigInteger> out(rows, std::vector<BigInteger>(cols));
    for (auto& row : out)
        for (auto& v : row) v = ReadBigInteger();
    return out;
}

// Moves past the whole sub-stream at once, so the outer reader continues at the next value however
// much of the returned copy is decoded.
ArchiveBytes ArchiveReadStream::ReadStreamBytes() {
    const std::int32_t n = ReadInt32();
    if (n < 0) throw ArchiveError("negative sub-stream length at " + std::to_string(_pos));
    Require(static_cast<std::size_t>(n), 1);
    const auto begin = _bytes.begin() + static_cast<std::ptrdiff_t>(_pos);
    ArchiveBytes out(begin, begin + n);
    _pos += static_cast<std::size_t>(n);
    return out;
}

}  // namespace torv::save
