#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

namespace zembrel {

// Numbers in the little-endian order that bitmap and wave files use. The
// readers take a place that the caller has checked lies within the bytes.
inline quint16 u16At(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

inline quint32 u32At(QByteArrayView bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

inline void putU16(QByteArray& bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

inline void putU32(QByteArray& bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace zembrel
