/*
 * Writes score updates on five labels, matching each update to its label by its ScoreLabel.
 */
#include "scorebox.h"

#include <QLabel>

#include "caption.h"

namespace zembrel {

ScoreBox::ScoreBox(QLabel* Label13, QLabel* Label11, QLabel* Label9, QLabel* Label7,
                   QLabel* lblscore)
    : m_Label13(Label13), m_Label11(Label11), m_Label9(Label9), m_Label7(Label7),
      m_lblscore(lblscore)
{
}

QLabel* ScoreBox::label(ScoreLabel which) const
{
    switch (which) {
    case ScoreLabel::Label13:
        return m_Label13;
    case ScoreLabel::Label11:
        return m_Label11;
    case ScoreLabel::Label9:
        return m_Label9;
    case ScoreLabel::Label7:
        return m_Label7;
    case ScoreLabel::lblscore:
        // Leaves the switch for the return below, which a value outside the enumeration would
        // reach as well.
        break;
    }
    return m_lblscore;
}

void ScoreBox::show(const QList<LabelUpdate>& updates)
{
    // Labels without an update keep their text; when one label comes twice, the later number
    // stays.
    for (const LabelUpdate& update : updates)
        setTextAndWidth(label(update.label), QString::number(update.value));
}

void ScoreBox::clear()
{
    for (QLabel* label : {m_lblscore, m_Label9, m_Label7, m_Label11, m_Label13})
        setTextAndWidth(label, QString());
}

} // namespace zembrel
