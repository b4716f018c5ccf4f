#pragma once

#include <cstddef>
#include <cstdint>

namespace zembrel {

// The common-password list as tools/dictgen packs it at build time.
//
// Entries are sorted by byte value and front-coded in blocks of
// entriesPerBlock (the last block may hold fewer). Each entry is a header byte,
// (bytes shared with the entry before << 4) | bytes that follow, then those
// bytes; a block's first entry shares nothing. The blocks are spread over
// string literals ("chunks") that no block straddles; block b starts at
// chunks[blocks[b] >> 16] + (blocks[b] & 0xFFFF). firsts[b] holds the first
// eight bytes of block b's first entry as a big-endian number, zero padded, so
// that a search can pass over most blocks comparing integers alone.
struct PackedDictionary
{
    const char* const* chunks;
    const std::uint32_t* blocks;
    const std::uint64_t* firsts;
    std::size_t blockCount;
    std::size_t entryCount;
    std::size_t entriesPerBlock;
    std::size_t embeddedBytes; // chunks, block index, first bytes and chunk table
};

// The same packing as a file, all numbers little-endian: "ZMBRLPW1"; the
// number of chunks, of blocks and of entries and entriesPerBlock, 32 bits
// each; each chunk's size (32 bits); the blocks (32 bits each); the firsts
// (64 bits each); then the chunks, one after the other.
struct PackedDictionaryFile
{
    const char* sha256; // of the whole file, as 64 hexadecimal digits
    std::size_t size;
};

// Defined in the source that tools/dictgen generates. A build that takes the
// list from the file (the browser's) has commonPasswordsFile alone.
extern const PackedDictionary commonPasswords;
extern const PackedDictionaryFile commonPasswordsFile;

} // namespace zembrel
