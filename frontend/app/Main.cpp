/*
 * Shows the splash window, then creates the main window and stores it in MainForm.
 */
#include "app/Main.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "platform/RuntimeError.h"

void Main()
{
    trapErrors(QStringLiteral("Main"), [] {
        SplashScreen::form()->show();
        MainForm = new MainWindow();
    });
}
