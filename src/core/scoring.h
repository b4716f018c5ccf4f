#pragma once

#include <QList>
#include <QString>

namespace zembrel {

// The score box's labels, by their names in the window.
enum class ScoreLabel
{
    Label13,  // "S:", special characters
    Label11,  // "N:", digits 1 to 9
    Label9,   // "U:", capitals
    Label7,   // "L:", small letters
    lblscore, // "T:", the running total
};

// One caption to write, in plain decimal, and repaint at once.
struct LabelUpdate
{
    ScoreLabel label;
    qint32 value;

    friend bool operator==(const LabelUpdate&, const LabelUpdate&) = default;
};

// Scores the first ten characters of MyString by class and adds the four
// subtotals to Score. Returns the captions to show, in order: a class label
// at every character of its class, so it passes through each subtotal, and
// lblscore last, always. A class with no character gets no update: its label
// keeps what it showed. Throws Error("Range check error") before anything,
// Score included, is changed when MyString is shorter than ten characters.
QList<LabelUpdate> Scores(const QString& MyString, qint32& Score);

} // namespace zembrel
