#pragma once

// Buttons of the board-mode bars whose check state the main window's tool
// openers read from the bar that sent a click.
enum class BoardBarButton : int { Pen, Erase, Figure, Select, MoveAll };
