#pragma once

class QObject;
class QWidget;

// The panels place their labels and buttons at fixed pixel sizes, made for one
// font at one scale. A text that needs more room than its control has gets it
// where the space beside the control is free (the control grows, keeping its
// alignment); where it is not, the text is elided and the full text becomes
// the control's tool tip.
namespace textfit
{

// The width a label's, button's or combo box's text has inside the control.
int textRoom(const QWidget* control);

// Fits every visible single-line label and button under root.
void fitTexts(QWidget* root);

// Fits the texts of every window, panel and page of the application each time
// one is shown.
void installTextFit(QObject* application);

} // namespace textfit
