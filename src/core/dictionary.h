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

// Where the list is not built into the program (the browser's build), it
// comes as a file of the asset folder, made with the program, and is taken
// in once before the first lookup: until then no lookup may be made.
bool commonPasswordsReady();
// Takes the list from that file's bytes; false, and the list stays as it was,
// when they are not exactly the file made with the program. A build with the
// list built in looks entries up in the taken list from then on: the same entries.
bool takeCommonPasswords(const QByteArray& bytes);

// Bytes the packed list occupies inside the program, its index included.
std::size_t dictionaryEmbeddedBytes();

// Entries of the built-in list.
std::size_t dictionaryEntryCount();

} // namespace zembrel
