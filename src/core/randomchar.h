#pragma once

#include <functional>

#include <QChar>

namespace zembrel {

// A whole number from 0 to bound - 1, every value equally likely: 32-bit words
// from next32 that would favour the low values are drawn again.
quint32 uniformBelow(quint32 bound, const std::function<quint32()>& next32);

// One of the 93 characters of Passchars, drawn from the operating system's
// random source.
QChar randomPasschar();

} // namespace zembrel
