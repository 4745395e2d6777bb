// The splash window shown while the program starts; after 3000 ms its timer
// opens the main window with the start page.
#pragma once

#include <QWidget>

class QTimer;

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static SplashScreen* form();
    static SplashScreen* loaded();

    QTimer* Timer1() const { return timer1_; }

public slots:
    void Timer1_Timer();

private:
    SplashScreen();
    void Form_Load();

    QTimer* timer1_ = nullptr;
};
