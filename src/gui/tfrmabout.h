#pragma once

#include <QDialog>

// The About window: what the program is and how its extras work. Created once,
// hidden, and shown modally from the main window's Help button.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);
};
