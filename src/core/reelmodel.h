#pragma once

#include <array>
#include <string_view>

#include <QString>

#include "geometry.h"

namespace zembrel {

// The reels stand at fixed places on the main window (geometry.h).
inline constexpr int Elements = 20;   // lines of mock code, two per reel
inline constexpr int spindelay = 300; // draws of each spin frame in one cycle

// The printable characters "!" to "~" without the small letter d: 93 of them.
// Entry t (1 to 93) is Passchars[t - 1].
inline constexpr std::string_view Passchars =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abc"
    "efghijklmnopqrstuvwxyz{|}~";
static_assert(Passchars.size() == 93);

// One reel. The picture it shows lives with the window's drawing layer.
struct Reel
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 value = 0; // code of the character shown; 0 means nothing yet

    friend bool operator==(const Reel&, const Reel&) = default;
};

// Reels are numbered 1 to 10 from left to right; 0 stands for no reel.
class ReelTable
{
public:
    Reel& operator[](int reel);
    const Reel& operator[](int reel) const;

    // The password the reels show, left to right.
    QString text() const;

    friend bool operator==(const ReelTable&, const ReelTable&) = default;

private:
    std::array<Reel, reelCount> m_reels{};
};

void initReelTable(ReelTable& spreel);

// The reel whose click band holds client x, or 0. A band runs from the reel's x
// to x + reelPitch inclusive, so a shared edge belongs to the lower-numbered reel.
int reelAt(const ReelTable& spreel, int clientX);

} // namespace zembrel
