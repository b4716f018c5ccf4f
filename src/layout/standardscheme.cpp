/*
 * Builds a fixed light palette by setting the same roles in the active, inactive and disabled
 * groups. Active and inactive get equal colours, so a window looks the same when it loses the
 * focus. The palette is only returned; applying it is up to the caller.
 */
#include "standardscheme.h"

#include <QPalette>

namespace zembrel {

QPalette standardScheme()
{
    // The system colours of the standard Windows scheme: button face, window,
    // texts, selection, the 3-D edges and the tooltip's pale yellow.
    const QColor face(240, 240, 240);
    const QColor greyText(109, 109, 109);
    QPalette scheme;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled differs in just two ways: its base takes the face grey, so a disabled field
        // blends into the window, and its window, field and button texts turn grey.
        const bool disabled = group == QPalette::Disabled;
        scheme.setColor(group, QPalette::Window, face);
        scheme.setColor(group, QPalette::Button, face);
        scheme.setColor(group, QPalette::Base, disabled ? face : QColor(Qt::white));
        scheme.setColor(group, QPalette::AlternateBase, QColor(246, 246, 246));
        scheme.setColor(group, QPalette::WindowText, disabled ? greyText : QColor(Qt::black));
        scheme.setColor(group, QPalette::Text, disabled ? greyText : QColor(Qt::black));
        scheme.setColor(group, QPalette::ButtonText, disabled ? greyText : QColor(Qt::black));
        // Grey in all three groups, so a hint stays apart from typed text in an enabled field too.
        scheme.setColor(group, QPalette::PlaceholderText, greyText);
        scheme.setColor(group, QPalette::BrightText, Qt::white);
        scheme.setColor(group, QPalette::Light, Qt::white);
        scheme.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        scheme.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        scheme.setColor(group, QPalette::Dark, QColor(160, 160, 160));
        scheme.setColor(group, QPalette::Shadow, QColor(105, 105, 105));
        // The selection keeps its blue and white in the disabled group as well.
        scheme.setColor(group, QPalette::Highlight, QColor(0, 120, 215));
        scheme.setColor(group, QPalette::HighlightedText, Qt::white);
        scheme.setColor(group, QPalette::Link, QColor(0, 102, 204));
        scheme.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        scheme.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        scheme.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    return scheme;
}

} // namespace zembrel
