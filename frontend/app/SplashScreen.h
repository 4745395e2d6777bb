// The splash window shown while the program starts; after 3000 ms its timer
// opens the main window with the start page.
#pragma once

#include <QWidget>

class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    static frmSplash* form();
    static frmSplash* loaded();

    QTimer* Timer1() const { return timer1_; }

public slots:
    void Timer1_Timer();

private:
    frmSplash();
    void Form_Load();

    QTimer* timer1_ = nullptr;
};
