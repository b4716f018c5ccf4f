#pragma once

#include <utility>

#include <QList>
#include <QObject>

#include "reelparts.h"

namespace zembrel {

// The reels a reel window has, kept beside it as its child.
class ReelPartsHolder : public QObject
{
    Q_OBJECT

public:
    ReelPartsHolder(QObject* reelWindow, ReelParts parts)
        : QObject(reelWindow), parts(std::move(parts)), told(this->parts.count + 1, false)
    {
    }

    // The holder of a reel window; null for any other element.
    static ReelPartsHolder* of(const QObject* reelWindow)
    {
        return reelWindow
                   ? reelWindow->findChild<ReelPartsHolder*>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
    }

    ReelParts parts;
    QList<bool> told; // the choice assistive technology was last told, by reel
};

} // namespace zembrel
