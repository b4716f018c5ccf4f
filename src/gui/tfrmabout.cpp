/*
 * Builds the dialog with its object name, title and starting size.
 */
#include "tfrmabout.h"

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    resize(510, 466);
}
