// SPDX-License-Identifier: MIT
//
// dictgen LIST OUTPUT.cpp OUTPUT.bin [--file-only]
//
// Packs the common-password list (sorted, one entry per CR LF line) into a C++
// source that defines zembrel::commonPasswords (see src/core/packeddictionary.h),
// and into the same packing as a file, whose size and SHA-256 digest the source
// holds as zembrel::commonPasswordsFile. With --file-only the source holds those
// alone: the program then takes the list from the file (the browser's build).
//
// Entries are front-coded in blocks of entriesPerBlock: every entry is one
// header byte, (bytes shared with the previous entry << 4) | bytes that follow,
// then those bytes; the first entry of a block shares nothing, so a block can
// be read without the one before it. The blocks go into string literals of at
// most chunkLimit bytes, a block never straddling two, because MSVC refuses a
// literal above 64 KiB; a string literal also compiles far faster than a brace
// list of numbers. The index holds (chunk << 16) | offset of each block and,
// for a binary search on integers alone, the first eight bytes of each block's
// first entry as a big-endian number, zero padded.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>

namespace {

constexpr std::size_t entriesPerBlock = 16;
constexpr std::size_t longestEntry = 15;      // the length fits the header's low nibble
constexpr std::size_t chunkLimit = 65000;     // below MSVC's 65,535 bytes after concatenation
constexpr std::size_t bytesPerLiteral = 4000; // below MSVC's 16,380 bytes per literal
constexpr std::size_t bytesPerLine = 100;

struct Packed
{
    std::vector<std::string> chunks;
    std::vector<std::uint32_t> blocks;
    std::vector<std::uint64_t> firsts;
    std::size_t entries = 0;
};

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "dictgen: " << message << '\n';
    std::exit(1);
}

std::vector<std::string> readList(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail(std::string("cannot read ") + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::string where = "line " + std::to_string(entries.size() + 1);
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            fail(where + " does not end in CR LF");
        std::string entry = text.substr(start, end - start);
        if (entry.empty() || entry.size() > longestEntry)
            fail(where + " is not 1 to 15 characters long");
        if (!std::all_of(entry.begin(), entry.end(), [](char c) { return c >= 32 && c <= 126; }))
            fail(where + " holds a character outside printable ASCII");
        // The lookup's binary search relies on strictly ascending byte order.
        if (!entries.empty() && !(entries.back() < entry))
            fail(where + " is not sorted after the line before it");
        entries.push_back(std::move(entry));
        start = end + 2;
    }
    if (entries.empty())
        fail("the list is empty");
    return entries;
}

// Zero sorts before every byte of an entry, so these numbers keep the list's order.
std::uint64_t firstEightBytes(const std::string& entry)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value = value << 8 | (i < entry.size() ? static_cast<unsigned char>(entry[i]) : 0u);
    return value;
}

Packed pack(const std::vector<std::string>& entries)
{
    Packed packed;
    packed.entries = entries.size();
    packed.chunks.emplace_back();
    for (std::size_t first = 0; first < entries.size(); first += entriesPerBlock) {
        packed.firsts.push_back(firstEightBytes(entries[first]));
        std::string block;
        const std::size_t last = std::min(first + entriesPerBlock, entries.size());
        for (std::size_t i = first; i < last; ++i) {
            std::size_t shared = 0;
            if (i > first) {
                const std::string& before = entries[i - 1];
                while (shared < before.size() && before[shared] == entries[i][shared])
                    ++shared;
            }
            // Sorted and unique, so an entry never ends inside the one before it.
            const std::size_t rest = entries[i].size() - shared;
            block += static_cast<char>(shared << 4 | rest);
            block.append(entries[i], shared, rest);
        }
        if (packed.chunks.back().size() + block.size() > chunkLimit)
            packed.chunks.emplace_back();
        std::string& chunk = packed.chunks.back();
        packed.blocks.push_back(
            static_cast<std::uint32_t>((packed.chunks.size() - 1) << 16 | chunk.size()));
        chunk += block;
    }
    return packed;
}

// Octal escapes always take three digits, so a digit after one cannot extend it.
void writeLiteralBytes(std::ostream& out, std::string_view bytes)
{
    out << '"';
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '"' && c != '\\' && c != '?') {
            out << c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", u);
            out << escaped;
        }
    }
    out << '"';
}

// The packing as a file, as src/core/packeddictionary.h describes it.
std::string packedFile(const Packed& packed)
{
    std::string file = "ZMBRLPW1";
    auto put = [&](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(packed.chunks.size(), 4);
    put(packed.blocks.size(), 4);
    put(packed.entries, 4);
    put(entriesPerBlock, 4);
    for (const std::string& chunk : packed.chunks)
        put(chunk.size(), 4);
    for (const std::uint32_t block : packed.blocks)
        put(block, 4);
    for (const std::uint64_t first : packed.firsts)
        put(first, 8);
    for (const std::string& chunk : packed.chunks)
        file += chunk;
    return file;
}

void writeFileRecord(std::ostream& out, const std::string& file)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromRawData(file.data(), qsizetype(file.size())),
                                 QCryptographicHash::Sha256)
            .toHex();
    out << "extern const PackedDictionaryFile commonPasswordsFile = {\n"
        << "    \"" << digest.constData() << "\",\n"
        << "    " << file.size() << ",\n"
        << "};\n\n";
}

void writeSource(std::ostream& out, const Packed& packed, const std::string& file, bool fileOnly)
{
    out << "// Generated by dictgen from the common-password list. Do not edit.\n"
           "#include \"packeddictionary.h\"\n\n"
           "namespace zembrel {\n\n";
    writeFileRecord(out, file);
    if (fileOnly) {
        out << "} // namespace zembrel\n";
        return;
    }
    out << "namespace {\n\n";
    std::size_t chunkBytes = 0;
    for (std::size_t c = 0; c < packed.chunks.size(); ++c) {
        const std::string& chunk = packed.chunks[c];
        chunkBytes += chunk.size() + 1; // the literal's terminating zero
        out << "const char chunk" << c << "[] =";
        for (std::size_t at = 0; at < chunk.size(); at += bytesPerLiteral) {
            const std::string_view piece(chunk.data() + at,
                                         std::min(bytesPerLiteral, chunk.size() - at));
            for (std::size_t line = 0; line < piece.size(); line += bytesPerLine) {
                out << "\n    ";
                writeLiteralBytes(out, piece.substr(line, bytesPerLine));
            }
        }
        out << ";\n\n";
    }
    out << "const char* const chunks[] = {\n";
    for (std::size_t c = 0; c < packed.chunks.size(); ++c)
        out << "    chunk" << c << ",\n";
    out << "};\n\nconst std::uint32_t blocks[] = {";
    for (std::size_t b = 0; b < packed.blocks.size(); ++b)
        out << (b % 8 == 0 ? "\n    " : " ") << packed.blocks[b] << "u,";
    out << "\n};\n\nconst std::uint64_t firsts[] = {" << std::hex;
    for (std::size_t b = 0; b < packed.firsts.size(); ++b)
        out << (b % 4 == 0 ? "\n    " : " ") << "0x" << packed.firsts[b] << "u,";
    out << std::dec
        << "\n};\n\n"
           "} // namespace\n\n"
           "extern const PackedDictionary commonPasswords = {\n"
           "    chunks,\n"
           "    blocks,\n"
           "    firsts,\n"
        << "    " << packed.blocks.size() << ",\n"
        << "    " << packed.entries << ",\n"
        << "    " << entriesPerBlock << ",\n"
        << "    " << chunkBytes << " + sizeof(blocks) + sizeof(firsts) + sizeof(chunks),\n"
        << "};\n\n"
           "} // namespace zembrel\n";
}

// Written beside the target and renamed, so a failed run leaves no half file for the build.
template <typename Write> void writeAtomically(const std::string& path, Write write)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary);
        write(out);
        if (!out.flush())
            fail("cannot write " + temporary);
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        fail("cannot rename " + temporary + ": " + error.message());
}

} // namespace

int main(int argc, char** argv)
{
    const bool fileOnly = argc == 5 && std::string_view(argv[4]) == "--file-only";
    if (argc != 4 && !fileOnly) {
        std::cerr << "usage: dictgen LIST OUTPUT.cpp OUTPUT.bin [--file-only]\n";
        return 2;
    }
    const Packed packed = pack(readList(argv[1]));
    const std::string file = packedFile(packed);
    writeAtomically(argv[3], [&](std::ostream& out) { out << file; });
    writeAtomically(argv[2], [&](std::ostream& out) { writeSource(out, packed, file, fileOnly); });
    return 0;
}
