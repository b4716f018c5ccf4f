#pragma once

#include <cstddef>

#include <QString>

namespace zembrel {

// 1 when MyString is exactly an entry of the built-in common-password list,
// else 0; a match also sets Score to 0. Code units are compared as they are:
// no case folding, trimming or normalisation. Every entry is compared, the
// last one too. Nothing is read from disk and nothing is allocated.
int DictionaryCheck(const QString& MyString, qint32& Score);

// The spin's dictionary step: looks the pre-password up and returns the text
// for Label3, "Dictionary Found", or "Dictionary Bonus" after adding 100 to Score.
QString dictionaryVerdict(const QString& prePassword, qint32& Score);

// Bytes the packed list occupies inside the program, its index included.
std::size_t dictionaryEmbeddedBytes();

// Entries of the built-in list.
std::size_t dictionaryEntryCount();

} // namespace zembrel
