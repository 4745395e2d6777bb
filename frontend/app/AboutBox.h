// The about box: the program's name, description and version. Loaded at its
// first showing and afterwards only shown and hidden, so it keeps the place
// and texts of its first showing.
#pragma once

#include <QDialog>

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static AboutBox* form();
    static AboutBox* loaded();

public slots:
    void cmdOK_Click();

private:
    AboutBox();
    void Form_Load();
};
