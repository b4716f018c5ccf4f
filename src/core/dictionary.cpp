#include "dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "packeddictionary.h"

namespace zembrel {

namespace {

// The header byte of an entry keeps its length in four bits.
constexpr qsizetype longestEntry = 15;

// The text narrowed to bytes; every entry is ASCII.
struct Key
{
    char bytes[longestEntry];
    int size;
};

bool toKey(const QString& text, Key& key)
{
    if (text.isEmpty() || text.size() > longestEntry)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code > 127)
            return false;
        key.bytes[i] = static_cast<char>(code);
    }
    key.size = static_cast<int>(text.size());
    return true;
}

// Byte order, a prefix before the longer text: the order the list is sorted in.
int compare(const char* a, int aSize, const Key& key)
{
    const int order = std::memcmp(a, key.bytes, static_cast<std::size_t>(std::min(aSize, key.size)));
    return order != 0 ? order : aSize - key.size;
}

const unsigned char* blockStart(const PackedDictionary& list, std::size_t block)
{
    const std::uint32_t at = list.blocks[block];
    return reinterpret_cast<const unsigned char*>(list.chunks[at >> 16] + (at & 0xFFFF));
}

bool contains(const PackedDictionary& list, const Key& key)
{
    // The block whose first entry is the last one not after the key; a block's
    // first entry is stored whole, so the search needs no decoding.
    std::size_t low = 0;
    std::size_t high = list.blockCount;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const unsigned char* first = blockStart(list, middle);
        if (compare(reinterpret_cast<const char*>(first + 1), first[0] & 0x0F, key) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return false;
    const std::size_t block = low - 1;

    // The last block may be short; its last entry, the list's last, is compared too.
    const std::size_t firstEntry = block * list.entriesPerBlock;
    const std::size_t count = std::min(list.entriesPerBlock, list.entryCount - firstEntry);
    char entry[longestEntry];
    const unsigned char* at = blockStart(list, block);
    for (std::size_t i = 0; i < count; ++i) {
        const int shared = at[0] >> 4;
        const int rest = at[0] & 0x0F;
        std::memcpy(entry + shared, at + 1, static_cast<std::size_t>(rest));
        at += 1 + rest;
        const int order = compare(entry, shared + rest, key);
        if (order == 0)
            return true;
        if (order > 0)
            return false;
    }
    return false;
}

} // namespace

int DictionaryCheck(const QString& MyString, qint32& Score)
{
    Key key;
    if (!toKey(MyString, key) || !contains(commonPasswords, key))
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
    return commonPasswords.embeddedBytes;
}

std::size_t dictionaryEntryCount()
{
    return commonPasswords.entryCount;
}

} // namespace zembrel
