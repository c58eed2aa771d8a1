// The picture on the page's canvas, for the host.
#pragma once

#include "console/layout.hpp"

void OpenPage();
void ClosePage();
void SetPageBackground(int colour);
// The console scrolled its scroll area one row.
void NotePageScroll();
void PresentOnPage(const Cells& cells);
