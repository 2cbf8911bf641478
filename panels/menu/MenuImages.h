#pragma once

// Makes the menu panels' pictures (":/MainMenu", ":/Cursor/Menu",
// ":/Logo/LogoMenu") available; safe to call often.
void InitMenuImages();

// The side panels' cursor, ":/Cursor/Menu" with its hot spot at the top left.
class QCursor;
QCursor MenuCursor();
