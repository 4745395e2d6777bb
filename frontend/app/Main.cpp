#include "app/Main.h"

#include "app/Globals.h"
#include "app/MDIfrmMero2000.h"
#include "app/frmSplash.h"
#include "platform/RuntimeError.h"

void Main()
{
    trapErrors(QStringLiteral("Main"), [] {
        frmSplash::form()->show();
        MainForm = new MDIfrmMero2000();
    });
}
