#include "randomchar.h"

#include <QRandomGenerator>

#include "reelmodel.h"

namespace zembrel {

quint32 uniformBelow(quint32 bound, const std::function<quint32()>& next32)
{
    Q_ASSERT(bound > 0);
    // 2^32 mod bound words at the top of the range would make the low values
    // more likely; they are rejected.
    const quint64 limit = (quint64(1) << 32) - ((quint64(1) << 32) % bound);
    quint32 word;
    do {
        word = next32();
    } while (word >= limit);
    return word % bound;
}

QChar randomPasschar()
{
    QRandomGenerator* source = QRandomGenerator::system();
    const quint32 r =
        uniformBelow(quint32(Passchars.size()), [source] { return source->generate(); });
    return QChar::fromLatin1(Passchars[r]);
}

} // namespace zembrel
