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
// chunks[blocks[b] >> 16] + (blocks[b] & 0xFFFF).
struct PackedDictionary
{
    const char* const* chunks;
    const std::uint32_t* blocks;
    std::size_t blockCount;
    std::size_t entryCount;
    std::size_t entriesPerBlock;
    std::size_t embeddedBytes; // chunks, their index and the chunk table
};

// Defined in the source that tools/dictgen generates.
extern const PackedDictionary commonPasswords;

} // namespace zembrel
