#pragma once

#include <QByteArray>

namespace assetgen {

// Appends a number in the little-endian order that bitmap and wave files use.
inline void putU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
}

inline void putU32(QByteArray& bytes, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

} // namespace assetgen
