#pragma once

#include <array>

#include "reelmodel.h"

namespace zembrel {

// What the machine remembers between clicks. Nothing of it is ever saved.
struct GameState
{
    ReelTable spreel;
    qint32 Score = 0;       // strength score of the current password
    int swapone = 0;        // selected source reel, 0 = none
    int swaptwo = 0;        // selected destination reel, 0 = none
    bool nudge = false;     // the next reel click re-rolls a reel
    int nudged = 0;         // the reel a nudge applies to
    int luckyseven = 0;     // last reel of the latest spin that stopped on "7"
    bool randcolor = false; // colour of the next pair of mock-code lines

    friend bool operator==(const GameState&, const GameState&) = default;
};

// The mock code that scrolls past while the reels spin; reel i shows
// lines 2i - 1 and 2i, line n being MyArray[n - 1].
inline constexpr std::array<const char*, Elements> MyArray = {
    "Type",
    "signed_byte = -128..127;",
    "string = packed array[1..255] of char;",
    "Begin",
    "c := nil",
    "for i:=1 to m do",
    "for j:=1 to n do",
    "a(i,j) := i + j;",
    "b(i,j) := i + j;",
    "Procedure TForm1.Timer1Timer(Sender: TObject);",
    "l:= Ord(alettrx;);",
    "Canvas.Draw(spreel[i].x,spreel[i].y,spreel[i].bitmap);",
    "mov [a],bx",
    "mov [b],ax",
    "les di,[a]",
    "mov ax,[es:di]",
    "les di,[b]",
    "mov bx,[es:di]",
    "mov [es:di],ax",
    "mov [es:di],bx",
};

} // namespace zembrel
