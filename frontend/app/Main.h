// The program's start routine: shows the splash window and creates the main
// window; the splash window's timer does the rest.
#pragma once

void Main();
