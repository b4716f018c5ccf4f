#pragma once

#include <cstring>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// The main window's layout as the design gives it, written out here on its own
// so that the tests do not restate the .ui they check, nor take it from the
// program's own geometry: the one independent statement of where everything
// stands, in client pixels. The window tests that need a place read it here.
struct ElementRow
{
    const char* name;
    const char* className;
    QRect geometry;
    bool shown;
    const char* text;
    int fontPixels; // 0 where the element has no text
    bool sizesToText;
};

inline const ElementRow layoutTable[] = {
    {"Bevel1", "QFrame", {792, 414, 145, 151}, true, nullptr, 0, false},
    {"Image1", "zembrel::ClickLabel", {48, 57, 1209, 322}, true, nullptr, 0, false},
    {"Label1", "zembrel::ClickLabel", {184, 440, 5, 21}, true, "", 17, true},
    {"Label2", "QLabel", {24, 404, 102, 23}, true, "Pre-Password", 17, true},
    {"Label3", "QLabel", {792, 385, 77, 23}, true, "Dictionary", 17, true},
    {"Image2", "zembrel::ClickLabel", {1201, 57, 56, 324}, true, nullptr, 0, false},
    {"Image3", "QLabel", {504, 589, 99, 99}, true, nullptr, 0, false},
    {"lblscore", "QLabel", {853, 534, 5, 23}, true, "", 17, true},
    {"Image4", "QLabel", {600, 589, 50, 50}, true, nullptr, 0, false},
    {"Image5", "QLabel", {712, 589, 25, 25}, true, nullptr, 0, false},
    {"Label4", "QLabel", {175, 404, 110, 23}, true, "Final Password", 17, true},
    {"Label5", "QLabel", {834, 534, 13, 23}, true, "T:", 17, true},
    {"Label6", "QLabel", {835, 480, 12, 23}, true, "L:", 17, true},
    {"Label7", "QLabel", {853, 481, 5, 23}, true, "", 17, true},
    {"Label8", "QLabel", {831, 451, 16, 23}, true, "U:", 17, true},
    {"Label9", "QLabel", {853, 452, 5, 23}, true, "", 17, true},
    {"Label10", "QLabel", {831, 424, 17, 23}, true, "N:", 17, true},
    {"Label11", "QLabel", {853, 423, 5, 23}, true, "", 17, true},
    {"Label12", "QLabel", {834, 509, 13, 23}, true, "S:", 17, true},
    {"Label13", "QLabel", {853, 510, 5, 23}, true, "", 17, true},
    {"scroll1", "QLabel", {919, 414, 18, 151}, true, nullptr, 0, false},
    {"scroll2", "QLabel", {792, 414, 18, 151}, true, nullptr, 0, false},
    {"Button1", "QPushButton", {952, 387, 75, 25}, false, "Spin", 20, false},
    {"RichEdit1", "QTextEdit", {24, 497, 405, 81}, false, nullptr, 12, false},
    {"Edit1", "QLineEdit", {25, 433, 101, 36}, true, "", 20, false},
    {"StaticText1", "zembrel::ClickLabel", {0, 680, 1286, 19}, true, nullptr, 12, false},
    {"btnudge", "QPushButton", {400, 385, 147, 101}, false, "NUDGE", 33, false},
    {"Button2", "QPushButton", {24, 621, 75, 25}, true, "Help", 17, false},
};

// Where each reel's glyph is drawn, reels 1 to 10.
inline const QPoint reelPoints[] = {{120, 183}, {226, 183}, {332, 183}, {438, 183}, {544, 183},
                                    {650, 183}, {756, 183}, {862, 183}, {968, 183}, {1074, 183}};
// The glyphs' size, which stays within a reel's face.
inline const QSize reelGlyphSize(98, 173);

// The row of the element named; a test of a name not in the table fails.
inline const ElementRow& layoutRow(const char* name)
{
    for (const ElementRow& row : layoutTable) {
        if (std::strcmp(row.name, name) == 0)
            return row;
    }
    qFatal("no layout row for %s", name);
}
