#pragma once

#include <QList>

#include "scoring.h"

class QLabel;

namespace zembrel {

// The score box's five labels: the four class subtotals and the total.
class ScoreBox
{
public:
    ScoreBox(QLabel* Label13, QLabel* Label11, QLabel* Label9, QLabel* Label7, QLabel* lblscore);

    // Writes each update's number on its label, in order.
    void show(const QList<LabelUpdate>& updates);
    // Empties all five, the total first.
    void clear();

private:
    QLabel* label(ScoreLabel which) const;

    QLabel* m_Label13;
    QLabel* m_Label11;
    QLabel* m_Label9;
    QLabel* m_Label7;
    QLabel* m_lblscore;
};

} // namespace zembrel
