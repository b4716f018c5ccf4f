#include "dictionary.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

#include "error.h"

#include "packeddictionary.h"

namespace zembrel {

namespace {

// The header byte of an entry keeps its length in four bits.
constexpr qsizetype longestEntry = 15;

// The text narrowed to bytes; every entry is ASCII. The zeros after the text
// stand for "no byte here", which sorts before every byte of an entry.
struct Key
{
    unsigned char bytes[longestEntry + 1] = {};
    int size = 0;
};

bool toKey(const QString& text, Key& key)
{
    if (text.isEmpty() || text.size() > longestEntry)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code > 127)
            return false;
        key.bytes[i] = static_cast<unsigned char>(code);
    }
    key.size = static_cast<int>(text.size());
    return true;
}

// Byte order, a prefix before the longer text: the order the list is sorted in.
// Bytes before `from` are known to be equal. The zeros after the key stop the
// loop where the key ends, as no entry holds a zero byte.
int compare(const unsigned char* entry, int size, const Key& key, int from = 0)
{
    int i = std::min(from, size);
    while (i < size && entry[i] == key.bytes[i])
        ++i;
    if (i == size)
        return size - key.size;
    return static_cast<int>(entry[i]) - static_cast<int>(key.bytes[i]);
}

const unsigned char* blockStart(const PackedDictionary& list, std::size_t block)
{
    const std::uint32_t at = list.blocks[block];
    return reinterpret_cast<const unsigned char*>(list.chunks[at >> 16] + (at & 0xFFFF));
}

// Whether block b's first entry is not after the key. Its first eight bytes
// decide nearly always; only when they equal the key's is the entry read.
bool startsNotAfter(const PackedDictionary& list, std::size_t b, std::uint64_t prefix,
                    const Key& key)
{
    const std::uint64_t first = list.firsts[b];
    bool notAfter = first < prefix;
    if (first == prefix) {
        const unsigned char* entry = blockStart(list, b);
        notAfter = compare(entry + 1, entry[0] & 0x0F, key, 8) <= 0;
    }
    return notAfter;
}

// Walks one front-coded block without rebuilding its entries. The invariant:
// every entry passed so far sorts before the key, and `matched` is how many
// leading bytes the latest of them has in common with the key.
bool blockContains(const unsigned char* at, std::size_t count, const Key& key)
{
    int matched = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int shared = at[0] >> 4;
        const int size = shared + (at[0] & 0x0F);
        // Indexed by position in the entry; only positions from `shared` on are stored.
        const unsigned char* bytes = at + 1 - shared;
        at = bytes + size;
        // Agreeing with the entry before beyond where that one left the key,
        // this one leaves it at the same place, in the same direction.
        if (shared > matched)
            continue;
        // Leaving the entry before earlier means growing where it followed
        // the key: this entry, and every one after it, sorts after the key.
        if (shared < matched)
            return false;
        while (matched < size && bytes[matched] == key.bytes[matched])
            ++matched;
        if (matched == size) {
            if (size == key.size)
                return true;
            continue; // the entry is a prefix of the key, so it sorts before it
        }
        if (bytes[matched] > key.bytes[matched])
            return false;
    }
    return false;
}

bool contains(const PackedDictionary& list, const Key& key)
{
    // The block to read is the last whose first entry is not after the key.
    // The choice in the loop is written to compile to a conditional move, so
    // the search does not stall on branches that cannot be predicted.
    const std::uint64_t prefix = qFromBigEndian<quint64>(key.bytes);
    std::size_t block = 0;
    std::size_t count = list.blockCount;
    while (count > 1) {
        const std::size_t half = count / 2;
        block = startsNotAfter(list, block + half, prefix, key) ? block + half : block;
        count -= half;
    }
    // A key before the list's first entry lands on block 0, whose walk rejects it.
    // The last block may be short; its last entry, the list's last, is compared too.
    const std::size_t firstEntry = block * list.entriesPerBlock;
    const std::size_t entries = std::min(list.entriesPerBlock, list.entryCount - firstEntry);
    return blockContains(blockStart(list, block), entries, key);
}

// The list taken from its file: the file's bytes, and the index read out of them.
struct TakenList
{
    QByteArray bytes;
    std::vector<const char*> chunks;
    std::vector<std::uint32_t> blocks;
    std::vector<std::uint64_t> firsts;
    PackedDictionary list{};
};

TakenList& taken()
{
    static TakenList list;
    return list;
}

const PackedDictionary* activeList()
{
    if (!taken().chunks.empty())
        return &taken().list;
#ifdef ZEMBREL_LIST_IN_FILE
    return nullptr;
#else
    return &commonPasswords;
#endif
}

} // namespace

bool commonPasswordsReady()
{
    return activeList() != nullptr;
}

bool takeCommonPasswords(const QByteArray& bytes)
{
    // The digest proves the bytes are the very file made with the program, so
    // its numbers and offsets can be trusted as the built-in list's are.
    if (std::size_t(bytes.size()) != commonPasswordsFile.size ||
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() !=
            QByteArrayView(commonPasswordsFile.sha256))
        return false;
    TakenList list;
    list.bytes = bytes;
    const char* at = list.bytes.constData();
    auto read = [&at](int size) {
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
        at += size;
        return value;
    };
    at += 8; // the file's name for itself
    const std::size_t chunkCount = read(4);
    const std::size_t blockCount = read(4);
    const std::size_t entryCount = read(4);
    const std::size_t entriesPerBlock = read(4);
    std::vector<std::size_t> chunkSizes;
    for (std::size_t c = 0; c < chunkCount; ++c)
        chunkSizes.push_back(read(4));
    for (std::size_t b = 0; b < blockCount; ++b)
        list.blocks.push_back(std::uint32_t(read(4)));
    for (std::size_t b = 0; b < blockCount; ++b)
        list.firsts.push_back(read(8));
    for (const std::size_t size : chunkSizes) {
        list.chunks.push_back(at);
        at += size;
    }
    list.list = {list.chunks.data(),
                 list.blocks.data(),
                 list.firsts.data(),
                 blockCount,
                 entryCount,
                 entriesPerBlock,
                 std::size_t(list.bytes.size())};
    taken() = std::move(list);
    // Moving keeps the bytes and vectors where they are; the list points at them.
    taken().list.chunks = taken().chunks.data();
    taken().list.blocks = taken().blocks.data();
    taken().list.firsts = taken().firsts.data();
    return true;
}

int DictionaryCheck(const QString& MyString, qint32& Score)
{
    const PackedDictionary* list = activeList();
    if (!list)
        throw Error(QStringLiteral("The list of common passwords has not been loaded"));
    Key key;
    if (!toKey(MyString, key) || !contains(*list, key))
        return 0;
    Score = 0;
    return 1;
}

QString dictionaryVerdict(const QString& prePassword, qint32& Score)
{
    if (DictionaryCheck(prePassword, Score) > 0)
        return QStringLiteral("Dictionary Found");
    Score += 100;
    return QStringLiteral("Dictionary Bonus");
}

std::size_t dictionaryEmbeddedBytes()
{
    const PackedDictionary* list = activeList();
    return list ? list->embeddedBytes : 0;
}

std::size_t dictionaryEntryCount()
{
    const PackedDictionary* list = activeList();
    return list ? list->entryCount : 0;
}

} // namespace zembrel
